#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

constexpr float M = -999.0f;

class ArmMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    msg.ArmDataFolder = dir.Path();
    msg.TextFolder = dir.Path() + "TLG/";
    msg.Station.StationInd = 27612;
    msg.Station.StationLat = 55.75;
    msg.Station.StationLon = 37.6;
    msg.Prompt = &prompt;
    ascent.DataRoot = dir.Path();
    ascent.TextFolder = msg.TextFolder;
    ascent.NominalTime = EncodeDateTime(2009, 3, 5, 11, 0);
    ascent.LaunchTime = EncodeDateTime(2009, 3, 5, 10, 42);
    ascent.StationIndex = 27612;
  }

  // Writes the ascent and opens its .stg; the sonde code is returned.
  int Open() {
    files = WriteArmAscent(ascent);
    uint8_t code = 0;
    EXPECT_TRUE(msg.AssignSourceFile(files.StgFile, code));
    return code;
  }

  std::string LoadError() {
    return ErrorText([&] { msg.LoadAscent(); });
  }

  TTempDir dir;
  TuaARMMessage msg;
  TScriptedPrompt prompt;
  TArmAscent ascent;
  TArmAscentFiles files;
};

std::string AssignError(TuaARMMessage& msg, const std::string& path) {
  uint8_t code = 0;
  return ErrorText([&] { msg.AssignSourceFile(path, code); });
}

TEST_F(ArmMessage, ServesSystem8Only) {
  EXPECT_TRUE(msg.Supports(8));
  for (int code : {0, 7, 9}) EXPECT_FALSE(msg.Supports(code));
  EXPECT_TRUE(msg.Product.PartI);
}

TEST_F(ArmMessage, OpensAnAscentByItsStgName) {
  ascent.Records = {TArmRecord{0, 1000, 10, 50, 150, 0, 0, 0, 0}};
  msg.SetTimeOffset(3.0 / 24);
  msg.SetUseTimeOffset(true);
  EXPECT_EQ(Open(), 75);
  EXPECT_EQ(ExtractFileName(files.StgFile), "09030511.stg");
  EXPECT_EQ(FormatDateTime(msg.Ascent.NominalTime), "05.03.2009 11:00:00");
  EXPECT_EQ(msg.StgFile, files.StgFile);
  EXPECT_EQ(NativePath(msg.EdtFile), NativePath(dir.Path() + "RESULT/0903/09030511.EDT"));
  EXPECT_EQ(msg.Ascent.SourceFile, msg.EdtFile);
  EXPECT_EQ(msg.Ascent.SourceName, "09030511");
  EXPECT_EQ(FormatDateTime(msg.Ascent.ReportTime), "05.03.2009 14:00:00");
  // The launch time comes from the .stg at once, so every name made from it
  // is the same before and after the levels are loaded.
  EXPECT_EQ(FormatDateTime(msg.Ascent.LaunchTime), "05.03.2009 10:42:00");
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_EQ(FormatDateTime(msg.Ascent.LaunchTime), "05.03.2009 10:42:00");
}

TEST_F(ArmMessage, SondeCodeByStgKind) {
  struct Case {
    int size, byte55, code;
  } cases[] = {{186, 0, 75}, {186, 2, 75}, {186, 3, 58}, {186, 4, 68}, {186, 5, 28}, {166, 1, 76}};
  for (const Case& c : cases) {
    ascent.StgSize = c.size;
    ascent.StgKindByte = static_cast<uint8_t>(c.byte55);
    EXPECT_EQ(Open(), c.code) << c.size << "/" << c.byte55;
  }
  ascent.StgSize = 166;
  ascent.StgKindByte = 2;
  files = WriteArmAscent(ascent);
  const std::string unknown = txt("Зонд не опознан: файл ") + DisplayPath(files.StgFile);
  EXPECT_EQ(AssignError(msg, files.StgFile).rfind(unknown, 0), 0u);
  ascent.StgSize = 200;
  files = WriteArmAscent(ascent);
  EXPECT_EQ(AssignError(msg, files.StgFile).rfind(unknown, 0), 0u);
}

