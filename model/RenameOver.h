#pragma once
// Renaming a file over an existing one.  POSIX rename replaces the target in
// one step; on Windows a plain rename (and the C library's) refuses an
// existing target, so the Windows half asks for the replacement explicitly.
#include <filesystem>

// Renames from to to, replacing a file that has the name to; false on failure
// (from is then left as it was).
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
