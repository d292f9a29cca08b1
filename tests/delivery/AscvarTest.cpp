// ASCVAR.CNF and the [Ascent] section it shares with the send record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "delivery/AscentKeys.h"
#include "delivery/Ascvar.h"

namespace {

// Every field is set, so each key of either key set has a value to write; the tests below check
// both the written bytes and what reads back.
tAscentDetails FullDetails() {
  tAscentDetails d;
  d.Number = 134;
  d.Repeated = true;
  d.SondeIndex = 2;
  d.SerialNumber = "RS-92123";
  d.BalloonIndex = 0;
  d.GasIndex = 1;
  d.NozzleLift = 1.125;    // 112.5 hundredths: ties to even
  d.TrainLength = 20.375;  // 2037.5
  d.TerminationIndex = 3;
  d.Observer = "AB1";
  return d;
}

// --- [Ascent] -------------------------------------------------------------------

TEST(AscentKeys, EachFileKeepsItsOwnSetOfKeys) {
  // The full text is the file after writing FullDetails(). The none text is the file after writing
  // default details over it. SendRecord adds number, RS and observer, which LastUsed never writes.
  struct TCase {
    TAscentKeySet set;
    const char* full;
    const char* none;  // after writing details with nothing chosen or typed
  } cases[] = {
      {TAscentKeySet::SendRecord,
       "[Ascent]\r\nnumber=134\r\nrepeated=1\r\nRaRa=2\r\nRS=RS-92123\r\nbmanuf=0\r\ngas=1\r\n"
       "nozzle=112\r\ntrain=2038\r\ntermination=3\r\nobserver=AB1\r\n",
       "[Ascent]\r\nnumber=1\r\nrepeated=0\r\nnozzle=0\r\ntrain=0\r\n"},
      {TAscentKeySet::LastUsed,
       "[Ascent]\r\nrepeated=1\r\nRaRa=2\r\nbmanuf=0\r\ngas=1\r\nnozzle=112\r\ntrain=2038\r\n"
       "termination=3\r\n",
       "[Ascent]\r\nrepeated=0\r\nnozzle=0\r\ntrain=0\r\n"},
  };
  // Each case gets a fresh file, so the second write shows exactly which keys the first one left
  // behind.
  for (const auto& c : cases) {
    TTempDir dir;
    const std::string path = dir / "KEYS.CNF";
    TMyIniFile ini(path);
    WriteAscentKeys(ini, FullDetails(), c.set);
    EXPECT_EQ(ReadTestFile(path), c.full);
    // Keys for unchosen or untyped values are removed rather than left holding the previous
    // values. Only number, repeated, nozzle and train remain, and number is then written as 1.
    WriteAscentKeys(ini, tAscentDetails{}, c.set);
    EXPECT_EQ(ReadTestFile(path), c.none);
  }
}

// Nozzle and train are stored in hundredths and read back divided by 100. So 1.125, written as
// 112, reads as 1.12, and 20.375, written as 2038, reads as 20.38.
TEST(AscentKeys, WrittenDetailsReadBack) {
  TTempDir dir;
  TMyIniFile ini(dir / "R.GTS");
  WriteAscentKeys(ini, FullDetails(), TAscentKeySet::SendRecord);
  const tStoredAscentKeys k = ReadAscentKeys(ini);
  EXPECT_EQ(k.Number, 134);
  EXPECT_TRUE(k.Repeated);
  EXPECT_EQ(k.SondeIndex, 2);
  EXPECT_EQ(k.SerialNumber, "RS-92123");
  EXPECT_EQ(k.BalloonIndex, 0);
  EXPECT_EQ(k.GasIndex, 1);
  EXPECT_DOUBLE_EQ(k.NozzleLift, 1.12);
  EXPECT_DOUBLE_EQ(k.TrainLength, 20.38);
  EXPECT_EQ(k.TerminationIndex, std::optional<long long>(3));
  EXPECT_EQ(k.Observer, "AB1");
}

// Each row pairs a stored section with what ReadAscentKeys must return. An empty file gives number
// 0, which differs from ReadAscvar's LastNumber default of 1. A negative number comes back
// positive, but negative RaRa and termination values are kept. Out-of-range nozzle and train
// values are replaced: for example, train=8001 reads as 0 and train=-8000 reads as 80.
TEST(AscentKeys, StoredValuesAreBroughtIntoRange) {
  struct TCase {
    const char* section;
    long long number, sonde;
    double nozzle, train;
    std::optional<long long> termination;
  } cases[] = {
      // Missing keys: the defaults.
      {"", 0, 0, 1.1, 20, std::nullopt},
      {"[Ascent]\r\nnumber=-12\r\nRaRa=-7\r\nnozzle=-1500\r\ntrain=8001\r\ntermination=-2\r\n", 12,
       -7, 4.99, 0, -2},
      {"[Ascent]\r\nnumber=7\r\nnozzle=1001\r\ntrain=-8000\r\ntermination=0\r\n", 7, 0, 0, 80, 0},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    WriteTestFile(dir / "A.CNF", c.section);
    const tStoredAscentKeys k = ReadAscentKeys(TMyIniFile(dir / "A.CNF"));
    EXPECT_EQ(k.Number, c.number) << c.section;
    EXPECT_EQ(k.SondeIndex, c.sonde) << c.section;
    EXPECT_DOUBLE_EQ(k.NozzleLift, c.nozzle) << c.section;
    EXPECT_DOUBLE_EQ(k.TrainLength, c.train) << c.section;
    EXPECT_EQ(k.TerminationIndex, c.termination) << c.section;
  }
}

// --- the whole file -----------------------------------------------------------------

TEST(Ascvar, MissingFileGivesTheDefaults) {
  // With no file at all, the reader still answers: the last number is 1, counters are zero, there
  // are no supervisors, and nozzle and train take the same defaults as an empty [Ascent] section.
  TTempDir dir;
  const tAscvar a = ReadAscvar(dir / "ASCVAR.CNF");
  EXPECT_EQ(a.LastNumber, 1);
  EXPECT_EQ(a.LastTime, 0);
  EXPECT_EQ(a.Counters.BUFRFile, 0u);
  EXPECT_TRUE(a.Observers.empty());
  EXPECT_DOUBLE_EQ(a.Ascent.NozzleLift, 1.1);
  EXPECT_DOUBLE_EQ(a.Ascent.TrainLength, 20);
}

TEST(Ascvar, LastAscentNumberIsKeptBelow1500) {
  // Together these rows pin the accepted range to 1..1499. Zero, 1500 and above, and non-numbers
  // all become 1, while a negative number loses its sign (-3 becomes 3).
  const std::pair<const char*, int> cases[] = {{"0", 1},    {"1", 1},  {"1499", 1499}, {"1500", 1},
                                               {"1501", 1}, {"-3", 3}, {"x", 1}};
  for (const auto& [stored, number] : cases) {
    TTempDir dir;
    WriteTestFile(dir / "ASCVAR.CNF", std::string("[LAST]\r\nnum=") + stored + "\r\n");
    EXPECT_EQ(ReadAscvar(dir / "ASCVAR.CNF").LastNumber, number) << stored;
  }
}

// The existing [AZEL] section is kept at the top. The other sections follow in a fixed order, each
// after a blank line. [Ascent] uses the LastUsed key set, so number, RS and observer do not appear
// in it.
TEST(Ascvar, WrittenFileReadsBack) {
  TTempDir dir;
  const std::string path = dir / "ASCVAR.CNF";
  WriteTestFile(path, "[AZEL]\r\nremind=2\r\n");
  tAscvarUpdate u;
  u.Ascent = FullDetails();
  u.Last.emplace(57, EncodeDateTime(2024, 5, 15, 11, 31, 1));
  // The four counters are given in key order: 12 and 345 land in [TLG] as tNNN and tNNNNNNNN, and
  // 678 and 99999999 land in [BUFR] as NNN and NNNNNNNN.
  u.Counters = {12, 345, 678, 99999999};
  u.Observers = std::vector<std::string>{"AB1", "cd2"};
  WriteAscvar(path, u);
  EXPECT_EQ(ReadTestFile(path),
            "[AZEL]\r\nremind=2\r\n\r\n"
            "[Ascent]\r\nrepeated=1\r\nRaRa=2\r\nbmanuf=0\r\ngas=1\r\nnozzle=112\r\ntrain=2038\r\n"
            "termination=3\r\n\r\n"
            "[LAST]\r\nnum=57\r\ndt=15.05.2024 11:31:01\r\n\r\n"
            "[BUFR]\r\nNNN=678\r\nNNNNNNNN=99999999\r\n\r\n"
            "[TLG]\r\ntNNN=12\r\ntNNNNNNNN=345\r\n\r\n"
            "[SMENA]\r\nN=2\r\nsmena0=AB1\r\nsmena1=CD2\r\n");

  // The supervisor typed as cd2 comes back as CD2, because it was already written in capitals.
  const tAscvar a = ReadAscvar(path);
  EXPECT_EQ(a.LastNumber, 57);
  EXPECT_EQ(a.LastTime, EncodeDateTime(2024, 5, 15, 11, 31, 1));
  EXPECT_EQ(a.Counters.TextFile, 345u);
  EXPECT_EQ(a.Counters.BUFRFile, 99999999u);
  EXPECT_EQ(a.Observers, (std::vector<std::string>{"AB1", "CD2"}));
  EXPECT_EQ(a.Ascent.SondeIndex, 2);

  // Without a newer ascent and without typed supervisors those sections stay.
  u.Last.reset();
  u.Observers.reset();
  // Counters is optional, so it is reached through its arrow operator; only the counter changed
  // here is expected to differ after the rewrite.
  u.Counters->TextEnvelope = 13;
  WriteAscvar(path, u);
  const tAscvar b = ReadAscvar(path);
  EXPECT_EQ(b.LastNumber, 57);
  EXPECT_EQ(b.Observers, a.Observers);
  EXPECT_EQ(b.Counters.TextEnvelope, 13);

  // Without counters the stored ones stay: the send workflow writes them
  // as it takes numbers, and the other front end may have taken some since.
  UpdateSendCounters(path, [](tSendCounters& c) { c.AdvanceBUFRSequence(); });
  u.Counters.reset();
  WriteAscvar(path, u);
  EXPECT_EQ(ReadAscvar(path).Counters.BUFRSequence, 679);
  EXPECT_EQ(ReadAscvar(path).Counters.TextEnvelope, 13);
}

// With no file, Confirmed is the caller's default (99999.0 here) and Count is 0.
TEST(Ascvar, AntennaReminder) {
  TTempDir dir;
  const std::string path = dir / "ASCVAR.CNF";
  tAntennaReminder r = ReadAntennaReminder(path, 99999.0);
  EXPECT_EQ(r.Confirmed, 99999.0);
  EXPECT_EQ(r.Count, 0);

  // Without a confirmation time, only the remind key is written, and that alone creates the file.
  WriteAntennaReminder(path, std::nullopt, 3);
  EXPECT_EQ(ReadTestFile(path), "[AZEL]\r\nremind=3\r\n");
  // A negative stored count loses its sign when read, so -4 reads as 4.
  WriteTestFile(path, "[AZEL]\r\nremind=-4\r\n");
  EXPECT_EQ(ReadAntennaReminder(path, 0).Count, 4);

  const TDateTime now = EncodeDateTime(2024, 5, 15, 14, 5, 9);
  WriteAntennaReminder(path, now, 0);
  r = ReadAntennaReminder(path, 99999.0);
  EXPECT_EQ(r.Confirmed, now);
  EXPECT_EQ(r.Count, 0);
}

// --- supervisors --------------------------------------------------------------------

TEST(Observers, ReadSkipsEmptyEntriesAndPutsLatinLettersInCapitals) {
  // N=-5 is read as 5, so only smena0 through smena4 are looked at and smena5 is ignored. The list
  // is cleared first, which is why "old" is gone. The empty entry and the "?" entry are dropped.
  // abcde is cut to four characters, and only Latin letters are raised, so the Cyrillic entry
  // stays as written.
  TTempDir dir;
  WriteTestFile(dir / "ASCVAR.CNF",
                "[SMENA]\r\nN=-5\r\nsmena0=abcde\r\nsmena1=\r\nsmena2=?\r\n"
                "smena3=" +
                    txt("ив1") + "\r\nsmena4=Xy\r\nsmena5=ZZZ\r\n");
  std::vector<std::string> list{"old"};
  ReadObservers(TMyIniFile(dir / "ASCVAR.CNF"), list);
  EXPECT_EQ(list, (std::vector<std::string>{"ABCD", txt("ив1"), "XY"}));
}

// Only entries that exist are returned, however large N is. Key names match regardless of case, so
// SMENA1 is found. smena01 is not taken as entry 1.
TEST(Observers, ReadWithAHugeCountReadsOnlyWhatIsThere) {
  TTempDir dir;
  WriteTestFile(dir / "ASCVAR.CNF",
                "[SMENA]\r\nN=2000000000\r\nSMENA1=bb\r\nsmena0=aa\r\nsmena01=cc\r\n");
  std::vector<std::string> list;
  ReadObservers(TMyIniFile(dir / "ASCVAR.CNF"), list);
  EXPECT_EQ(list, (std::vector<std::string>{"AA", "BB"}));
  WriteTestFile(dir / "ASCVAR.CNF", "[LAST]\r\nnum=3\r\n");
  // A file without [SMENA] leaves the list empty rather than keeping the previous result.
  ReadObservers(TMyIniFile(dir / "ASCVAR.CNF"), list);
  EXPECT_TRUE(list.empty());
}

// WriteObservers compares the new list with the stored one and writes only on a difference. When
// it does write, other sections survive, and names are stored cut to four characters and in
// capitals, so ghijk is written as GHIJ.
TEST(Observers, WriteRewritesTheSectionOnlyWhenTheListChanged) {
  TTempDir dir;
  const std::string path = dir / "ASCVAR.CNF";
  const std::string original =
      "[LAST]\r\nnum=3\r\n\r\n[SMENA]\r\nN=2\r\nsmena0=AB1\r\nsmena1=CD2\r\n";
  WriteTestFile(path, original);
  TMyIniFile ini(path);
  std::vector<std::string> list;

  WriteObservers(ini, {"AB1", "CD2"});
  EXPECT_EQ(ReadTestFile(path), original);  // nothing written

  // One deleted, another added: same count, different list.
  WriteObservers(ini, {"AB1", "ef3"});
  ReadObservers(ini, list);
  EXPECT_EQ(list, (std::vector<std::string>{"AB1", "EF3"}));
  EXPECT_EQ(ini.ReadInteger("LAST", "num", 0), 3);

  WriteObservers(ini, {"AB1", "EF3", "ghijk"});
  ReadObservers(ini, list);
  EXPECT_EQ(list, (std::vector<std::string>{"AB1", "EF3", "GHIJ"}));
  EXPECT_EQ(ini.ReadString("SMENA", "smena2", "?"), "GHIJ");

  // An empty list writes N=0 and removes the old smena keys.
  WriteObservers(ini, {});
  ReadObservers(ini, list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ini.ReadInteger("SMENA", "N", -1), 0);
  EXPECT_FALSE(ini.ValueExists("SMENA", "smena0"));
}

}  // namespace
