// The main file of an ascent cut short, as a copy cut off or a file the
// sounding software is still writing leaves it, for every system: the load
// either refuses it naming the file, or gives the same levels as the whole
// file's first rows.  Never a level that is not in the file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"

namespace {

// Where the rows of the main file lie: the header's end, and each row's
// first byte and the byte where its text ends (its line end, or the next
// record).
struct tRows {
  size_t HeaderEnd = 0;
  std::vector<size_t> Start, End;
};

tRows TextRows(const std::string& bytes, size_t headerEnd) {
  tRows r;
  r.HeaderEnd = headerEnd;
  size_t next = 0;
  for (size_t pos = headerEnd; pos < bytes.size(); pos = next) {
    r.Start.push_back(pos);
    r.End.push_back(FindLineEnd(bytes, pos, next));
  }
  return r;
}

// The offset right after the line that holds `text`.
size_t AfterLineWith(const std::string& bytes, const std::string& text) {
  const size_t at = bytes.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  size_t next = 0;
  FindLineEnd(bytes, at, next);
  return next;
}

// Ten places: in the header (twice), right after it, inside rows at the
// height, pressure, temperature and wind columns, one character before a
// row's end, at a row's end without its line end, and between CR and LF.
std::vector<size_t> CutPlaces(const tRows& r) {
  EXPECT_GT(r.Start.size(), 16u);
  return {r.HeaderEnd / 3, r.HeaderEnd - 5, r.HeaderEnd,   r.Start[0] + 6, r.Start[3] + 12,
          r.Start[5] + 19, r.Start[8] + 30, r.End[10] - 1, r.End[12],      r.End[14] + 1};
}

std::vector<tAscentLevel> LevelsOf(const TUAMessage& m) {
  return {m.Profile.Levels.begin(), m.Profile.Levels.begin() + m.Profile.LevelCount};
}

bool SameLevel(const tAscentLevel& a, const tAscentLevel& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Loads the ascent from the main file cut at `cut` and checks the outcome.
void CheckCut(TUAMessage& m, const std::string& mainFile, const std::string& whole, size_t cut,
              const std::vector<tAscentLevel>& wholeLevels) {
  SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(whole.size()));
  WriteTestFile(NativePath(mainFile), whole.substr(0, cut));
  m.Profile.LevelCount = 0;
  bool loaded = false;
  try {
    loaded = m.LoadAscent();
  } catch (const EAeroError& e) {
    EXPECT_NE(std::string(e.what()).find(ExtractFileName(mainFile)), std::string::npos)
        << Cp1251ToUtf8(e.what());
    return;
  }
  ASSERT_TRUE(loaded) << "refused without a word";
  ASSERT_GT(m.Profile.LevelCount, 0);
  ASSERT_LE(static_cast<size_t>(m.Profile.LevelCount), wholeLevels.size());
  for (int i = 0; i < m.Profile.LevelCount; ++i)
    EXPECT_TRUE(SameLevel(m.Profile.Levels[i], wholeLevels[i]))
        << "level " << i << ": " << m.Profile.Levels[i].Pressure << " hPa, "
        << m.Profile.Levels[i].Height << " m; the whole file has " << wholeLevels[i].Pressure
        << " hPa, " << wholeLevels[i].Height << " m";
}

class CutZefTable : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Systems, CutZefTable, ::testing::Range(0, 8));

TEST_P(CutZefTable, RefusedNamingTheFileOrReadAsItsFirstRows) {
  const int system = GetParam();
  TTempDir dir;
  TZefAscentRequest request;
  request.SystemCode = system;
  request.Folder = dir.Path() + "archive";
  request.Model.Seed = static_cast<uint32_t>(900 + system);
  const auto opened = OpenGeneratedZefAscent(request);
  ASSERT_TRUE(opened);
  TUAZefMessage& m = opened->Message;
  m.SetPartI(false);
  const bool tae3 = TUAZefMessage::UsesTAE3(system);
  const std::string mainFile = ChangeFileExt(opened->Files.InfoFile, tae3 ? ".tae3" : ".prof");
  std::string whole;
  ASSERT_TRUE(ReadFileBytes(mainFile, whole));
  ASSERT_TRUE(m.LoadAscent());
  const std::vector<tAscentLevel> wholeLevels = LevelsOf(m);

  size_t headerEnd = 0;
  if (tae3) {
    headerEnd = AfterLineWith(whole, TUAZefMessage::TAE3FormOf(system) == TTAE3Form::A
                                         ? "H      P     T"
                                         : "H       P       T");
  } else {
    size_t next = 0;
    for (int line = 0; line < 10; ++line, headerEnd = next) FindLineEnd(whole, headerEnd, next);
  }
  for (const size_t cut : CutPlaces(TextRows(whole, headerEnd)))
    CheckCut(m, mainFile, whole, cut, wholeLevels);
}

TEST(CutArmSeries, RefusedNamingTheFileOrReadAsItsFirstRecords) {
  TTempDir dir;
  TuaARMMessage m;
  ASSERT_TRUE(OpenGeneratedArmAscent(m, dir.Path(), SyntheticArmProfile({})));
  m.SetPartI(false);
  std::string whole;
  ASSERT_TRUE(ReadFileBytes(m.EdtFile, whole));
  ASSERT_TRUE(m.LoadAscent());
  const std::vector<tAscentLevel> wholeLevels = LevelsOf(m);
  // Records of 44 bytes after a header of 32.
  tRows r;
  r.HeaderEnd = 32;
  for (size_t pos = 32; pos + 44 <= whole.size(); pos += 44) {
    r.Start.push_back(pos);
    r.End.push_back(pos + 44);
  }
  for (const size_t cut : CutPlaces(r)) CheckCut(m, m.EdtFile, whole, cut, wholeLevels);
}

}  // namespace