TEST_F(ArmMessage, RefusesOtherExtensions) {
  files = WriteArmAscent(ascent);
  uint8_t code = 0;
  EXPECT_FALSE(msg.AssignSourceFile(ChangeFileExt(files.StgFile, ".info"), code));
  EXPECT_EQ(code, 255);
  EXPECT_TRUE(msg.StgFile.empty());
  // The extension is compared without regard to case.
  const std::string upper = ChangeFileExt(files.StgFile, ".STG");
  ASSERT_TRUE(RenameFileTo(files.StgFile, upper));
  EXPECT_TRUE(msg.AssignSourceFile(upper, code));
  EXPECT_EQ(code, 75);
}

TEST_F(ArmMessage, NamesThatGiveNoTime) {
  const std::string raw = dir.Path() + "RAW/0903/";
  for (const char* name : {"0903051.stg", "090305111.stg", ".stg"}) {
    WriteTestFile(raw + name, EncodeArmStg(ascent));
    EXPECT_EQ(AssignError(msg, raw + name), raw + name + txt(" не могу определить срок!!!"));
  }
  // Letters are a number-conversion error and an impossible date a date
  // error, both with their own texts.
  for (const char* name :
       {"0903x511.stg", "09-30511.stg", "09023011.stg", "09030524.stg", "09130511.stg"}) {
    WriteTestFile(raw + name, EncodeArmStg(ascent));
    const std::string m = AssignError(msg, raw + name);
    EXPECT_FALSE(m.empty()) << name;
    EXPECT_EQ(m.find(txt("не могу определить срок")), std::string::npos) << name << ": " << m;
  }
}

TEST_F(ArmMessage, TheEdtMustExist) {
  const std::string stg = dir.Path() + "RAW/0903/09030511.stg";
  WriteTestFile(stg, EncodeArmStg(ascent));
  EXPECT_EQ(AssignError(msg, stg), stg + txt(" не могу найти EDT!!!"));
  // The EDT is looked for by the nominal month, not by the .stg's folder.
  WriteTestFile(dir.Path() + "RESULT/0902/09030511.EDT", EncodeArmEdt(ascent));
  EXPECT_EQ(AssignError(msg, stg), stg + txt(" не могу найти EDT!!!"));
  WriteTestFile(dir.Path() + "RESULT/0903/09030511.EDT", EncodeArmEdt(ascent));
  EXPECT_EQ(AssignError(msg, stg), "");
}

TEST_F(ArmMessage, TextProductFiles) {
  for (bool txtExt : {false, true}) {
    TTempDir textDir;
    ascent.TextFolder = msg.TextFolder = textDir.Path();
    ascent.UseTxtExt = msg.UseTxtExt = txtExt;
    std::string path;
    EXPECT_FALSE(msg.GetTempFile(2, path));
    EXPECT_EQ(path, textDir.Path() + (txtExt ? "ttbb.txt" : "ttbb"));
    WriteArmAscent(ascent);
    const char* parts[] = {"ttaa", "ttbb", "ttcc", "ttdd"};
    for (int part = 1; part <= 4; ++part) {
      EXPECT_TRUE(msg.GetTempFile(part, path)) << part;
      EXPECT_EQ(path, textDir.Path() + parts[part - 1] + (txtExt ? ".txt" : ""));
    }
    EXPECT_TRUE(msg.GetLayerFile(path));
    EXPECT_EQ(path, textDir.Path() + (txtExt ? "sloy.txt" : "sloy"));
    EXPECT_TRUE(msg.GetSurfaceLayerFile(path));
    EXPECT_EQ(path, textDir.Path() + (txtExt ? "priz.txt" : "priz"));
    EXPECT_FALSE(msg.GetTempFile(0, path));
    EXPECT_FALSE(msg.GetTempFile(5, path));
    // With the other naming the files written are not found.
    msg.UseTxtExt = !txtExt;
    EXPECT_FALSE(msg.GetTempFile(1, path));
    EXPECT_FALSE(msg.GetLayerFile(path));
  }
}

