#pragma once
// The file-system path of a Windows-1251 path, for opening files through the
// standard library: UTF-16 on Windows, UTF-8 bytes elsewhere, whatever the
// process's locale says.  And back, for names found in a folder.
#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path FsPath(std::string_view path);
std::string FromFsPath(const std::filesystem::path& path);
