/*
 * Implements the portable path and file helpers. Paths stay Windows-1251 text with either
 * separator until FsPath or NativePath turns them into UTF-8 with native separators, at the moment
 * a file is touched. Splitting names works on the text alone. Existence checks, listing and sizes
 * go through std::filesystem with error codes, so their failures come back as false, -1 or an
 * empty result, while copying and the atomic write raise EAeroError instead. TTextFile holds a
 * whole file in memory and cuts it into lines with FindLineEnd, after skipping any byte-order
 * mark.
 */
#include "base/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FsPath.h"

namespace fs = std::filesystem;

namespace {

bool IsDelim(char c) { return c == '\\' || c == '/'; }

// Scans from the back, so the last separator of either kind wins; npos when there is none.
size_t LastDelim(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsDelim(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

// '*' any run of characters, '?' one character, letter case ignored over
// Windows-1251: the file-name patterns of the stations' file system.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  // Greedy matching with one backtrack point: starP and starN remember the latest '*' and where in
  // the name it began. On a mismatch the star takes one more character and matching resumes after
  // it. Example: with "*.CNF" and "a.cnf", the star first takes nothing and '.' fails against 'a'.
  // The star then takes "a", and ".cnf" matches letter by letter without regard to case.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || Cp1251Upper(pattern[p]) == Cp1251Upper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

fs::path FsPath(std::string_view path) {
  // UTF-8 through char8_t: the path is UTF-16 on Windows, bytes elsewhere,
  // whatever the process's locale says.
  const std::string utf8 = NativePath(path);
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string FromFsPath(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return Utf8ToCp1251(std::string(utf8.begin(), utf8.end()));
}

std::string NativePath(std::string_view path) {
  std::string p = Cp1251ToUtf8(path);
  // Only the foreign separator is swapped: on Linux each backslash becomes '/', on Windows each
  // slash becomes a backslash.
  std::replace(p.begin(), p.end(), PathDelim() == '/' ? '\\' : '/', PathDelim());
  return p;
}

std::string DisplayPath(std::string_view path) {
  std::string p(path);
  // Unlike NativePath the text is not recoded, so the message stays in Windows-1251.
  std::replace_if(p.begin(), p.end(), IsDelim, PathDelim());
  return p;
}

std::string IncludeTrailingDelim(std::string_view path) {
  if (path.empty() || IsDelim(path.back())) return std::string(path);
  return std::string(path) + PathDelim();
}

std::string ExtractFilePath(std::string_view path) {
  const size_t p = LastDelim(path);
  // The separator is kept: "C:\a\b.txt" gives "C:\a\".
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t start = 0;
  for (size_t i = path.size(); i > 0; --i)
    if (IsDelim(path[i - 1]) || path[i - 1] == ':') {
      start = i;
      break;
    }
  return std::string(path.substr(start));
}

std::string ExtractFileExt(std::string_view path) {
  const std::string name = ExtractFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const std::string name = ExtractFileName(path);
  const size_t dot = name.rfind('.');
  // The stem is the folder part plus the name up to its last dot. For "dir\a.b.c" and ".x" that is
  // 9 - 5 + 3 = 7 characters, giving "dir\a.b.x". Dots in folder names are never taken, since only
  // the name is searched.
  const size_t stemLen = path.size() - name.size() + (dot == std::string::npos ? name.size() : dot);
  return std::string(path.substr(0, stemLen)) + std::string(ext);
}

std::string NameWithoutExt(std::string_view path) {
  const std::string name = ExtractFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(FsPath(path), ec);
}

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::file_status st = fs::status(FsPath(path), ec);
  // A failed status counts as absent. Folders are excluded, but any other kind of entry counts as
  // a file.
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

namespace {

void MakeFolders(std::string_view path, bool ownerOnly) {
  if (path.empty()) return;
  std::string p(path);
  // One trailing separator is dropped so that ExtractFilePath below yields the parent rather than
  // the folder itself.
  if (IsDelim(p.back())) p.pop_back();
  // A path of at most two characters, such as the drive "C:", ends the recursion without being
  // made.
  if (p.size() <= 2 || FolderExists(p)) return;
  const std::string parent = ExtractFilePath(p);
  // Parents are made first because create_directory makes one level only.
  if (!parent.empty() && parent != p) MakeFolders(parent, ownerOnly);
  std::error_code ec;
  // create_directory answers false for a folder that already exists, so the mode is changed only
  // on folders made here.
  if (fs::create_directory(FsPath(p), ec) && ownerOnly)
    fs::permissions(FsPath(p), fs::perms::owner_all, fs::perm_options::replace, ec);
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  // Any path with ':' second, as "C:\x" or "C:x", counts as rooted.
  return path.size() >= 2 && path[1] == ':';
}

namespace {

// The folder without its trailing separators; a root keeps its own ("/",
// "C:\").  The C runtime of Windows finds no "C:\folder\" (its stat
// refuses the separator at the end), and std::filesystem::equivalent asks it.
std::string_view WithoutTrailingDelim(std::string_view path) {
  size_t end = path.size();
  while (end > 1 && IsDelim(path[end - 1]) && !(end == 3 && path[1] == ':')) --end;
  return path.substr(0, end);
}

}  // namespace

bool SameFolder(std::string_view a, std::string_view b) {
  // Both must exist first, so a missing folder gives a plain false rather than an error from
  // equivalent.
  if (!FolderExists(a) || !FolderExists(b)) return false;
  std::error_code ec;
  return fs::equivalent(FsPath(WithoutTrailingDelim(a)), FsPath(WithoutTrailingDelim(b)), ec) &&
         !ec;
}

void ForceFolders(std::string_view path) { MakeFolders(path, false); }

void ForcePrivateFolders(std::string_view path) { MakeFolders(path, true); }

bool CopyFileTo(std::string_view source, std::string_view target) {
  std::ifstream in(FsPath(source), std::ios::binary);
  if (!in) throw EAeroError("Cannot open file \"" + std::string(source) + "\"");
  std::ofstream out(FsPath(target), std::ios::binary | std::ios::trunc);
  if (!out) throw EAeroError("Cannot create file \"" + std::string(target) + "\"");
  // Copies the whole source buffer; a failure shows in out's state, which is checked after the
  // flush.
  out << in.rdbuf();
  out.flush();
  if (!out || in.bad()) throw EAeroError("Error writing file \"" + std::string(target) + "\"");
  return true;
}

std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern,
                                   bool foldersToo) {
  std::vector<std::string> found;
  std::error_code ec;
  // An empty folder lists the current one. The results then hold bare names, since
  // IncludeTrailingDelim leaves "" as it is.
  const std::string dir = folder.empty() ? std::string(".") : std::string(folder);
  // increment(ec) keeps an error from throwing mid-listing: iteration stops quietly with what was
  // found so far.
  for (fs::directory_iterator it(FsPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    // An entry whose type cannot be read counts as no folder and is kept.
    if (!foldersToo && it->is_directory(typeEc)) continue;
    const std::string name = FromFsPath(it->path().filename());
    if (MatchesPattern(pattern, name)) found.push_back(IncludeTrailingDelim(folder) + name);
  }
  // Sorting makes the first match the same whatever order the file system lists entries in.
  std::sort(found.begin(), found.end());
  return found;
}

long long FileSizeOf(std::string_view pathOrPattern) {
  const std::string name = ExtractFileName(pathOrPattern);
  std::string path(pathOrPattern);
  // Wildcards are allowed in the name part only; the first match in sorted order is the one
  // measured.
  if (name.find_first_of("*?") != std::string::npos) {
    const auto found = FindFiles(ExtractFilePath(pathOrPattern), name, true);
    if (found.empty()) return -1;
    path = found.front();
  }
  std::error_code ec;
  const fs::path p = FsPath(path);
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) return -1;
  // Folders and special files (a socket, a device) have no size of their own.
  if (!fs::is_regular_file(st)) return 0;
  const auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(size);
}

void WriteFileAtomic(std::string_view path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  const fs::path target = FsPath(path);
  // The temporary sits beside the target, so the final rename stays within one file system.
  fs::path temp = target;
  // The process id and a counter shared by all threads make the name unique, e.g.
  // "ASCVAR.CNF.tmp1234_0".
  temp += ".tmp" + std::to_string(CurrentProcessId()) + "_" + std::to_string(counter++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.flush();
    if (!out) {
      std::error_code ec;
      // The temporary is removed on failure, so no partial file is left beside the target.
      fs::remove(temp, ec);
      throw EAeroError("Unable to write to " + std::string(path));
    }
  }
  std::error_code ec;
  // The target is replaced only once the temporary is complete, so readers see either the old
  // content or the new.
  ReplaceFileWith(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw EAeroError("Unable to write to " + std::string(path));
  }
}

bool DeleteFileAt(std::string_view path) {
  std::error_code ec;
  return fs::remove(FsPath(path), ec);
}

bool RenameFileTo(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::rename(FsPath(from), FsPath(to), ec);
  return !ec;
}

size_t FindLineEnd(std::string_view text, size_t pos, size_t& next) {
  const size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) {
    next = text.size();
    return text.size();
  }
  next = end + 1;
  // A run of CRs is looked past for an LF. For "a\r\r\nb" from 0, end is 1 and the LF at 3 gives
  // next 4. For "a\rb", next is 2.
  if (text[end] == '\r') {
    size_t lf = end;
    while (lf < text.size() && text[lf] == '\r') ++lf;
    if (lf < text.size() && text[lf] == '\n') next = lf + 1;
  }
  return end;
}

size_t ByteOrderMarkLength(std::string_view text) {
  return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

std::optional<TDateTime> FileModifiedTime(std::string_view path) {
  std::error_code ec;
  const auto modified = fs::last_write_time(FsPath(path), ec);
  if (ec) return std::nullopt;
  const auto utc = std::chrono::file_clock::to_sys(modified);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch());
  // The file clock is converted to the system clock, then to seconds, with the milliseconds kept
  // as a fraction.
  return UnixToDateTime(static_cast<double>(ms.count()) / 1000.0);
}

bool TTextFile::Open(std::string_view path) {
  // State is reset before reading, so a failed Open leaves an empty text that reads as Eof.
  pos_ = 0;
  lineNumber_ = 0;
  lineEnded_ = true;
  data_.clear();
  path_ = path;
  if (!ReadFileBytes(path, data_)) return false;
  pos_ = ByteOrderMarkLength(data_);
  return true;
}

void TTextFile::Assign(std::string bytes) {
  data_ = std::move(bytes);
  path_.clear();
  lineNumber_ = 0;
  lineEnded_ = true;
  pos_ = ByteOrderMarkLength(data_);
}

std::string TTextFile::ReadTextLine() {
  size_t next = 0;
  const size_t end = FindLineEnd(data_, pos_, next);
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = next;
  ++lineNumber_;
  // next exceeds end only when a line end was consumed; at the end of the data both equal the
  // size.
  lineEnded_ = next > end;
  return line;
}

void TTextFile::SkipTextLine() { ReadTextLine(); }

bool FindFirstMatch(std::string_view pattern, std::string& path) {
  path.clear();
  const std::string name = ExtractFileName(pattern);
  // A pattern ending in a separator has no name to match, so no folder is read.
  if (name.empty()) return false;
  const auto found = FindFiles(ExtractFilePath(pattern), name, true);
  if (found.empty()) return false;
  path = found.front();
  return true;
}