TEST_F(ArmMessage, FilterAndSourceName) {
  const TDateTime d = EncodeDateTime(2009, 3, 1, 5, 0);
  EXPECT_EQ(msg.GetFileFilter(d),
            txt("Последние выпуски|090228*.stg;090301*.stg|Все выпуски|*.stg"));
  EXPECT_EQ(msg.GetSourceFileName(EncodeDateTime(2009, 3, 5, 11, 0)), "09030511.stg");
  // A launch time belongs to the file of its nominal hour.
  EXPECT_EQ(msg.GetSourceFileName(EncodeDateTime(2010, 12, 31, 23, 59)), "11010100.stg");
  EXPECT_EQ(msg.GetSourceFileName(EncodeDateTime(2009, 3, 5, 10, 42, 17)), "09030511.stg");
  EXPECT_EQ(msg.GetSourceFileName(EncodeDateTime(2009, 3, 5, 11, 29)), "09030511.stg");
}

TEST_F(ArmMessage, InitialFolder) {
  const std::string root = dir.Path() + "DATA/";
  tSourceFolderSettings folders;
  folders.Src = dir.Path() + "DATA";
  const TDateTime d = EncodeDateTime(2009, 4, 3, 12, 0);
  bool found = true;
  std::string folder = "x";

  // Defaults of the text settings.
  msg.GetInitialFolder(folders, found, folder, d);
  EXPECT_EQ(NativePath(msg.ArmDataFolder), NativePath(root));
  EXPECT_EQ(NativePath(msg.TextFolder), NativePath(root));
  EXPECT_FALSE(msg.UseTxtExt);
  EXPECT_EQ(NativePath(folder), NativePath(root + "RAW/"));
  EXPECT_FALSE(found);

  folders.TextPath = dir.Path() + "TLG";
  folders.TxtExt = true;
  // Five days earlier is still March: that folder is used while April's is
  // missing; a file of the day before counts as recent.
  ForceFolders(root + "RAW/0903");
  WriteTestFile(root + "RAW/0903/09040211.stg", "");
  msg.GetInitialFolder(folders, found, folder, d);
  EXPECT_EQ(NativePath(msg.TextFolder), NativePath(dir.Path() + "TLG/"));
  EXPECT_TRUE(msg.UseTxtExt);
  EXPECT_EQ(NativePath(folder), NativePath(root + "RAW/0903/"));
  EXPECT_TRUE(found);

  ForceFolders(root + "RAW/0904");
  msg.GetInitialFolder(folders, found, folder, d);
  EXPECT_EQ(NativePath(folder), NativePath(root + "RAW/0904/"));
  EXPECT_FALSE(found);
  WriteTestFile(root + "RAW/0904/09040300.stg", "");
  msg.GetInitialFolder(folders, found, folder, d);
  EXPECT_TRUE(found);

  // No Src at all: the sounding software's usual place.
  msg.GetInitialFolder(tSourceFolderSettings{}, found, folder, d);
  EXPECT_EQ(msg.ArmDataFolder, "C:\\ARM\\DATA\\");
}

TEST_F(ArmMessage, StationMustMatch) {
  ascent.Records = {TArmRecord{0, 1000, 10, 50, 150, 0, 0, 0, 0}};
  ascent.StationIndex = 27613;
  Open();
  EXPECT_EQ(LoadError(), txt("Станция?"));
}

TEST_F(ArmMessage, CloudGroupFromTheStg) {
  ascent.Records = {TArmRecord{0, 1000, 10, 50, 150, 0, 0, 0, 0}};
  for (auto [group, invalid] : {std::pair{"71650", false}, std::pair{"0////", true}}) {
    ascent.CloudGroup = group;
    Open();
    ASSERT_TRUE(msg.LoadAscent());
    EXPECT_EQ(msg.Ascent.CloudGroup, group);
    EXPECT_EQ(msg.Ascent.CloudGroupInvalid, invalid) << group;
  }
}

// A series without any standard level to add: surface high enough and all
// pressures between two standard levels.
std::vector<TArmRecord> FlatSeries(int n) {
  std::vector<TArmRecord> recs;
  for (int i = 0; i < n; ++i)
    recs.push_back(TArmRecord{float(i), 990.0f - 0.01f * i, 10, 50, 1500.0f + i, 180, 5, 0, 0});
  return recs;
}

TEST_F(ArmMessage, WindUpToHeaderWord3) {
  ascent.Records = FlatSeries(200);
  ascent.LastWindRecord = 120;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  ASSERT_EQ(msg.Profile.LevelCount, 200);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(IsPresent(msg.Profile.Levels[i].WindDir), i <= 120) << i;
    EXPECT_EQ(IsPresent(msg.Profile.Levels[i].WindSpeed), i <= 120) << i;
  }
  // A missing direction or speed loses the level's wind.
  ascent.Records[3].WindDir = M;
  ascent.Records[4].WindSpeed = -1000;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[3].WindDir));
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[3].WindSpeed));
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[4].WindDir));
}

