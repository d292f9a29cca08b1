#include "checkdata/RejectFlagsFile.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "model/CodePage.h"
#include "model/Error.h"
#include "model/FileUtils.h"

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
  if (!ReadFileBytes(path, bytes)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// How many records of a file go over `count` held records; -1 when the file
// is refused (more records than held, outside "BUFR I").
template <typename Record>
int RecordsToRead(const std::string& bytes, int count, bool partI) {
  const size_t k = bytes.size() / sizeof(Record);
  if (k > static_cast<size_t>(count)) return partI ? count : -1;
  return static_cast<int>(k);
}

}  // namespace

std::string RejectFlagsFileName(const TUAMessage& msg) {
  return ChangeFileExt(msg.SourceFile, msg.PartI ? ".rjI" : ".rjII");
}

std::string ShearFlagsFileName(const std::string& levelsFile) { return levelsFile + ".w"; }

bool ApplyRejectFlags(TUAMessage& msg, const tFlagRejArr* levelFlags,
                      const tFlagRejArr* shearFlags) {
  if (levelFlags && levelFlags->size() != msg.LevelCount) return false;
  if (shearFlags && shearFlags->size() != msg.ShearCount) return false;
  if (levelFlags)
    for (size_t i = 0; i < levelFlags->size(); ++i) msg.Levels[i].RejFlags = (*levelFlags)[i];
  if (shearFlags)
    for (size_t i = 0; i < shearFlags->size(); ++i) msg.Shears[i].RejFlags = (*shearFlags)[i];
  return true;
}

bool SaveRejectFlags(TUAMessage& msg) {
  const std::string levelsFile = RejectFlagsFileName(msg);
  SaveOrDelete(levelsFile, msg.Levels.data(), std::min<int>(msg.LevelCount, cMaxLevels));
  SaveOrDelete(ShearFlagsFileName(levelsFile), msg.Shears.data(),
               std::min<int>(msg.ShearCount, cMaxShears));
  return true;
}

bool LoadRejectFlags(TUAMessage& msg, const std::string& levelsFile) {
  const int levelCount = std::min<int>(msg.LevelCount, cMaxLevels);
  const int shearCount = std::min<int>(msg.ShearCount, cMaxShears);
  // Both files are checked before either is applied, so a refused companion
  // never leaves the levels half restored.
  std::optional<std::string> levels, shears;
  int levelRecords = 0, shearRecords = 0;
  if (levelCount > 0 && (levels = ReadRecords(levelsFile))) {
    levelRecords = RecordsToRead<tAscentLevel>(*levels, levelCount, msg.PartI);
    if (levelRecords < 0) return false;
  }
  if (shearCount > 0 && (shears = ReadRecords(ShearFlagsFileName(levelsFile)))) {
    shearRecords = RecordsToRead<tWindShearLevel>(*shears, shearCount, msg.PartI);
    if (shearRecords < 0) return false;
  }
  if (levelRecords > 0)
    std::memcpy(msg.Levels.data(), levels->data(), sizeof(tAscentLevel) * levelRecords);
  if (shearRecords > 0)
    std::memcpy(msg.Shears.data(), shears->data(), sizeof(tWindShearLevel) * shearRecords);
  return true;
}
