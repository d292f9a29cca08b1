#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "sources/PEXStgLib.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

std::string Message(const std::string& bytes) {
  tStgRecord r;
  return ErrorText([&] { DecodeStg(bytes, "x.stg", r); });
}

std::string Stg(int size, int byte55) {
  TArmAscent a;
  a.StgSize = size;
  a.StgKindByte = static_cast<uint8_t>(byte55);
  a.NominalTime = EncodeDateTime(2009, 3, 5, 11, 0);
  return EncodeArmStg(a);
}

// Size and byte 55 decide the kind, and the kind the sonde code.
TEST(ReadStgFile, KindsOfTheTwoFullSizes) {
  struct Case {
    int size, byte55, kind, code;
  } cases[] = {
      {186, 0, 0, 75}, {186, 2, 2, 75}, {186, 3, 3, 58},
      {186, 4, 4, 68}, {186, 5, 5, 28}, {166, 1, 1, 76},
  };
  for (const Case& c : cases) {
    tStgRecord r;
    DecodeStg(Stg(c.size, c.byte55), "x.stg", r);
    EXPECT_EQ(r.Kind, c.kind) << c.size << "/" << c.byte55;
    EXPECT_EQ(StgSondeCode(r.Kind), c.code) << c.size << "/" << c.byte55;
  }
}

// The refusal keeps its text and says which file and what does not fit: a
// size no sonde has (a file cut short) or a kind byte that does not go with
// the size.
TEST(ReadStgFile, RefusesUnknownSondesNamingFileAndCause) {
  const std::string unknown = txt("Зонд не опознан: файл x.stg - ");
  struct Case {
    int size, byte55;
    const char* cause;
  } cases[] = {
      {166, 2, "тип зонда (байт 56) 2 при длине 166 байт"},
      {166, 0, "тип зонда (байт 56) 0 при длине 166 байт"},
      {166, 6, "тип зонда (байт 56) 6 при длине 166 байт"},
      {186, 1, "тип зонда (байт 56) 1 при длине 186 байт"},
      {186, 6, "тип зонда (байт 56) 6 при длине 186 байт"},
      {186, 255, "тип зонда (байт 56) 255 при длине 186 байт"},
      {185, 1, "тип зонда (байт 56) 1 при длине 185 байт"},
      {155, 0, "тип зонда (байт 56) 0 при длине 155 байт"},
      {200, 0, "200 байт, а файл описания зондирования бывает длиной"},
      {0, 0, "0 байт, а файл описания зондирования бывает длиной"},
      {167, 1, "167 байт, а файл описания зондирования бывает длиной"},
      {100, 0, "100 байт, а файл описания зондирования бывает длиной"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Message(Stg(c.size, c.byte55)).rfind(unknown + txt(c.cause), 0), 0u)
        << c.size << "/" << c.byte55 << ": " << Message(Stg(c.size, c.byte55));
}

// The shorter sizes pass the size test but hold less than the reader needs:
// a clear read error, never a crash or a half-read record taken as good.
TEST(ReadStgFile, ShortAcceptedSizesEndInAReadError) {
  const std::pair<int, int> cases[] = {{154, 1}, {155, 1}, {165, 1}, {184, 0}, {185, 0}, {185, 3}};
  for (auto [size, b] : cases) {
    const std::string m = Message(Stg(size, b));
    EXPECT_NE(m.find(txt("Ошибка чтения файла x.stg")), std::string::npos) << size << ": " << m;
  }
}

// The fields sit at the documented offsets; built here by hand, not by the
// generator, so that reader and generator cannot share one mistake.
TEST(ReadStgFile, FieldsAtTheirOffsets) {
  for (int size : {186, 166}) {
    std::string b(size, '\x7f');
    const int shift = size == 166 ? -20 : 0;
    const unsigned char index[] = {0x6C, 0x6B, 0x00, 0x00};  // 27500
    std::memcpy(b.data() + 20, index, 4);
    b[55] = size == 166 ? 1 : 0;
    b[160 + shift] = 5;
    std::memcpy(b.data() + 161 + shift, "71650", 5);
    const unsigned char date[] = {5, 0, 3, 0, 0xD9, 0x07};  // 5, 3, 2009
    std::memcpy(b.data() + 166 + shift, date, 6);
    const unsigned char hours[] = {0x00, 0x00, 0x38, 0x41};  // 11.5f
    std::memcpy(b.data() + 172 + shift, hours, 4);
    tStgRecord r;
    DecodeStg(b, "x.stg", r);
    EXPECT_EQ(r.StationIndex, 27500);
    EXPECT_EQ(r.CloudGroup, "71650");
    EXPECT_EQ(r.LaunchDay, 5);
    EXPECT_EQ(r.LaunchMonth, 3);
    EXPECT_EQ(r.LaunchYear, 2009);
    EXPECT_FLOAT_EQ(r.LaunchHours, 11.5f);
    EXPECT_EQ(FormatDateTime(StgLaunchTime(r, "x.stg")), "05.03.2009 11:30:00");
    // A length byte above 5 still gives at most five characters.
    b[160 + shift] = 9;
    DecodeStg(b, "x.stg", r);
    EXPECT_EQ(r.CloudGroup, "71650");
  }
}

TEST(ReadStgFile, BadLaunchDatesAreErrors) {
  tStgRecord r;
  r.LaunchDay = 5, r.LaunchMonth = 3, r.LaunchYear = 2009, r.LaunchHours = 11;
  EXPECT_NO_THROW(StgLaunchTime(r, "x.stg"));
  tStgRecord bad = r;
  bad.LaunchDay = -1;
  EXPECT_THROW(StgLaunchTime(bad, "x.stg"), EAeroError);
  bad = r;
  bad.LaunchMonth = 13;
  EXPECT_THROW(StgLaunchTime(bad, "x.stg"), EAeroError);
  bad = r;
  bad.LaunchDay = 30, bad.LaunchMonth = 2;
  // The message names the file and the date and time as stored.
  EXPECT_EQ(ErrorText([&] { StgLaunchTime(bad, "x.stg"); }),
            txt("Неверные дата или время выпуска в файле описания зондирования x.stg: "
                "30.2.2009 11.0000 ч"));
  bad = r;
  bad.LaunchHours = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(StgLaunchTime(bad, "x.stg"), EAeroError);
  bad.LaunchHours = -1;
  EXPECT_THROW(StgLaunchTime(bad, "x.stg"), EAeroError);
}

TEST(ReadStgFile, MissingFileIsAnError) {
  tStgRecord r;
  EXPECT_THROW(ReadStgFile("/nonexistent/folder/09030511.stg", r), EAeroError);
}

}  // namespace