TEST_F(ArmMessage, LevelValuesFromARecord) {
  ascent.Records = FlatSeries(4);
  ascent.Records[0].FlagB = 0x1;
  ascent.Records[1] = TArmRecord{12, 985, 20, 50, 1520, 90, 7, 0, 0, 0, 0, 0x14};
  ascent.Records[2] = TArmRecord{-1, 984, M, 60, M, 90, 7, 0, 0};
  ascent.Records[3] = TArmRecord{30, M, 5, M, 1540, 90, 7, 0, 0, 0, 0, 0x8};
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  ASSERT_EQ(msg.Profile.LevelCount, 4);
  const tAscentLevel* l = msg.Profile.Levels.data();
  EXPECT_EQ(l[0].Sig, 0x1u);
  EXPECT_EQ(l[1].Time, 12);
  EXPECT_EQ(l[1].Pressure, 985);
  EXPECT_EQ(l[1].Temp, 20);
  EXPECT_EQ(l[1].Humidity, 50);
  EXPECT_NEAR(l[1].DewPoint, DewPointFromHumidity(20, 50), 1e-4);
  EXPECT_EQ(l[1].Height, 1520);
  EXPECT_EQ(l[1].Sig, 0x1F0u);
  EXPECT_EQ(l[1].RejFlags, 0);
  EXPECT_TRUE(IsMissing(l[2].Time));
  EXPECT_TRUE(IsMissing(l[2].Temp));
  EXPECT_TRUE(IsMissing(l[2].Height));
  EXPECT_EQ(l[2].Humidity, 60);
  EXPECT_TRUE(IsMissing(l[2].DewPoint));  // no temperature, no dew point
  // Time -1 is "no time", yet above -999: the position is still computed.
  EXPECT_TRUE(IsPresent(l[2].LatShift));
  EXPECT_TRUE(IsMissing(l[3].Pressure));
  EXPECT_TRUE(IsMissing(l[3].Humidity));
  EXPECT_TRUE(IsMissing(l[3].DewPoint));
  EXPECT_EQ(l[3].Sig, 0x180u);
}

TEST_F(ArmMessage, DewPointBelowMinus99IsMissing) {
  ascent.Records = FlatSeries(2);
  ascent.Records[1].Temp = -80;
  ascent.Records[1].Humidity = 0.5f;
  ascent.Records[0].Humidity = 0;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  ASSERT_LT(DewPointFromHumidity(-80, 0.5), -99);
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[1].DewPoint));
  EXPECT_EQ(msg.Profile.Levels[1].Humidity, 0.5f);
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[0].DewPoint));
}

TEST_F(ArmMessage, PositionFromTheDisplacements) {
  ascent.Records = FlatSeries(5);
  const std::pair<float, float> d[] = {
      {3000, 4000}, {-3000, -4000}, {-999, -999}, {-1500, 0}, {0, -999.5f}};
  for (int i = 0; i < 5; ++i)
    ascent.Records[i].East = d[i].first, ascent.Records[i].North = d[i].second;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  for (int i = 0; i < 5; ++i) {
    const double east = d[i].first, north = d[i].second;
    const double az = NormalizeAngle(std::atan2(east, north) * 180 / M_PI);
    const TGeoPoint p = DestinationPoint(55.75, 37.6, std::hypot(east, north) / 1000, az);
    EXPECT_NEAR(msg.Profile.Levels[i].LatShift, p.Lat - 55.75, 1e-12) << i;
    EXPECT_NEAR(msg.Profile.Levels[i].LonShift, p.Lon - 37.6, 1e-12) << i;
  }
  // 3000 m east, 4000 m north: 5 km at 36.87 degrees.
  const TGeoPoint p = DestinationPoint(55.75, 37.6, 5, 36.8699);
  EXPECT_NEAR(msg.Profile.Levels[0].LatShift, p.Lat - 55.75, 1e-6);
  EXPECT_NEAR(msg.Profile.Levels[0].LonShift, p.Lon - 37.6, 1e-6);
  // More than 999 m south and west is a place, not a missing value.
  EXPECT_LT(msg.Profile.Levels[1].LatShift, -0.03);
  EXPECT_GT(msg.Profile.Levels[1].LatShift, -0.04);
  EXPECT_LT(msg.Profile.Levels[1].LonShift, 0);
}

