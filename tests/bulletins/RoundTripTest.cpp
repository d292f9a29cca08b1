// Bulletins of generated ascents (Zef systems and the ARM family) built with
// the demo station's wording, saved into the spool folder and read back by the
// existing-file question's reuse path byte for byte.
#include <gtest/gtest.h>

#include <memory>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "bulletins/LayerBulletin.h"
#include "bulletins/Products.h"
#include "bulletins/SpoolFiles.h"
#include "bulletins/SurfaceLayerBulletin.h"
#include "bulletins/TempBulletin.h"
#include "delivery/Diro.h"
#include "sources/UAARMMessage.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

using namespace bt;

namespace {

// The demo station's DIRO.CNF with its spool folders moved into dir.
std::string DemoDiro(const TTempDir& dir) {
  // Each replaced entry must be in the demo file. The ASSERT inside the lambda returns only from
  // the lambda, so a missing entry fails the test while the later replacements and the write still
  // run.
  std::string bytes = ReadTestFile(DemoFolder() + "DIRO.CNF");
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
  };
  ForceFolders(dir / "spool/TLG");
  // TLGSave is moved into the temporary folder. The dated year and month folders below it are left
  // to the save itself, and the final count of twelve files looks in them.
  replace("TLGSave=demo\\spool\\TLG", "TLGSave=" + dir.Path() + "spool/TLG");
  // An empty BUFRSave keeps BUFR files where they are made, as the CopyBUFRToSpool case in
  // SpoolFilesTest shows.
  replace("BUFRSave=demo\\spool\\BUFR", "BUFRSave=");
  const std::string path = dir / "DIRO.CNF";
  WriteTestFile(path, bytes);
  return path;
}

// Shares one temporary folder, one scripted prompt and one settings record between Prepare, which
// fills the settings from the rewritten DIRO.CNF, and SendAll, which builds and saves through
// them.
class RoundTripTest : public ::testing::Test {
 protected:
  void Prepare(TUAMessage& m) {
    // The station index has to match the index inside the coded TEMP text, because a part of
    // another station is refused. It also ends every spool name.
    m.Station.StationInd = 27612;
    m.Station.StationIndText = "27612";
    // Messages raised through the message land in the same scripted prompt that SendAll checks and
    // scripts.
    m.Prompt = &prompt;
    const TMyIniFile diro(DemoDiro(dir));
    ReadBulletinSettings(diro, m, prompt, settings);
    // The BUFR settings must load from the same file even though only text products are built; the
    // ASSERT stops the test at once if they do not.
    ASSERT_TRUE(LoadBUFRSettings(diro, m));
    tRsSystemCodes sonde;
    sonde.code = 137;  // 37 in the 31313 group
    // There is one sonde only, so SondeIndex 0 in SendAll selects it.
    m.Codes.SystemCodes.Sondes = {sonde};
  }

  // Builds, saves and reuses all six text products; answers the bulletins.
  std::vector<std::string> SendAll(TUAMessage& m, const std::string& bbb) {
    // Seven slots, so each bulletin lands at its product's number (1 to 6); slot 0 stays empty.
    std::vector<std::string> out(7);
    tBulletinChoice choice;
    choice.BBB = bbb;
    choice.SondeIndex = 0;
    // InjectRaRa makes part B carry the sonde code in its 31313 group, which gives the 53703 the
    // tests below expect.
    choice.InjectRaRa = true;
    for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) {
      SCOPED_TRACE(ProductName(product));
      std::string stored;
      // With no spool file yet, the answer is New without a question. This also holds on the
      // second pass, because a different BBB gives a different spool name.
      EXPECT_EQ(AskExistingBulletin(product, settings, m, bbb, prompt, stored),
                TExistingAnswer::New);
      tBulletin b;
      bool built = false;
      // Products 1 to 4 are the TEMP parts, 5 is the layer line and 6 is the surface-layer table,
      // matching the SLOY and PRIZ names in SpoolFilesTest.
      if (product <= 4) built = BuildTempBulletin(product, settings, m, choice, prompt, b);
      else if (product == 5) built = BuildLayerBulletin(settings, m, choice, prompt, b);
      else built = BuildSurfaceLayerBulletin(settings, m, choice, prompt, b);
      EXPECT_TRUE(built);
      // gtest evaluates the streamed message only on failure, so front() is not called on an empty
      // list when the check passes.
      EXPECT_TRUE(prompt.Asked().empty()) << Messages(prompt).front();
      SaveTextBulletin(product, b.Text, settings, m, bbb, prompt);
      // Cleared so that the reuse question below is the only one recorded.
      prompt.Clear();

      // Button 2 answers Reuse, so the second question must read back the file just saved.
      prompt.Answer(2);
      EXPECT_EQ(AskExistingBulletin(product, settings, m, bbb, prompt, stored),
                TExistingAnswer::Reuse);
      // The round trip proper: the stored bytes, CR CR LF and all, equal the built text exactly.
      EXPECT_EQ(stored, b.Text);
      prompt.Clear();
      out[product] = b.Text;
    }
    return out;
  }

  TTempDir dir;
  TScriptedPrompt prompt;
  tDiroSettings settings;
};

