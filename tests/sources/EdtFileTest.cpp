/*
 * Tests the reader of the binary EDT series and the small owning array it uses. Buffers are built
 * by hand: a 32-byte header of 16-bit little-endian words, then 44-byte records of ten
 * little-endian floats and two 16-bit flag words. They are loaded through TPEXEdtData, and the
 * tests check the decoded fields, the error text for each kind of truncation, how NaN and infinity
 * are read, and how flag B maps to significance bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "model/UAMessage.h"
#include "sources/MyBaseArray.h"
#include "sources/PEXEdtLib.h"

namespace {

// Writes the IEEE bits of v lowest byte first, so 1.0f (0x3F800000) becomes 00 00 80 3F; b must
// already hold at least at + 4 bytes.
void PutF(std::string& b, size_t at, float v) {
  const uint32_t u = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(u >> (8 * i));
}

// The fixed name is what the expected messages quote; the result is the thrown text, and an empty
// string when the load succeeds, as the header-only case relies on.
std::string LoadError(const std::string& bytes) {
  TPEXEdtData edt;
  return ErrorText([&] { edt.LoadFromBytes(bytes, "22010100.EDT"); });
}

// Insert places the value before the given index and accepts an index equal to Count as an append;
// after Insert(1, 20) the list is 10 20 30, and Insert(3, 40) then appends.
TEST(MyBaseArray, OwnsCopiesInOrder) {
  tMyBaseArray<int> a(2);
  for (int v : {10, 30}) a.Add(v);
  int v = 20;
  a.Insert(1, v);
  v = 40;
  a.Insert(3, v);  // at the end
  v = 0;           // the list keeps its own copy
  ASSERT_EQ(a.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Get(i), 10 * (i + 1));
  a.Delete(0);
  EXPECT_EQ(a.Get(0), 20);
  // After Delete(0) three items remain, so 3 is one past the end.
  EXPECT_THROW(a.Get(3), EAeroError);
  EXPECT_THROW(a.Get(-1), EAeroError);
  EXPECT_THROW(a.Insert(5, 0), EAeroError);
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
}

// Header words and record fields at their offsets, built by hand.
TEST(PEXEdtData, DecodesHeaderAndRecordsLittleEndian) {
  // Record 0 is left all zero; record 1 starts at offset 76 and is filled below.
  std::string b(32 + 2 * 44, '\0');
  // Word w holds w + 1 in its low byte, so untouched words show their own position, such as
  // Header[10] == 11.
  for (int w = 0; w < 11; ++w) {
    b[2 * w] = static_cast<char>(w + 1);
    b[2 * w + 1] = 0;
  }
  // Bytes 4–5 are the word kEdtLastWindWord must index, and bytes 10–11 are the one
  // kEdtPartIEndWord must index; 0xFFFF reading as -1 shows the words are signed.
  b[4] = '\x78', b[5] = '\x00';    // word 3 = 120
  b[10] = '\xFF', b[11] = '\xFF';  // word 6 = -1
  const float values[] = {12.5f, 850.25f, -3.5f, 81, 1450, 270, 12.25f, -3000, 4000, 7};
  // The ten floats take bytes 76 to 115, and the two flag words follow at 116 and 118.
  for (int v = 0; v < 10; ++v) PutF(b, 32 + 44 + 4 * v, values[v]);
  b[32 + 44 + 40] = '\x20', b[32 + 44 + 41] = '\x01';  // flag A 0x0120
  b[32 + 44 + 42] = '\x05', b[32 + 44 + 43] = '\x00';  // flag B 0x0005
  TPEXEdtData edt;
  edt.LoadFromBytes(b, "x.EDT");
  EXPECT_EQ(edt.Header[0], 1);
  EXPECT_EQ(edt.Header[kEdtLastWindWord], 120);
  EXPECT_EQ(edt.Header[kEdtPartIEndWord], -1);
  EXPECT_EQ(edt.Header[10], 11);
  ASSERT_EQ(edt.Count(), 2);
  const tEdtRecord r = edt.Get(1);
  EXPECT_EQ(r.Time, 12.5f);
  EXPECT_EQ(r.Pressure, 850.25f);
  EXPECT_EQ(r.Temp, -3.5f);
  EXPECT_EQ(r.Humidity, 81);
  EXPECT_EQ(r.Height, 1450);
  EXPECT_EQ(r.WindDir, 270);
  EXPECT_EQ(r.WindSpeed, 12.25f);
  EXPECT_EQ(r.East, -3000);
  EXPECT_EQ(r.North, 4000);
  EXPECT_EQ(r.Extra, 7);
  EXPECT_EQ(r.FlagA, 0x0120);
  EXPECT_EQ(r.FlagB, 0x0005);
  // Clear empties the header words as well as the records.
  edt.Clear();
  EXPECT_EQ(edt.Count(), 0);
  EXPECT_EQ(edt.Header[kEdtLastWindWord], 0);
}

TEST(PEXEdtData, DamagedFilesFailWithAClearText) {
  // Under 32 bytes the text reports the header as too short, with the byte count.
  EXPECT_EQ(LoadError(""), txt("Файл 22010100.EDT повреждён: он короче заголовка (0 байт)"));
  EXPECT_EQ(LoadError(std::string(31, '\0')),
            txt("Файл 22010100.EDT повреждён: он короче заголовка (31 байт)"));
  // A tail of 43 or 1 bytes after whole records is reported as an incomplete last record, out of
  // 44.
  EXPECT_EQ(LoadError(std::string(32 + 43, '\0')),
            txt("Файл 22010100.EDT повреждён: последняя запись неполная (43 байт из 44)"));
  EXPECT_EQ(LoadError(std::string(32 + 44 + 1, '\0')),
            txt("Файл 22010100.EDT повреждён: последняя запись неполная (1 байт из 44)"));
  EXPECT_EQ(LoadError(std::string(32, '\0')), "");  // a header alone is a readable, empty series
  // Bytes of 0xFF make every float a NaN; three such records load without an error.
  EXPECT_EQ(LoadError(std::string(32 + 3 * 44, '\xFF')), "");
}

TEST(PEXEdtData, NotANumberIsReadAsMissing) {
  std::string b(32 + 44, '\0');
  const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // The ten fields cycle through NaN, +inf and −inf, and each must come back as missing.
  for (int v = 0; v < 10; ++v) PutF(b, 32 + 4 * v, odd[v % 3]);
  TPEXEdtData edt;
  edt.LoadFromBytes(b, "x.EDT");
  const tEdtRecord r = edt.Get(0);
  for (float v : {r.Time, r.Pressure, r.Temp, r.Humidity, r.Height, r.WindDir, r.WindSpeed, r.East,
                  r.North, r.Extra})
    EXPECT_TRUE(IsMissing(v));
}

TEST(PEXEdtData, UnreadableFileIsAnError) {
  TPEXEdtData edt;
  // An unreadable path throws rather than returning false, while a 76-byte file loads as one
  // record.
  EXPECT_THROW(edt.LoadFromFile("/nonexistent/RESULT/2201/22010100.EDT"), EAeroError);
  TTempDir dir;
  WriteTestFile(dir / "a.EDT", std::string(32 + 44, '\0'));
  EXPECT_TRUE(edt.LoadFromFile(dir / "a.EDT"));
  EXPECT_EQ(edt.Count(), 1);
}

// Each of the six low bits of flag B adds its own significance bits, so 0x3F gives the OR of the
// single-bit results, 0x7 | 0x1F0 = 0x1F7; bits above 0x3F add nothing.
TEST(PEXEdtData, FlagWordMapping) {
  struct Case {
    uint16_t flagB;
    uint32_t sig;
  } cases[] = {
      {0x0, 0x0},  {0x1, 0x1},   {0x20, 0x2},   {0x2, 0x4},    {0x10, 0x190},
      {0x4, 0x60}, {0x8, 0x180}, {0x3F, 0x1F7}, {0xFFC0, 0x0},
  };
  for (const Case& c : cases) EXPECT_EQ(EdtFlagsToSig(c.flagB), c.sig) << std::hex << c.flagB;
}

}  // namespace