TEST_F(ArmMessage, NoPositionWithoutTime) {
  ascent.Records = FlatSeries(2);
  ascent.Records[1].Time = -999;
  ascent.Records[1].East = 100;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[1].LatShift));
  EXPECT_TRUE(IsMissing(msg.Profile.Levels[1].LonShift));
}

TEST_F(ArmMessage, LongitudeShiftAcrossTheDateLine) {
  msg.Station.StationLon = 179.99;
  ascent.Records = FlatSeries(1);
  ascent.Records[0].East = 5000;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  const TGeoPoint p = DestinationPoint(55.75, 179.99, 5, 90);
  ASSERT_LT(p.Lon, 0);  // across the date line
  EXPECT_NEAR(msg.Profile.Levels[0].LonShift, p.Lon + 360 - 179.99, 1e-9);
  EXPECT_NEAR(msg.Profile.Levels[0].LonShift, 0.0799, 0.0001);
}

TEST_F(ArmMessage, PartIUsesHeaderWord6) {
  ascent.Records = FlatSeries(10);
  ascent.PartIEndRecord = 0;
  Open();
  msg.SetPartI(true);
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_EQ(msg.Profile.LevelCount, 10);  // none given: everything
  ascent.PartIEndRecord = 6;
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_EQ(msg.Profile.LevelCount, 7);
  msg.SetPartI(false);
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_EQ(msg.Profile.LevelCount, 10);
}

// Header words 3 and 6 point at records.  One outside the series (or at a
// record above 100 hPa) used to take every level into "BUFR I" or drop every
// wind without a word; now the load stops, naming the file and the word.
TEST_F(ArmMessage, HeaderWordsOutsideTheDataAreRefused) {
  const std::string wind = txt("последняя запись с ветром");
  const std::string partI = txt("запись, которой кончаются данные до 100 гПа");
  struct TCase {
    int lastWind, partIEnd;
    int word;
    std::string meaning, tail;
  } cases[] = {
      {-1, 0, 3, wind, "-1" + txt(", а записей 10")},
      {10, 0, 3, wind, "10" + txt(", а записей 10")},
      {-32768, 0, 3, wind, "-32768" + txt(", а записей 10")},
      {9, 32767, 6, partI, "32767" + txt(", а записей 10")},
      {9, -32768, 6, partI, "-32768" + txt(", а записей 10")},
      {9, 10, 6, partI, "10" + txt(", а записей 10")},
      {9, 7, 6, partI, "7" + txt(": давление этой записи 50.0 гПа")},
      {9, 8, 6, partI, "8" + txt(": давление этой записи не указано")},
  };
  ascent.Records = FlatSeries(10);
  ascent.Records[7].Pressure = 50.0f;
  ascent.Records[8].Pressure = M;
  Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.tail);
    std::string edt = EncodeArmEdt(ascent);
    for (const auto& [offset, word] : {std::pair{4, c.lastWind}, std::pair{10, c.partIEnd}}) {
      edt[offset] = static_cast<char>(word & 0xFF);
      edt[offset + 1] = static_cast<char>((word >> 8) & 0xFF);
    }
    WriteTestFile(NativePath(msg.EdtFile), edt);
    for (const bool partIOnly : {true, false}) {
      msg.SetPartI(partIOnly);
      EXPECT_EQ(LoadError(), txt("Файл ") + msg.EdtFile + txt(" повреждён: слово ") +
                                 std::to_string(c.word) + txt(" заголовка (") + c.meaning +
                                 ") = " + c.tail);
    }
  }
  // The limits themselves are data.
  ascent.Records = FlatSeries(10);
  ascent.LastWindRecord = 0;
  ascent.PartIEndRecord = 6;
  Open();
  msg.SetPartI(true);
  ASSERT_EQ(LoadError(), "");
  EXPECT_EQ(msg.Profile.LevelCount, 7);
}