// The lines of a text as the demo wording joins them (CR CR LF).
std::vector<std::string> Lines(const std::string& text) {
  // Splits on each CR CR LF and always keeps the piece after the last one, so n separators give
  // n+1 lines. Heading, body and NNNN joined by two separators give three lines, and a text ending
  // in a separator gets a trailing empty line.
  std::vector<std::string> out;
  size_t from = 0;
  // from steps past the three separator bytes.
  for (size_t at; (at = text.find("\r\r\n", from)) != std::string::npos; from = at + 3)
    out.push_back(text.substr(from, at - from));
  out.push_back(text.substr(from));
  return out;
}

TEST_F(RoundTripTest, ArmFamily) {
  TArmAscent a;
  a.DataRoot = dir / "arm";
  // The nominal hour gives the 151200 of the headings. The launch minute, not the nominal one,
  // goes into the spool names.
  a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
  a.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
  a.StationIndex = 27612;
  a.Records = SyntheticArmProfile({});
  // Writes the ARM files under DataRoot; only the .stg file is handed to the message.
  const TArmAscentFiles files = WriteArmAscent(a);

  TuaARMMessage m;
  m.Station.SystemCode = 8;
  m.ArmDataFolder = IncludeTrailingDelim(a.DataRoot);
  // Text files are looked up in the same folder as the ARM data.
  m.TextFolder = m.ArmDataFolder;
  Prepare(m);
  uint8_t code = 0;
  // code is filled by the call but not checked here.
  ASSERT_TRUE(m.AssignSourceFile(files.StgFile, code));

  // Two passes on the same message, one without BBB and one with CCA. Each pass saves six new
  // files, because the BBB is part of the spool name.
  for (const std::string bbb : {"", "CCA"}) {
    SCOPED_TRACE(bbb);
    const std::vector<std::string> b = SendAll(m, bbb);
    // In the WMO headings the BBB follows a single blank.
    const std::string frame = bbb.empty() ? "" : " " + bbb;
    // The 65 in 65121 is day 15 plus 50, the same rule the Zef test checks with ZeroPad(day + 50,
    // 2).
    EXPECT_EQ(b[1], "USRS01 RUMS 151200" + frame +
                        "\r\r\n"
                        "TTAA 65121 27612 99012 15150 27005 00143 14756 27506\r\r\n"
                        "92812 09556 28510 85512 06157 29015 70154 04358 29520\r\r\n"
                        "50582 17160 29530 40747 28359 29535 30945 43558 29540\r\r\n"
                        "25065 51157 29545 20209 55958 29550 15392 57557 29045\r\r\n"
                        "10649 62158 28535 88181 62958 29550 77999=\r\r\nNNNN");
    EXPECT_EQ(b[2], "UKRS01 RUMS 151200" + frame +
                        "\r\r\n"
                        "TTBB 65120 27612 00012 15150 11985 13356 22940 10158\r\r\n"
                        "33850 06157 44700 04358 55500 17160 66300 43558\r\r\n"
                        "77181 62958 88100 62158\r\r\n"
                        "21212 00012 27005 11850 29015 22700 29520\r\r\n"
                        "31313 53703 81131=\r\r\nNNNN");
    // Part C (b[3]) is not compared for ARM; only parts A, B and D are checked byte for byte.
    EXPECT_EQ(b[4], "UERS01 RUMS 151200" + frame +
                        "\r\r\n"
                        "TTDD 6512/ 27612 11975 65559 22850 63358\r\r\n"
                        "21212 11975 28522 22850 26011=\r\r\nNNNN");
    // The layer and surface-layer headings spell the correction in Cyrillic, and the two use
    // different letters for the same CCA.
    const std::string cyr = bbb.empty() ? "" : W(" ЦЦА");
    EXPECT_EQ(b[5], W("УЩРС02 RUMS 151200") + cyr + W("\r\r\nСЛОЙ ") +
                        "27612 15120 00150 27005 01250 28510 02750 29520=\r\r\nNNNN");
    // The table lists rows from 0 to 100 in steps of 50, and the end mark sits on the last row.
    EXPECT_EQ(b[6], W("УЩРС01 RUMS 151200") + (bbb.empty() ? "" : W(" ЦОР")) +
                        W("\r\r\nПРИЗ 1512\r\r\n\r\r\n") +
                        "     0  1013.0   15.0    70  270   5\r\r\n"
                        "    50  1007.1   14.7    69  272   6\r\r\n"
                        "   100  1001.2   14.4    68  275   7=\r\r\nNNNN");
  }
  // Six products, each once without and once with BBB.
  EXPECT_EQ(FindFiles(dir / "spool/TLG/2024/05", "*.txt").size(), 12u);
}

