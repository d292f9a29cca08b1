#pragma once
// Shared by the bulletin tests: an ascent message whose product files are
// given paths, DIRO.CNF written from lines, and CP1251 literals.
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/FsPath.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "bulletins/DiroSettings.h"
#include "delivery/Diro.h"
#include "model/UAMessage.h"

namespace bt {

// The bulletin tests' message: systems 0 to 8, the demo station's index
// and CCCC, no source file.
struct TFileMessage : TTestMessage {
  TFileMessage() : TTestMessage(0x01FF) {
    Opening = TOpening::Refused;
    LoadResult = false;
    Station.StationInd = 27612;
    Station.StationIndText = "27612";
    Bufr.CCCC = "RUMS";
  }
};

// UTF-8 source text -> the program's Windows-1251.
inline std::string W(const std::string& utf8) { return Utf8ToCp1251(utf8); }

// Settings read from a DIRO.CNF made of the given lines (UTF-8, CR LF ends).
inline tDiroSettings SettingsFrom(const TTempDir& dir, const std::vector<std::string>& lines,
                                  TUAMessage& message, TScriptedPrompt& prompt) {
  std::string bytes;
  for (const auto& l : lines) bytes += W(l) + "\r\n";
  const std::string path = dir / "DIRO.CNF";
  WriteTestFile(path, bytes);
  tDiroSettings s;
  ReadBulletinSettings(TMyIniFile(path), message, prompt, s);
  return s;
}

#ifdef _WIN32
// Creates a file at path and keeps it open without sharing until the test
// program ends: it exists and is no folder, but opening it fails.
inline void MakeUnreadableFile(const std::string& path) {
  const std::filesystem::path p = FsPath(path);
  std::filesystem::create_directories(p.parent_path());
  const HANDLE h = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
}
#else
// Puts a local socket at path: it exists and is no folder, but opening it
// for reading fails, also for root (the tests may run as root, where file
// permissions do not stop a read).
inline void MakeUnreadableFile(const std::string& path) {
  const std::filesystem::path p(NativePath(path));
  std::filesystem::create_directories(p.parent_path());
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(p.parent_path());  // bind takes short names only
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, p.filename().c_str(), sizeof addr.sun_path - 1);
  const int rc = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::close(fd);
  std::filesystem::current_path(back);
  ASSERT_EQ(rc, 0) << path;
}
#endif

// The texts the operator was shown or asked, as UTF-8.
inline std::vector<std::string> Messages(const TScriptedPrompt& prompt) {
  std::vector<std::string> out;
  for (const auto& q : prompt.Asked()) out.push_back(Cp1251ToUtf8(q.Text()));
  return out;
}

}  // namespace bt
