// The choice of fixed-pitch faces: under font configurations made here (each
// lists only some of the installed font files: a fontconfig file on Linux, a
// font folder on Windows) a probe process chooses the face, since fontconfig
// reads its configuration once per process; in this
// process, under the build's own configuration, the faces of the preview,
// its print-out and the check table draw every character at one width.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ui/FixedPitchFont.h"

namespace {

const std::string kFonts = "/usr/share/fonts/truetype/";

// A fontconfig configuration that sees only `files` (under kFonts).  Their
// folders are named one by one: the reject rule below also rejects the
// folders it would find by scanning a parent.
std::string FontConfig(const std::vector<std::string>& files, const std::string& cache) {
  std::string conf =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n  <cachedir>" +
      cache + "</cachedir>\n";
  std::set<std::string> folders;
  for (const std::string& file : files) folders.insert(file.substr(0, file.rfind('/')));
  for (const std::string& folder : folders) conf += "  <dir>" + kFonts + folder + "</dir>\n";
  conf += "  <selectfont>\n    <acceptfont>\n";
  for (const std::string& file : files) conf += "      <glob>" + kFonts + file + "</glob>\n";
  conf +=
      "    </acceptfont>\n    <rejectfont><glob>/usr/share/fonts/*</glob></rejectfont>\n"
      "  </selectfont>\n</fontconfig>\n";
  return conf;
}

struct TProbeResult {
  QString family;
  double spread = -1;
  int logLines = 0;  // lines saying that no fixed-pitch face was found
  QString log;
};

TProbeResult Probe(const std::vector<std::string>& files, const QString& family, int pixels) {
  TTempDir dir;
  WriteTestFile(dir / "fonts.conf", FontConfig(files, dir / "cache"));
  // The offscreen platform on Windows reads a font folder instead: one that
  // holds only these files.
  std::filesystem::create_directory(dir / "fonts");
  for (const std::string& file : files)
    std::filesystem::copy_file(kFonts + file, dir / ("fonts/" + file.substr(file.rfind('/') + 1)));
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", QString::fromStdString(dir / "fonts.conf"));
  env.insert("QT_QPA_FONTDIR", QString::fromStdString(dir / "fonts"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  probe.setProcessEnvironment(env);
  probe.start(FIXED_PITCH_PROBE,
              {family, QString::number(pixels), QString::fromStdString(dir / "probe.log")});
  TProbeResult result;
  if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
    ADD_FAILURE() << "probe failed: " << probe.readAllStandardError().toStdString();
    return result;
  }
  // Lines end in CR LF on Windows.
  const QStringList out = QString::fromUtf8(probe.readAllStandardOutput()).split('\n');
  result.family = out.value(0).trimmed();
  result.spread = out.value(1).trimmed().toDouble();
  // The log is Windows-1251; its Latin part is enough to count the lines.
  result.log = QString::fromLatin1(ReadTestFile(dir / "probe.log"));
  result.logLines = result.log.count(QStringLiteral("\"") + family + QStringLiteral("\""));
  return result;
}

const std::vector<std::string> kDejaVuSans{"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSerif.ttf"};

std::vector<std::string> With(std::vector<std::string> files, const std::string& more) {
  files.push_back(more);
  return files;
}

struct TFontCase {
  const char* name;
  std::vector<std::string> files;
  const char* wanted;
  int pixels;
  const char* chosen;  // nullptr: no face of the configuration is fixed-pitch
};

void PrintTo(const TFontCase& c, std::ostream* os) { *os << c.name; }

class FixedPitchFontChoice : public ::testing::TestWithParam<TFontCase> {};

TEST_P(FixedPitchFontChoice, TakesTheFirstFaceWhoseAdvancesAreEqual) {
  const TFontCase& c = GetParam();
  const TProbeResult r = Probe(c.files, c.wanted, c.pixels);
  if (c.chosen) {
    EXPECT_EQ(r.family, c.chosen);
    EXPECT_EQ(r.spread, 0.0);
    EXPECT_EQ(r.logLines, 0) << r.log.toStdString();
  } else {
    // The best found stands in; the log says so once, however often asked.
    EXPECT_FALSE(r.family.isEmpty());
    EXPECT_GT(r.spread, 0.0);
    EXPECT_EQ(r.logLines, 1) << r.log.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, FixedPitchFontChoice,
    ::testing::Values(TFontCase{"DejaVuOnly", With(kDejaVuSans, "dejavu/DejaVuSansMono.ttf"),
                                "Courier New", 11, "DejaVu Sans Mono"},
                      // Qt does not flag Noto Sans Mono as fixed-pitch although it is.
                      TFontCase{"NotoSansMonoTheOnlyMonospaceFace",
                                With(kDejaVuSans, "noto/NotoSansMono-Regular.ttf"), "System", 15,
                                "Noto Sans Mono"},
                      TFontCase{"NotoSansMonoForThePreview",
                                With(kDejaVuSans, "noto/NotoSansMono-Regular.ttf"), "Courier New",
                                11, "Noto Sans Mono"},
                      TFontCase{"NoMonospaceFace", kDejaVuSans, "Courier New", 11, nullptr}),
    [](const ::testing::TestParamInfo<TFontCase>& c) { return std::string(c.param.name); });

// Under the build's own configuration: the faces the windows and the printer
// ask for, at the sizes they use.
TEST(FixedPitchFont, TheWindowsFacesDrawEveryCharacterAtOneWidth) {
  QFont preview(QStringLiteral("Courier New"));
  preview.setPixelSize(11);
  EXPECT_EQ(AdvanceSpread(FixedPitchFont(preview)), 0.0);

  QFont table(QStringLiteral("System"));
  table.setPixelSize(15);
  table.setHintingPreference(QFont::PreferFullHinting);
  const QFont tableFont = FixedPitchFont(table);
  EXPECT_EQ(AdvanceSpread(tableFont), 0.0);
  // The rest of the wanted font is kept.
  EXPECT_EQ(tableFont.pixelSize(), 15);
  EXPECT_EQ(tableFont.hintingPreference(), QFont::PreferFullHinting);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  QFont print(QStringLiteral("Courier New"));
  print.setPointSize(8);
  EXPECT_EQ(AdvanceSpread(FixedPitchFont(print, &printer), &printer), 0.0);
}

}  // namespace