TEST_F(RoundTripTest, ZefSystems) {
  // Three Zef system codes, each with its own folder and its own message.
  for (int system : {0, 2, 5}) {
    SCOPED_TRACE(system);
    TZefAscentRequest request;
    request.SystemCode = system;
    request.Folder = dir / ("zef" + std::to_string(system));
    // A day of its own for each system, so that the spool names differ.
    const int day = 5 + system;
    const std::string dd = ZeroPad(day, 2);
    request.LaunchTime = EncodeDateTime(2009, 3, day, 11, 31);
    request.RadioZondType = 90;
    request.Model.LevelCount = 400;
    const TZefAscent a = WriteZefAscent(request);

    // A new message per system. Prepare rewrites DIRO.CNF and reads the settings again each time.
    TUAZefMessage m;
    m.Station.SystemCode = static_cast<uint8_t>(system);
    Prepare(m);
    uint8_t code = 0;
    ASSERT_TRUE(m.AssignSourceFile(a.InfoFile, code));
    // The spool names of the RRA pass differ by day, so the question answers New for every system.
    const std::vector<std::string> b = SendAll(m, "RRA");

    // Index 0 is empty, so both arrays are indexed by part number.
    const char* heads[] = {"", "USRS01", "UKRS01", "ULRS01", "UERS01"};
    const char* marks[] = {"", "TTAA", "TTBB", "TTCC", "TTDD"};
    for (int part = 1; part <= 4; ++part) {
      SCOPED_TRACE(part);
      const std::vector<std::string> lines = Lines(b[part]);
      // Guards lines[1] and lines.back() below.
      ASSERT_GE(lines.size(), 4u);
      // For system 2 the day is 7, so the heading reads UKRS01 RUMS 071200 RRA.
      EXPECT_EQ(lines[0], std::string(heads[part]) + " RUMS " + dd + "1200 RRA");
      // YYGG: the launch to the nearest hour (11:31 is 12), as the heading.
      EXPECT_EQ(lines[1].substr(0, 17), std::string(marks[part]) + " " + ZeroPad(day + 50, 2) +
                                            "12" + (part % 2 ? "1" : "/") + " 27612 ");
      // Each part closes with NNNN on its own line.
      EXPECT_EQ(lines.back(), "NNNN");
      // One end mark, right at the end of the part's text.
      EXPECT_EQ(b[part].find('='), b[part].size() - 8);
      // No line of a TEMP part may exceed 69 characters.
      for (const std::string& l : lines) EXPECT_LE(l.size(), 69u) << l;
    }
    // Sonde code 137 from Prepare becomes 37 in the 31313 group of part B for every Zef system
    // too.
    EXPECT_NE(b[2].find("31313 53703 81131="), std::string::npos) << b[2];
    const std::vector<std::string> layer = Lines(b[5]);
    // The heading, the one layer line and NNNN; the layer line ends in the end mark.
    ASSERT_EQ(layer.size(), 3u);
    EXPECT_EQ(layer[1].substr(0, 19), W("СЛОЙ ") + "27612 " + dd + "120 11");
    EXPECT_EQ(layer[1].back(), '=');
    const std::vector<std::string> ground = Lines(b[6]);
    // Heading, section heading with its own line end, the three heading
    // lines of the table, 21 rows every 50 m, the tail.
    ASSERT_EQ(ground.size(), 3u + 3u + 21u + 1u);
    // Index 1 is the section heading with ddhh, and index 2 is the empty line its own line end
    // leaves.
    EXPECT_EQ(ground[1], W("ПРИЗ ") + dd + "12");
    EXPECT_EQ(ground[2], "");
    // The rows run from index 6 to 26, after three heading lines and three table heading lines.
    // The last row carries the end mark, and index 27 is NNNN.
    EXPECT_EQ(ground[6].substr(0, 4), "  0 ");
    EXPECT_EQ(ground[26].substr(0, 4), "100 ");
    EXPECT_EQ(ground[26].back(), '=');
  }
}

}  // namespace

