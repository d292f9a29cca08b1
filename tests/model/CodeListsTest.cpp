/*
 * Tests the code-list file that sits behind its scrambled MD5 checksum, and the Latin form of
 * observer names. TCodeListFile writes kCodeLists, or content it is given, into a temporary folder
 * and signs it again after every Set or Delete, so each case changes one key at a time. LoadFor
 * sets the system code before LoadCodeLists, because the [NIMB] keys that get read depend on that
 * code. The checksum tests change the file or its .crc after signing and expect both verification
 * and the load to refuse. The load tests check every list, each key's limits, the version rules
 * and that a reload empties the lists before refilling them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "model/CodeLists.h"
#include "model/Observers.h"
#include "model/Placeholders.h"

namespace {

// A small code-list file that loads for systems 2, 3 and 8.
const char* const kCodeLists =
    "[BUFR]\r\nExtMeta=2\r\nTablesVer=25\r\nLocTablesVer=1\r\nCnfVer=7\r\n61616=0\r\n\r\n"
    "[NIMB]\r\nTitle2=Zef two\r\nHiRes2=1\r\nGroundSys2=0\r\nRSSet2=0\r\n"
    "Title3=Marl\r\nHiRes3=0\r\nGroundSys3=1\r\nRSSet3=0\r\n"
    "Title8=Arm\r\nHiRes8=1\r\nGroundSys8=1\r\nRSSet8=0\r\n\r\n"
    "[GroundSys]\r\nGroundSys0=62\r\nGroundSys1=17\r\n\r\n"
    "[RSSet0]\r\nN=2\r\nrs0=4\r\nrs1=9\r\n\r\n"
    "[rs4]\r\ncode=27\r\ntype=MRZ-3A\r\nmanuf=7\r\nmodel=12\r\nrsmeta=3\r\n\r\n"
    "[rs9]\r\ncode=58\r\ntype=BAR\r\nmanuf=7\r\nrsmeta=3\r\n\r\n"
    "[rsmeta3]\r\nradcor=4\r\ntrackt=3\r\nwindeq=3\r\nfreq=1680\r\ncomplet=0\r\nconf=1\r\n"
    "psensor=4\r\ntsensor=0\r\nusensor=30\r\nhumcor=2\r\ngeopcalc=2\r\n\r\n"
    "[balloon]\r\nN=2\r\n[balloon0]\r\nmanuf=0\r\nweight=0.05\r\ntype=30\r\n"
    "[balloon1]\r\nmanuf=1\r\nweight=5\r\ntype=2\r\n"
    "[manuf0]\r\ncode=62\r\ntype=Rubber\r\n[manuf1]\r\ncode=1\r\ntype=Totex\r\n\r\n"
    "[gas]\r\nN=1\r\n[gas0]\r\ncode=0\r\ntype=Hydrogen\r\n\r\n"
    "[Termination]\r\nN=2\r\ncode0=1\r\ncode1=30\r\n"
    "[eterm]\r\necod0=BALLOON BURST\r\necod1=OTHER\r\n"
    "[rterm]\r\nrcod0=Burst\r\nrcod1=Other\r\n";

// A code-list file in a temporary folder, signed unless told otherwise.
class TCodeListFile {
 public:
  // Signs by default, so a test starts from a file that verifies. With sign false, the constructor
  // writes no .crc.
  explicit TCodeListFile(const std::string& content = kCodeLists, bool sign = true) {
    WriteTestFile(Path(), content);
    if (sign) WriteCodeListChecksum(Path());
  }
  std::string Path() const { return dir_ / "BUFRCODES.CNF"; }
  std::string CrcPath() const { return dir_ / "BUFRCODES.crc"; }
  TMyIniFile Ini() const { return TMyIniFile(Path()); }
  // Each change signs the file again, so only the changed value can make a later load fail, never
  // a stale checksum.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    TMyIniFile ini(Path());
    ini.WriteString(section, key, value);
    WriteCodeListChecksum(Path());
  }
  void Delete(const std::string& section, const std::string& key) {
    TMyIniFile ini(Path());
    ini.DeleteKey(section, key);
    WriteCodeListChecksum(Path());
  }

 private:
  // The temporary folder that holds both files.
  TTempDir dir_;
};

// The system code must be set first, because it picks the [NIMB] keys: for system 2 these are
// Title2, HiRes2, GroundSys2 and RSSet2.
bool LoadFor(int system, const TCodeListFile& file, TTestMessage& m) {
  m.Station.SystemCode = static_cast<uint8_t>(system);
  return m.LoadCodeLists(file.Path());
}

// --- checksum ----------------------------------------------------------------

TEST(CodeListChecksum, DigestIsMd5InCapitals) {
  // These are the MD5 digests of the empty string and of "abc" in capital hex, so the digest is
  // plain MD5 over the file's bytes.
  EXPECT_EQ(CodeListDigest(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(CodeListDigest("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(CodeListChecksum, ScramblingIsItsOwnInverseAndHidesTheDigest) {
  const std::string digest = CodeListDigest(kCodeLists);
  const std::string scrambled = ScrambleCodeListDigest(digest);
  // Scrambling twice gives the digest back, so one function both encodes and decodes.
  EXPECT_EQ(ScrambleCodeListDigest(scrambled), digest);
  // Counts the positions that scrambling left unchanged. Fewer than three of the 32 characters
  // must match.
  int same = 0;
  for (size_t i = 0; i < digest.size(); ++i) same += digest[i] == scrambled[i];
  EXPECT_LT(same, 3);
  // Every station's ".crc" depends on this rule: it must never change.
  EXPECT_EQ(CodeListChecksumLine(""),
            "#$BC#$A1#$03#$8BTJ#$E2{#$D9:+#$86#$17#$C2#$BF#$1D#$8F^8#$AD#$0E#$E2M(#$F6#$0D#$AF"
            "#$BC#$13#$F0j#$BA");
}

TEST(CodeListChecksum, SignedFileVerifiesAndChangedFilesDoNot) {
  TCodeListFile file;
  EXPECT_TRUE(VerifyCodeListChecksum(file.Path()));
  // The .crc holds the checksum line followed by CRLF.
  EXPECT_EQ(ReadTestFile(file.CrcPath()), CodeListChecksumLine(kCodeLists) + "\r\n");

  std::string bytes = kCodeLists;
  struct TCase {
    const char* why;
    std::string content;
  } cases[] = {
      {"one byte changed", std::string(kCodeLists).replace(bytes.find("1680"), 4, "1681")},
      {"one byte added", bytes + " "},
      {"last byte removed", bytes.substr(0, bytes.size() - 1)},
      {"line ends changed",
       [] {
         std::string s = kCodeLists;
         // Only the first CR is removed, turning one line end into a bare LF: a one-byte change.
         s.erase(s.find('\r'), 1);
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Written over the signed file without signing again, so the old .crc no longer matches.
    WriteTestFile(file.Path(), c.content);
    EXPECT_FALSE(VerifyCodeListChecksum(file.Path()));
    TTestMessage m;
    EXPECT_FALSE(LoadFor(2, file, m));
    // A refused checksum loads nothing, so the lists stay empty.
    EXPECT_TRUE(m.Codes.SystemCodes.Sondes.empty());
    EXPECT_TRUE(m.Codes.Balloons.empty());
  }
}

TEST(CodeListChecksum, ForeignOrDamagedCrcFilesAreRefused) {
  TCodeListFile file;
  const std::string digest = CodeListDigest(kCodeLists);
  std::string lower = digest;
  // Lower-cased before scrambling, to show that the comparison keeps case.
  for (char& c : lower) c = Cp1251Lower(c);
  // Each .crc below is refused: the digest must be in capitals, scrambled and escaped, belong to
  // this file, and carry no trailing blank.
  struct TCase {
    const char* why;
    std::string crc;
  } cases[] = {
      {"digest in small letters", EncodeEscapes(ScrambleCodeListDigest(lower)) + "\r\n"},
      {"plain digest", digest + "\r\n"},
      {"empty", ""},
      {"digest of another file", CodeListChecksumLine("[BUFR]\r\n") + "\r\n"},
      {"trailing blank", CodeListChecksumLine(kCodeLists) + " \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WriteTestFile(file.CrcPath(), c.crc);
    EXPECT_FALSE(VerifyCodeListChecksum(file.Path()));
    TTestMessage m;
    EXPECT_FALSE(LoadFor(2, file, m));
  }
  // Only the first line counts; what follows it does not matter.
  WriteTestFile(file.CrcPath(), CodeListChecksumLine(kCodeLists) + "\r\nnote\r\n");
  EXPECT_TRUE(VerifyCodeListChecksum(file.Path()));
  // A missing ".crc" or code-list file.
  DeleteFileAt(file.CrcPath());
  EXPECT_FALSE(VerifyCodeListChecksum(file.Path()));
  TTestMessage m;
  // A code-list path that does not exist makes the load answer false rather than throw.
  EXPECT_FALSE(m.LoadCodeLists(file.Path() + ".none"));
}

// --- loading -----------------------------------------------------------------

TEST(CodeLists, LoadsEveryList) {
  TCodeListFile file;
  TTestMessage m;
  ASSERT_TRUE(LoadFor(2, file, m));
  EXPECT_EQ(m.Codes.ExtMeta, 2);
  EXPECT_EQ(m.Codes.MasterTableVersion, 25);
  EXPECT_EQ(m.Codes.LocalTableVersion, 1);
  EXPECT_EQ(m.Codes.CnfVer, 7u);
  // 61616=0 in [BUFR] turns Include61616 off. With the key absent it is on, as
  // BUFRSectionDefaultsAndSigns shows.
  EXPECT_FALSE(m.Meta.Include61616);

  const tGSSystemCodes& s = m.Codes.SystemCodes;
  EXPECT_EQ(s.Title, "Zef two");
  EXPECT_EQ(s.HiRes, 1);
  // GroundSys2=0 picks GroundSys0 from [GroundSys], which gives 62.
  EXPECT_EQ(s.GroundSys, 62);
  ASSERT_EQ(s.N, 2);
  ASSERT_EQ(s.Sondes.size(), 2u);
  // RSSet2=0 chooses [RSSet0]. Its rs0=4 and rs1=9 name [rs4] and [rs9], and rsmeta=3 in [rs4]
  // supplies the sensor keys from [rsmeta3].
  const tRsSystemCodes& a = s.Sondes[0];
  EXPECT_EQ(a.code, 27);
  EXPECT_EQ(a.type, "MRZ-3A");
  EXPECT_EQ(a.manuf, 7);
  EXPECT_EQ(a.model, 12);
  EXPECT_EQ(a.radcor, 4);
  EXPECT_EQ(a.trackt, 3);
  EXPECT_EQ(a.windeq, 3);
  EXPECT_DOUBLE_EQ(a.freq, 1680);
  EXPECT_EQ(a.complet, 0);
  EXPECT_EQ(a.conf, 1);
  EXPECT_EQ(a.psensor, 4);
  EXPECT_EQ(a.tsensor, 0);
  EXPECT_EQ(a.usensor, 30);
  EXPECT_EQ(a.humcor, 2);
  EXPECT_EQ(a.geopcalc, 2);
  // manuf without model: both 0.
  EXPECT_EQ(s.Sondes[1].code, 58);
  EXPECT_EQ(s.Sondes[1].manuf, 0);
  EXPECT_EQ(s.Sondes[1].model, 0);

  ASSERT_EQ(m.Codes.Balloons.size(), 2u);
  EXPECT_EQ(m.Codes.Balloons[0].Name, "Rubber");
  // Balloon 0's manuf=0 points to [manuf0], which supplies both the name Rubber and the maker code
  // 62.
  EXPECT_EQ(m.Codes.Balloons[0].MakerCode, 62);
  EXPECT_EQ(m.Codes.Balloons[0].TypeCode, 30);
  EXPECT_DOUBLE_EQ(m.Codes.Balloons[0].Weight, 0.05);
  EXPECT_EQ(m.Codes.Balloons[1].Name, "Totex");
  EXPECT_DOUBLE_EQ(m.Codes.Balloons[1].Weight, 5);
  ASSERT_EQ(m.Codes.Gases.size(), 1u);
  EXPECT_EQ(m.Codes.Gases[0].Code, 0);
  EXPECT_EQ(m.Codes.Gases[0].Name, "Hydrogen");
  ASSERT_EQ(m.Codes.Terminations.size(), 2u);
  EXPECT_EQ(m.Codes.Terminations[1].Code, 30);
  EXPECT_EQ(m.Codes.Terminations[1].Name, "Other");
  // Termination 1 takes code1=30, its name from rcod1 in [rterm] and its BUFR text from ecod1 in
  // [eterm].
  EXPECT_EQ(m.Codes.Terminations[1].BUFRText, "OTHER");
}

TEST(CodeLists, AvkMrzCodeOfTheArmSystems) {
  TCodeListFile file;
  for (int system : {2, 3, 8}) {
    TTestMessage m;
    ASSERT_TRUE(LoadFor(system, file, m)) << system;
    // System 8 answers 75 for the first sonde although [rs4] says 27, while systems 2 and 3 keep
    // 27. The second sonde is 58 for all three.
    EXPECT_EQ(m.Codes.SystemCodes.Sondes[0].code, system == 8 ? 75 : 27) << system;
    EXPECT_EQ(m.Codes.SystemCodes.Sondes[1].code, 58) << system;
  }
  // LoadSystemCodes called on its own also leaves the sonde list empty when it fails.
  tGSSystemCodes s;
  EXPECT_FALSE(LoadSystemCodes(file.Ini(), 9, s));  // 9 is not described here
  EXPECT_TRUE(s.Sondes.empty());
}

TEST(CodeLists, SystemNotDescribedFails) {
  TCodeListFile file;
  TTestMessage m;
  // [NIMB] has no Title5, so system 5 fails and loads no sondes.
  EXPECT_FALSE(LoadFor(5, file, m));
  EXPECT_TRUE(m.Codes.SystemCodes.Sondes.empty());
}

// Every key of the file, made bad one at a time: the load answers false and
// nothing is half loaded.
TEST(CodeLists, EveryFailingKeyGivesFalse) {
  // The cases show the rules. Byte fields refuse 256 and negative values. A count refuses 0 and
  // any N beyond the sections present. An index must name an existing section, as rs1=8, rsmeta=4
  // and balloon manuf=2 do not. freq must lie within 0 to 2000, and a balloon weight within 0.05
  // to 5 written with a dot. A "?" text is refused like a missing key.
  struct TCase {
    const char* section;
    const char* key;
    const char* value;  // nullptr: the key deleted
  } cases[] = {
      {"NIMB", "Title2", nullptr},
      {"NIMB", "Title2", "?"},
      {"NIMB", "HiRes2", "2"},
      {"NIMB", "HiRes2", nullptr},
      {"NIMB", "GroundSys2", "256"},
      {"NIMB", "GroundSys2", "-1"},
      {"NIMB", "RSSet2", "x"},
      {"NIMB", "RSSet2", "5"},
      {"GroundSys", "GroundSys0", "300"},
      {"GroundSys", "GroundSys0", nullptr},
      {"RSSet0", "N", "0"},
      {"RSSet0", "N", "256"},
      {"RSSet0", "N", "3"},
      {"RSSet0", "rs1", "256"},
      {"RSSet0", "rs1", "8"},
      {"rs4", "code", "256"},
      {"rs4", "code", nullptr},
      {"rs4", "type", nullptr},
      {"rs4", "type", "?"},
      {"rs4", "manuf", "256"},
      {"rs4", "model", "-3"},
      {"rs4", "rsmeta", "-1"},
      {"rs4", "rsmeta", "4"},
      {"rs4", "rsmeta", nullptr},
      {"rsmeta3", "radcor", "256"},
      {"rsmeta3", "trackt", nullptr},
      {"rsmeta3", "windeq", "-1"},
      {"rsmeta3", "freq", "2000.01"},
      {"rsmeta3", "freq", "-0.5"},
      {"rsmeta3", "freq", nullptr},
      {"rsmeta3", "complet", "256"},
      {"rsmeta3", "conf", nullptr},
      {"rsmeta3", "psensor", "x"},
      {"rsmeta3", "tsensor", "256"},
      {"rsmeta3", "usensor", "256"},
      {"rsmeta3", "humcor", "256"},
      {"rsmeta3", "geopcalc", nullptr},
      {"balloon", "N", "0"},
      {"balloon", "N", "3"},
      {"balloon", "N", nullptr},
      {"balloon0", "manuf", "2"},
      {"balloon0", "manuf", "256"},
      {"balloon0", "weight", "0.04"},
      {"balloon1", "weight", "5.01"},
      {"balloon1", "weight", "1,5"},
      {"balloon1", "type", "256"},
      {"manuf1", "code", "256"},
      {"manuf1", "type", nullptr},
      {"gas", "N", "0"},
      {"gas", "N", "2"},
      {"gas0", "code", "256"},
      {"gas0", "type", "?"},
      {"Termination", "N", "0"},
      {"Termination", "N", "3"},
      {"Termination", "code1", "256"},
      {"eterm", "ecod1", nullptr},
      {"rterm", "rcod0", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + (c.value ? c.value : "<none>"));
    TCodeListFile file;
    // Each case starts from a fresh signed file, so exactly one key differs from kCodeLists.
    if (c.value) file.Set(c.section, c.key, c.value);
    else file.Delete(c.section, c.key);
    TTestMessage m;
    bool ok = true;
    // A bad key gives false, not an exception. Table versions above 255 are the exception, as
    // TableVersionAbove255StopsTheStart shows.
    EXPECT_NO_THROW(ok = LoadFor(2, file, m));
    EXPECT_FALSE(ok);
    // The list that failed and those after it stay empty; the last is always one of them.
    EXPECT_TRUE(m.Codes.Terminations.empty());
  }
}

TEST(CodeLists, FrequencyAndWeightLimitsAreAccepted) {
  TCodeListFile file;
  // Both limits count as inside the range: freq 2000 and 0 and weight 0.05 load, while 2000.01 and
  // 0.04 fail in the table above.
  file.Set("rsmeta3", "freq", "2000");
  file.Set("balloon0", "weight", "0.05");
  TTestMessage m;
  ASSERT_TRUE(LoadFor(2, file, m));
  EXPECT_DOUBLE_EQ(m.Codes.SystemCodes.Sondes[0].freq, 2000);
  file.Set("rsmeta3", "freq", "0");
  EXPECT_TRUE(LoadFor(2, file, m));
}

TEST(CodeLists, ListsAreEmptiedBeforeTheyAreFilled) {
  TCodeListFile file;
  TTestMessage m;
  ASSERT_TRUE(LoadFor(2, file, m));
  // The second load over the same message yields two entries per list, not four, so each list is
  // cleared before it is filled.
  ASSERT_TRUE(LoadFor(3, file, m));
  EXPECT_EQ(m.Codes.SystemCodes.Sondes.size(), 2u);
  EXPECT_EQ(m.Codes.Balloons.size(), 2u);
  EXPECT_EQ(m.Codes.Terminations.size(), 2u);
}

TEST(CodeLists, LargeFileWithADuplicateSectionLoadsTheFirstOne) {
  std::string content = kCodeLists;
  // A second [rsmeta3] further down, and enough unrelated sections to make
  // the file some 2000 lines long.
  for (int i = 0; i < 390; ++i)
    content += "\r\n[spare" + std::to_string(i) + "]\r\nkey=1\r\nname=text " + std::to_string(i) +
               "\r\n;comment\r\n";
  // The duplicate comes after the 390 spare sections. The loader keeps radcor 4 and freq 1680 from
  // the first [rsmeta3].
  content += "[rsmeta3]\r\nradcor=9\r\ntrackt=9\r\nwindeq=9\r\nfreq=403\r\n";
  TCodeListFile file(content);
  size_t lines = 0;
  // Each spare section adds five line ends, 1950 in all. kCodeLists and the duplicate lift the
  // count past 2000.
  for (char c : content) lines += c == '\n';
  EXPECT_GE(lines, 2000u);
  // Loaded twice, to show that a second read of the same file gives the same values.
  for (int round = 0; round < 2; ++round) {
    TTestMessage m;
    ASSERT_TRUE(LoadFor(2, file, m));
    EXPECT_EQ(m.Codes.SystemCodes.Sondes[0].radcor, 4);
    EXPECT_DOUBLE_EQ(m.Codes.SystemCodes.Sondes[0].freq, 1680);
  }
}

// The cases trace the rules. A negative TablesVer counts by its size, so -30 gives 30. ExtMeta
// keeps its low byte, so 258 gives 2. A nonzero ExtMeta raises the master version to at least 22,
// so 2 and 20 give 22. ExtMeta 0 raises it to at least 13, so 10 gives 13. With both keys absent,
// the result is ExtMeta 2 and version 25.
TEST(CodeLists, TableVersionRules) {
  struct TCase {
    const char* extMeta;  // nullptr: absent
    const char* tablesVer;
    uint8_t extMetaStored;
    uint8_t master;
  } cases[] = {
      {"2", "20", 2, 22},        {"0", "20", 0, 20},   {"0", "10", 0, 13},
      {"2", "-30", 2, 30},       {"7", "15", 7, 22},   {"258", "10", 2, 22},
      {nullptr, nullptr, 2, 25}, {"4", "255", 4, 255}, {"0", "-255", 0, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extMeta ? c.extMeta : "-") + " " +
                 (c.tablesVer ? c.tablesVer : "-"));
    TCodeListFile file;
    if (c.extMeta) file.Set("BUFR", "ExtMeta", c.extMeta);
    else file.Delete("BUFR", "ExtMeta");
    if (c.tablesVer) file.Set("BUFR", "TablesVer", c.tablesVer);
    else file.Delete("BUFR", "TablesVer");
    TTestMessage m;
    ASSERT_TRUE(LoadFor(2, file, m));
    EXPECT_EQ(m.Codes.ExtMeta, c.extMetaStored);
    EXPECT_EQ(m.Codes.MasterTableVersion, c.master);
  }
}

// A missing LocTablesVer reads 0. A negative CnfVer is stored without its sign, so -12 gives 12. A
// missing 61616 key turns Include61616 on.
TEST(CodeLists, BUFRSectionDefaultsAndSigns) {
  TCodeListFile file;
  file.Delete("BUFR", "LocTablesVer");
  file.Set("BUFR", "CnfVer", "-12");
  file.Delete("BUFR", "61616");
  TTestMessage m;
  ASSERT_TRUE(LoadFor(2, file, m));
  EXPECT_EQ(m.Codes.LocalTableVersion, 0);
  EXPECT_EQ(m.Codes.CnfVer, 12u);
  EXPECT_TRUE(m.Meta.Include61616);
}

TEST(CodeLists, TableVersionAbove255StopsTheStart) {
  for (const char* key : {"TablesVer", "LocTablesVer"}) {
    for (const char* value : {"256", "-300"}) {
      TCodeListFile file;
      file.Set("BUFR", key, value);
      TTestMessage m;
      // A version whose size exceeds 255 throws EAeroError instead of answering false, for -300 as
      // well as 256.
      EXPECT_THROW(LoadFor(2, file, m), EAeroError) << key << "=" << value;
    }
  }
}

TEST(CodeLists, VersionConflictWarning) {
  // The warning's lines are joined by bare CR characters, and the two versions appear in argument
  // order, 7 before 5.
  EXPECT_EQ(CodeListVersionWarning(7, 5),
            txt("ВНИМАНИЕ!\rВозможен конфликт версий BUFRCODES.CNF:\rАктуальная версия-7\r"
                "Использовалась версия-5\rКодовые цифры могли измениться!"));
}

TEST(CodeLists, DemoStationLoadsForEverySystem) {
  const std::string file = DemoFolder() + "BUFRCODES.CNF";
  ASSERT_TRUE(VerifyCodeListChecksum(file));
  // Every system from 0 to 8 must load from the demo file, and the demo .crc must verify first.
  for (int system = 0; system <= 8; ++system) {
    SCOPED_TRACE(system);
    TTestMessage m(0x01FF);
    m.Station.SystemCode = static_cast<uint8_t>(system);
    ASSERT_TRUE(m.LoadCodeLists(file));
    EXPECT_FALSE(m.Codes.SystemCodes.Title.empty());
    EXPECT_GE(m.Codes.SystemCodes.Sondes.size(), 3u);
    EXPECT_GE(m.Codes.Balloons.size(), 3u);
    EXPECT_GE(m.Codes.Gases.size(), 2u);
    EXPECT_GE(m.Codes.Terminations.size(), 5u);
    // The first sonde code follows the system: 27 for systems 0 to 2, 88 for 3 to 7 and 75 for 8.
    EXPECT_EQ(m.Codes.SystemCodes.Sondes[0].code, system == 8 ? 75 : system <= 2 ? 27 : 88);
  }
}

// --- observers ---------------------------------------------------------------

TEST(Observers, LatinForm) {
  // The expected forms pin the conversion as it stands, including long names cut short (ИВАНОВ
  // gives IVA) and Latin input capitalised (ab1 gives AB1).
  struct TCase {
    const char* utf8;
    const char* latin;
  } cases[] = {
      {"ИВА", "IVA"}, {"ЖЖЖ", "ZhZh"}, {"ЖАЖ", "ZhAZh"}, {"ИВАНОВ", "IVA"},
      {"ab1", "AB1"}, {"щюя", "scyu"}, {"Ёж", "Yozh"},   {"ЪЫЬ", "'Y'"},
      {"ёЯ", "yoYa"}, {"Х-Ц", "X-C"},  {"", ""},         {"чу", "chu"},
  };
  for (const auto& c : cases) EXPECT_EQ(ObserverToLatin(txt(c.utf8)), c.latin) << c.utf8;
  TTestMessage m;
  // SetObserver shortens the Latin form further: ZhAZh is stored as ZhAZ.
  m.SetObserver(ObserverToLatin(txt("ЖАЖ")));
  EXPECT_EQ(m.Meta.Observer, "ZhAZ");
}

}  // namespace
