#include "checkdata/RejectFlagsFile.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"

namespace {

template <typename Record>
bool AnyFlag(const Record* records, int count) {
  return std::any_of(records, records + count, [](const Record& r) { return r.RejFlags != 0; });
}

// Writes the records when one carries a flag, else removes the file.
template <typename Record>
void SaveOrDelete(const std::string& path, const Record* records, int count) {
  if (count <= 0) return;
  if (AnyFlag(records, count)) {
    WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(records),
                                           sizeof(Record) * static_cast<size_t>(count)));
  } else if (FileExists(path) && !DeleteFileAt(path)) {
    throw EAeroError(txt("Не удалось удалить файл ") + DisplayPath(path));
  }
}

// The whole records of a file; nullopt when there is no file or it is empty.
std::optional<std::string> ReadRecords(const std::string& path) {
  if (FileSizeOf(path) <= 0 || !FileExists(path)) return std::nullopt;
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// Record i still describes level i: same time and pressure.
bool SameLevel(const tAscentLevel& a, const tAscentLevel& b) {
  return a.Time == b.Time && a.Pressure == b.Pressure;
}
bool SameLevel(const tWindShearLevel& a, const tWindShearLevel& b) {
  return a.Time == b.Time && a.Pressure == b.Pressure;
}

// Every byte but the flag is the same: the level was not processed again.
template <typename Record>
bool SameValues(Record a, Record b) {
  a.RejFlags = b.RejFlags = 0;
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// How the number of records may differ from the number of levels without the
// ascent having changed: a "BUFR I" file holds only the levels up to 100 hPa
// of a "BUFRII" message, a "BUFRII" file more levels than a "BUFR I" message.
struct tCountRule {
  bool FewerExpected = false;
  bool MoreExpected = false;
};

// Puts the flags of the file's records on the held records where they still
// match.
template <typename Record>
void PlaceFlags(const std::string& bytes, Record* held, int count, tCountRule rule,
                tRejectFlagsLoad& outcome) {
  const size_t records = bytes.size() / sizeof(Record);
  const size_t n = static_cast<size_t>(count);
  if ((records < n && !rule.FewerExpected) || (records > n && !rule.MoreExpected))
    outcome.AscentChanged = true;
  for (size_t i = 0; i < records; ++i) {
    Record saved;
    std::memcpy(&saved, bytes.data() + i * sizeof(Record), sizeof(Record));
    if (i >= n) {
      if (!rule.MoreExpected && saved.RejFlags != 0) ++outcome.Unplaced;
      continue;
    }
    Record& level = held[i];
    if (!SameLevel(saved, level)) {
      outcome.AscentChanged = true;
      if (saved.RejFlags != 0) ++outcome.Unplaced;
      continue;
    }
    if (!SameValues(saved, level)) outcome.AscentChanged = true;
    level.RejFlags = saved.RejFlags;
  }
}

}  // namespace

std::string RejectFlagsFileName(const TUAMessage& msg) {
  return ChangeFileExt(msg.Ascent.SourceFile, msg.Product.PartI ? ".rjI" : ".rjII");
}

std::string ShearFlagsFileName(const std::string& levelsFile) { return levelsFile + ".w"; }

bool ApplyRejectFlags(TUAMessage& msg, const tFlagRejArr* levelFlags,
                      const tFlagRejArr* shearFlags) {
  if (levelFlags && levelFlags->size() != msg.Profile.LevelCount) return false;
  if (shearFlags && shearFlags->size() != msg.Profile.ShearCount) return false;
  if (levelFlags)
    for (size_t i = 0; i < levelFlags->size(); ++i)
      msg.Profile.Levels[i].RejFlags = (*levelFlags)[i];
  if (shearFlags)
    for (size_t i = 0; i < shearFlags->size(); ++i)
      msg.Profile.Shears[i].RejFlags = (*shearFlags)[i];
  return true;
}

bool SaveRejectFlags(TUAMessage& msg) {
  const std::string levelsFile = RejectFlagsFileName(msg);
  SaveOrDelete(levelsFile, msg.Profile.Levels.data(),
               std::min<int>(msg.Profile.LevelCount, kMaxLevels));
  SaveOrDelete(ShearFlagsFileName(levelsFile), msg.Profile.Shears.data(),
               std::min<int>(msg.Profile.ShearCount, kMaxShears));
  return true;
}

tRejectFlagsLoad LoadRejectFlags(TUAMessage& msg, const std::string& levelsFile) {
  const int levelCount = std::min<int>(msg.Profile.LevelCount, kMaxLevels);
  const int shearCount = std::min<int>(msg.Profile.ShearCount, kMaxShears);
  // Both files are read before either is applied, so an unreadable companion
  // never leaves the levels half restored.
  std::optional<std::string> levels, shears;
  if (levelCount > 0) levels = ReadRecords(levelsFile);
  if (shearCount > 0) shears = ReadRecords(ShearFlagsFileName(levelsFile));
  const bool filePartI = EndsWith(levelsFile, ".rjI");
  const tCountRule rule{filePartI && !msg.Product.PartI, !filePartI && msg.Product.PartI};
  tRejectFlagsLoad outcome;
  if (levels) PlaceFlags(*levels, msg.Profile.Levels.data(), levelCount, rule, outcome);
  if (shears) PlaceFlags(*shears, msg.Profile.Shears.data(), shearCount, rule, outcome);
  return outcome;
}