namespace {

// The six text bulletins of a prepared message, built without saving them.
std::vector<std::string> BuildAll(TUAMessage& m, const tDiroSettings& settings,
                                  TScriptedPrompt& prompt) {
  // Same products in the same order as SendAll, but the results go to indices 0 to 5, so index i
  // is product i + 1.
  std::vector<std::string> out;
  tBulletinChoice choice;
  choice.SondeIndex = 0;
  choice.InjectRaRa = true;
  for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) {
    tBulletin b;
    // No spool question and no save: only the builders' output is compared.
    const bool built = product <= 4   ? BuildTempBulletin(product, settings, m, choice, prompt, b)
                       : product == 5 ? BuildLayerBulletin(settings, m, choice, prompt, b)
                                      : BuildSurfaceLayerBulletin(settings, m, choice, prompt, b);
    EXPECT_TRUE(built) << ProductName(product);
    out.push_back(b.Text);
  }
  return out;
}

// The TEMP parts, the layer line and the surface-layer table read from files
// with any line ends, with or without a byte-order mark, make the bulletins
// of the LF files byte for byte.
TEST_F(RoundTripTest, EveryLineEndVariantMakesTheSameBulletins) {
  // Four Zef systems and ARM (code 8), each checked across every line-end variant.
  for (int system : {0, 1, 2, 5, 8}) {
    SCOPED_TRACE(system);
    std::vector<std::string> reference;
    // The first variant's bulletins become the reference that the later variants must match.
    for (const tLineEndVariant& v : kLineEndVariants) {
      SCOPED_TRACE(v.Name);
      // A folder per system and variant keeps the rewritten files apart.
      const std::string folder = dir / ("s" + std::to_string(system) + v.Name);
      // Holds either message type, so the rest of the loop is shared.
      std::unique_ptr<TUAMessage> m;
      std::string source;
      if (system == 8) {
        TArmAscent a;
        a.DataRoot = folder;
        a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
        a.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
        a.StationIndex = 27612;
        a.Records = SyntheticArmProfile({});
        source = WriteArmAscent(a).StgFile;
        auto arm = std::make_unique<TuaARMMessage>();
        // ARM text files live beside the data.
        arm->ArmDataFolder = arm->TextFolder = IncludeTrailingDelim(folder);
        m = std::move(arm);
      } else {
        TZefAscentRequest request;
        request.SystemCode = system;
        request.Folder = folder;
        // One day serves every Zef system here: nothing is saved, so no spool names can clash.
        request.LaunchTime = EncodeDateTime(2009, 3, 5, 11, 31);
        request.Model.LevelCount = 400;
        source = WriteZefAscent(request).InfoFile;
        m = std::make_unique<TUAZefMessage>();
      }
      // Rewrites the .stg and .EDT files with the variant's line ends after they are generated and
      // before the message reads them.
      RewriteTextFiles(folder, v, {".stg", ".EDT"});
      m->Station.SystemCode = static_cast<uint8_t>(system);
      Prepare(*m);
      uint8_t code = 0;
      ASSERT_TRUE(m->AssignSourceFile(source, code));
      const std::vector<std::string> made = BuildAll(*m, settings, prompt);
      EXPECT_TRUE(prompt.Asked().empty()) << Messages(prompt).front();
      // Cleared so that each variant's check starts with no messages.
      prompt.Clear();
      if (reference.empty()) {
        reference = made;
        continue;
      }
      // The i + 1 in the trace is the product number.
      for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i], reference[i]) << "product " << i + 1;
    }
  }
}

}  // namespace