TEST_F(ArmMessage, DamagedEdtFilesFailClearly) {
  ascent.Records = FlatSeries(3);
  Open();
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", " повреждён: он короче заголовка"},
      {std::string(20, '\0'), " повреждён: он короче заголовка"},
      {std::string(32 + 44 + 10, '\0'), " повреждён: последняя запись неполная"},
      {std::string(32, '\0'), " не содержит данных зондирования"},
  };
  for (const Case& c : cases) {
    WriteTestFile(NativePath(msg.EdtFile), c.bytes);
    const std::string m = LoadError();
    EXPECT_EQ(m.rfind(txt("Файл ") + msg.EdtFile + txt(c.text), 0), 0u) << Cp1251ToUtf8(m);
  }
  // A header alone whose end-of-part-I word points past it: part I used to
  // end in "List index out of bounds (0)".
  for (const bool partI : {true, false}) {
    TArmAscent empty = ascent;
    empty.Records.clear();
    empty.LastWindRecord = 4;
    empty.PartIEndRecord = 5;
    WriteTestFile(NativePath(msg.EdtFile), EncodeArmEdt(empty));
    msg.SetPartI(partI);
    EXPECT_EQ(LoadError(), txt("Файл ") + DisplayPath(msg.EdtFile) +
                               txt(" не содержит данных зондирования: в нем только заголовок"));
  }
  msg.SetPartI(false);
  // A file full of NaN and infinities loads as a series of missing values.
  std::string odd(32 + 5 * 44, '\0');
  for (size_t i = 32; i + 4 <= odd.size(); i += 4) {
    const float v = (i / 4) % 2 ? std::numeric_limits<float>::quiet_NaN()
                                : -std::numeric_limits<float>::infinity();
    std::memcpy(odd.data() + i, &v, 4);
  }
  WriteTestFile(NativePath(msg.EdtFile), odd);
  ASSERT_EQ(LoadError(), "");
  ASSERT_EQ(msg.Profile.LevelCount, 5);
  for (int i = 0; i < 5; ++i) {
    const tAscentLevel& l = msg.Profile.Levels[i];
    for (double v : {double(l.Time), double(l.Pressure), double(l.Temp), double(l.Humidity),
                     double(l.DewPoint), double(l.Height), double(l.WindDir), double(l.WindSpeed),
                     l.LatShift, l.LonShift})
      EXPECT_TRUE(IsMissing(v)) << i;
  }
  // The EDT vanished after the ascent was opened.
  DeleteFileAt(msg.EdtFile);
  EXPECT_NE(LoadError().find(msg.EdtFile), std::string::npos);
}

TEST_F(ArmMessage, DamagedStgFailsTheLoad) {
  ascent.Records = FlatSeries(3);
  Open();
  WriteTestFile(NativePath(msg.StgFile), std::string(185, '\0'));
  EXPECT_NE(LoadError().find(txt("Ошибка чтения файла")), std::string::npos);
  // Cut to 10 bytes: the file and its size are named.
  WriteTestFile(NativePath(msg.StgFile), std::string(10, '\0'));
  EXPECT_EQ(LoadError().rfind(
                txt("Зонд не опознан: файл ") + DisplayPath(msg.StgFile) + txt(" - 10 байт"), 0),
            0u);
}

TEST_F(ArmMessage, AtMost3000Levels) {
  ascent.Records = FlatSeries(3000);
  Open();
  ASSERT_TRUE(msg.LoadAscent());
  EXPECT_EQ(msg.Profile.LevelCount, 3000);
  ascent.Records = FlatSeries(3001);
  Open();
  EXPECT_NE(LoadError().find(txt("больше 3000")), std::string::npos);
}

}  // namespace

