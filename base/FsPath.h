#pragma once
// The file-system path of a Windows-1251 path, for opening files through the
// standard library: UTF-16 on Windows, UTF-8 bytes elsewhere, whatever the
// process's locale says.  And back, for names found in a folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

std::filesystem::path FsPath(std::string_view path);
std::string FromFsPath(const std::filesystem::path& path);

// Moves `from` over `to`, replacing a file there; ec tells why it failed.
void ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& ec);
