#pragma once
// File and folder utilities.  Paths are held as Windows-1251 text with either
// separator (settings write backslashes); NativePath() turns one into the
// platform's own form right where a file is opened.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

// The platform path for a Windows-1251 path: UTF-8, separators made native.
std::string NativePath(std::string_view path);
// A path as the operator reads it in a message: the platform's separators,
// still Windows-1251 text.
std::string DisplayPath(std::string_view path);
// The separator the program builds paths with.
char PathDelim();
// This process's number, which makes temporary file names unique.
int CurrentProcessId();
// path with one separator appended unless it already ends in one (or is empty).
std::string IncludeTrailingDelim(std::string_view path);
// Folder part of a path up to and including its last separator ("" if none).
std::string ExtractFilePath(std::string_view path);
// File name after the last separator or colon.
std::string ExtractFileName(std::string_view path);
// Extension of the file name from its last "." on ("" if none).
std::string ExtractFileExt(std::string_view path);
// path with its extension replaced by ext (which includes the point).
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// File name after the last backslash, slash or colon without the part from its
// last "." on: C:\a\b.c.info -> b.c.
std::string NameWithoutExt(std::string_view path);

bool FolderExists(std::string_view path);
// Whether the path starts at a root: "/", "\\" or a drive letter.
bool IsAbsolutePath(std::string_view path);
// Whether two paths name one existing folder (links and a trailing separator
// do not matter); false when either does not exist.
bool SameFolder(std::string_view a, std::string_view b);
bool FileExists(std::string_view path);
// Creates the folder and every missing parent, parents first.  Failures are
// not reported: the caller finds out when it writes.
void ForceFolders(std::string_view path);
// The same, but every folder it makes is open to its owner alone (0700), as
// the user's state and data folders are; folders that exist keep their mode.
void ForcePrivateFolders(std::string_view path);
// Copies all bytes of source to target (created or truncated); raises
// EAeroError on any failure.
bool CopyFileTo(std::string_view source, std::string_view target);
// Size in bytes of the first entry matching the path or pattern (* and ?
// allowed in the name part); -1 when nothing matches.
long long FileSizeOf(std::string_view pathOrPattern);
// Full paths of the entries in a folder whose names match the pattern
// (letter case ignored, as on the stations' file systems), sorted by name.
std::vector<std::string> FindFiles(std::string_view folder, std::string_view pattern,
                                   bool foldersToo = false);
// The first entry (files and folders, names compared without letter case,
// in name order) matching the wildcard pattern: path := the folder part of
// the pattern + the entry's name.  False and an empty path when none.
bool FindFirstMatch(std::string_view pattern, std::string& path);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(std::string_view path, std::string& bytes);
// Writes a file through a temporary name in the same folder and a rename, so
// that an interrupted write never leaves a half-written file.  Raises
// EAeroError with the given message (or a default naming the file) on failure.
void WriteFileAtomic(std::string_view path, std::string_view bytes);
bool DeleteFileAt(std::string_view path);
bool RenameFileTo(std::string_view from, std::string_view to);

// The one rule by which every text file of the program is split into lines.
// A line ends at LF, at CR LF, at CR CR LF (any run of CRs before an LF
// counts as one line end, as WMO texts write it) and at a CR alone, so files
// from Windows, Unix and old Mac editors read alike.  A last line without a
// line end is a line too.  Answers where the text of the line that starts at
// pos ends; next is where the following line starts (text.size() at the end).
size_t FindLineEnd(std::string_view text, size_t pos, size_t& next);
// Length of a UTF-8 byte-order mark at the start of the text (0 or 3).  No
// Windows-1251 text begins with those three bytes ("п»ї"), so every reader
// skips one where an editor has put it.
size_t ByteOrderMarkLength(std::string_view text);

// Size, modification time and identity of a file, to tell whether it may
// have changed since it was read without reading it again.
struct TFileStamp {
  long long Size = -1;
  long long ModifiedNs = 0;  // modification time, ns since the file clock's epoch
  long long ChangedNs = 0;   // status change time where the platform has one
  unsigned long long Device = 0, Inode = 0;
  bool operator==(const TFileStamp&) const = default;
};
// False when the file cannot be looked at.
bool ReadFileStamp(std::string_view path, TFileStamp& stamp);
// The file clock's time now, on the scale of TFileStamp::ModifiedNs.
long long FileClockNowNs();
// When the file was last written, UTC; nullopt when it cannot be looked at.
std::optional<TDateTime> FileModifiedTime(std::string_view path);

// A text file read line by line (FindLineEnd); a byte-order mark before the
// first line is skipped.  The file is read once, shared with other programs
// that may still be writing it.
class TTextFile {
 public:
  TTextFile() = default;
  // Opens the file; false when it cannot be read.
  bool Open(std::string_view path);
  // Takes the bytes directly (for text already in memory).
  void Assign(std::string bytes);
  bool Eof() const { return pos_ >= data_.size(); }
  std::string ReadTextLine();
  void SkipTextLine();
  // The path given to Open ("" for assigned text).
  const std::string& Path() const { return path_; }
  // How many lines have been read or skipped: the number of the last one.
  int LineNumber() const { return lineNumber_; }
  // False when the last line read ran to the end of the file without a line
  // end: a file still being written, or a copy cut short, ends that way.
  bool LineEnded() const { return lineEnded_; }

 private:
  std::string data_;
  std::string path_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
  bool lineEnded_ = true;
};