namespace {

// A .stg with an impossible launch date still opens (the texts can go out
// under the nominal time); loading the levels reports the damage.
TEST_F(ArmMessage, ImpossibleLaunchDate) {
  ascent.Records = FlatSeries(3);
  files = WriteArmAscent(ascent);
  std::string stg = EncodeArmStg(ascent);
  stg[166] = 31, stg[167] = 0;  // day 31
  stg[168] = 2, stg[169] = 0;   // of February
  WriteTestFile(NativePath(files.StgFile), stg);
  uint8_t code = 0;
  ASSERT_TRUE(msg.AssignSourceFile(files.StgFile, code));
  EXPECT_EQ(msg.Ascent.LaunchTime, msg.Ascent.NominalTime);
  // The message names the .stg and the date as stored.
  EXPECT_EQ(
      LoadError().rfind(txt("Неверные дата или время выпуска в файле описания зондирования ") +
                            DisplayPath(files.StgFile) + ": 31.2.2009 ",
                        0),
      0u);
  stg[168] = 3;
  stg[166] = static_cast<char>(0xFF), stg[167] = static_cast<char>(0xFF);  // day -1
  WriteTestFile(NativePath(files.StgFile), stg);
  EXPECT_FALSE(LoadError().empty());
}

// A launch time in the .stg more than a day from the nominal time of the
// file name (year 9999 used to send every product, the BUFR year missing)
// is refused on opening and on loading, with the file and both times.
TEST_F(ArmMessage, ALaunchFarFromTheNominalTimeIsRefused) {
  ascent.Records = FlatSeries(3);
  struct TCase {
    TDateTime launch;
    const char* shown;  // "" accepted
  } cases[] = {
      {EncodeDateTime(9999, 3, 5, 10, 42), "05.03.9999 10:42:00"},
      {EncodeDateTime(2009, 3, 4, 9, 59), "04.03.2009 09:59:00"},
      {EncodeDateTime(2009, 3, 6, 11, 1), "06.03.2009 11:01:00"},
      {EncodeDateTime(2009, 3, 4, 11, 0), ""},
      {EncodeDateTime(2009, 3, 5, 23, 59), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.shown);
    ascent.LaunchTime = c.launch;
    files = WriteArmAscent(ascent);
    // The .stg stays in the nominal month's folder whatever it says.
    const std::string stg = dir.Path() + "RAW/0903/09030511.stg";
    WriteTestFile(stg, EncodeArmStg(ascent));
    const std::string expected = std::string(
        *c.shown ? txt("Время выпуска ") + c.shown + txt(" в файле ") + DisplayPath(stg) +
                       txt(" отличается от срока 05.03.2009 11:00:00 больше чем на сутки")
                 : "");
    EXPECT_EQ(AssignError(msg, stg), expected);
    if (!*c.shown) {
      EXPECT_EQ(LoadError(), "");
      EXPECT_EQ(FormatDateTime(msg.Ascent.LaunchTime), FormatDateTime(c.launch));
      continue;
    }
    // Opened before the .stg was damaged: the load refuses it too.
    ascent.LaunchTime = EncodeDateTime(2009, 3, 5, 10, 42);
    WriteTestFile(stg, EncodeArmStg(ascent));
    ASSERT_EQ(AssignError(msg, stg), "");
    ascent.LaunchTime = c.launch;
    WriteTestFile(stg, EncodeArmStg(ascent));
    EXPECT_EQ(LoadError(), expected);
  }
}

// Hours of 23.99999 are rounded once, to the second, before any day or hour
// is taken from them: 06.03.2009 00:00:00 everywhere, never a day 05 with an
// hour 24 or 23:59:59.96.
TEST_F(ArmMessage, TheLaunchTimeIsRoundedOnceToTheSecond) {
  ascent.Records = FlatSeries(3);
  ascent.NominalTime = EncodeDateTime(2009, 3, 5, 23, 0);
  ascent.LaunchTime = EncodeDateTime(2009, 3, 5, 22, 0);
  files = WriteArmAscent(ascent);
  std::string stg = EncodeArmStg(ascent);
  const float hours = 23.99999f;
  std::memcpy(stg.data() + 172, &hours, 4);
  WriteTestFile(NativePath(files.StgFile), stg);
  uint8_t code = 0;
  ASSERT_TRUE(msg.AssignSourceFile(files.StgFile, code));
  EXPECT_EQ(msg.Ascent.LaunchTime, EncodeDateTime(2009, 3, 6, 0, 0));
  ASSERT_EQ(LoadError(), "");
  EXPECT_EQ(msg.Ascent.LaunchTime, EncodeDateTime(2009, 3, 6, 0, 0));
  const TDateFields f = DecodeDateTime(msg.Ascent.LaunchTime);
  EXPECT_EQ(f.Day, 6);
  EXPECT_EQ(f.Hour, 0);
  EXPECT_EQ(f.Minute, 0);
  EXPECT_EQ(f.Second, 0);
}

}  // namespace
