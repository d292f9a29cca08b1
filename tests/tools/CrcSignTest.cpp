// crcsign run as the station runs it: a real process on real files.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "model/CodeLists.h"
#include "model/UAMessage.h"
#ifdef _WIN32
#include "base/WideText.h"
#endif

namespace {

// The exit code stays −1 when the pipe cannot be opened or, on POSIX, when the process does not
// exit normally.
struct TRun {
  int exitCode = -1;
  std::string output;
};

// Runs crcsign with the arguments (UTF-8, each one quoted) and collects its
// output.
TRun RunCrcSign(const std::vector<std::string>& args) {
  // stderr is redirected into stdout, so usage and error messages are part of output as well.
  TRun run;
#ifdef _WIN32
  // cmd.exe runs the line, in UTF-16: backslashes, double quotes, and one more
  // pair of quotes around all of it, which cmd takes off.
  std::wstring command =
      L"\"\"" + std::filesystem::path(CRCSIGN_EXE).make_preferred().wstring() + L"\"";
  // Each argument is converted from UTF-8 through code page 1251 to UTF-16, so only characters in
  // that code page pass through.
  for (const auto& a : args) command += L" \"" + Cp1251ToWide(Utf8ToCp1251(a)) + L"\"";
  // The outer pair of quotes opened before the program path closes here; cmd.exe removes that pair
  // and keeps the quotes inside.
  command += L" 2>&1\"";
  FILE* pipe = ::_wpopen(command.c_str(), L"rb");
#else
  std::string command = CRCSIGN_EXE;
  // Single quotes keep spaces and Cyrillic bytes literal for the POSIX shell.
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
#endif
  if (!pipe) return run;
  char buf[512];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
#ifdef _WIN32
  // On Windows _pclose returns the exit code directly, with no status decoding.
  run.exitCode = ::_pclose(pipe);
#else
  const int status = ::pclose(pipe);
  // Only a normal exit gives a code; a process ended by a signal is reported as −1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  return run;
}

std::string DemoCodeLists() { return DemoFolder() + "BUFRCODES.CNF"; }

TEST(CrcSign, SignsAFileThatTheProgramThenLoads) {
  TTempDir dir;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(DemoCodeLists(), bytes));
  // The station edits its copy: one more gas.
  const std::string file = dir / "BUFRCODES.CNF";
  WriteTestFile(file, bytes);
  {
    TMyIniFile ini(file);
    // Raising N to 4 and adding section gas3 appends a fourth gas, which the load below must find
    // at index 3.
    ini.WriteString("gas", "N", "4");
    ini.WriteString("gas3", "code", "1");
    ini.WriteString("gas3", "type", "Helium 2");
  }
  // Verification must fail while no .crc file exists beside the .CNF file.
  EXPECT_FALSE(VerifyCodeListChecksum(file));  // no .crc yet

  const TRun sign = RunCrcSign({file});
  EXPECT_EQ(sign.exitCode, 0) << sign.output;
  EXPECT_NE(sign.output.find("BUFRCODES.crc"), std::string::npos) << sign.output;
  EXPECT_TRUE(VerifyCodeListChecksum(file));
  // The .crc file holds exactly one checksum line computed from the file's current bytes, ended
  // with CR LF.
  EXPECT_EQ(ReadTestFile(dir / "BUFRCODES.crc"), CodeListChecksumLine(ReadTestFile(file)) + "\r\n");

  TTestMessage m;
  m.Station.SystemCode = 2;
  // The edited list must load after signing, with the new gas in it.
  ASSERT_TRUE(m.LoadCodeLists(file));
  ASSERT_EQ(m.Codes.Gases.size(), 4u);
  EXPECT_EQ(m.Codes.Gases[3].Name, "Helium 2");

  const TRun check = RunCrcSign({"--check", file});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(CrcSign, CheckReportsAChangedFile) {
  TTempDir dir;
  const std::string file = dir / "codes.cnf";
  WriteTestFile(file, "[BUFR]\r\nCnfVer=1\r\n");
  // Signing codes.cnf writes codes.crc beside it: the extension is replaced, not appended.
  ASSERT_EQ(RunCrcSign({file}).exitCode, 0);
  EXPECT_TRUE(FileExists(dir / "codes.crc"));
  WriteTestFile(file, "[BUFR]\r\nCnfVer=2\r\n");
  const TRun check = RunCrcSign({"--check", file});
  // Exit code 1 means the file was changed after signing; exit code 2 is kept for bad command
  // lines.
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.output.find("does not match"), std::string::npos) << check.output;
}

TEST(CrcSign, SignsAFileInAFolderWithACyrillicName) {
  TTempDir dir;
  const std::string file = dir.Path() + "Коды станции" + PathDelim() + "BUFRCODES.CNF";  // UTF-8
  WriteTestFile(file, "[BUFR]\r\nCnfVer=1\r\n");
  const TRun sign = RunCrcSign({file});
  EXPECT_EQ(sign.exitCode, 0) << sign.output;
  // The library is given the same path in code page 1251.
  EXPECT_TRUE(VerifyCodeListChecksum(Utf8ToCp1251(file)));
  // The console shows the path in its own code page.
#ifdef _WIN32
  EXPECT_NE(sign.output.find(Utf8ToCp1251("Коды станции")), std::string::npos) << sign.output;
#else
  EXPECT_NE(sign.output.find("Коды станции"), std::string::npos) << sign.output;
#endif
  EXPECT_EQ(RunCrcSign({"--check", file}).exitCode, 0);
}

TEST(CrcSign, DemoFileVerifies) {
  const TRun check = RunCrcSign({"--check", DemoCodeLists()});
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(CrcSign, BadCommandLines) {
  TTempDir dir;
  // Missing arguments, and "--check" without a file name, both give exit code 2.
  EXPECT_EQ(RunCrcSign({}).exitCode, 2);
  EXPECT_EQ(RunCrcSign({"--check"}).exitCode, 2);
  const TRun missing = RunCrcSign({dir / "none.cnf"});
  // A file that does not exist gives exit code 1, and no .crc file is left behind.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(FileExists(dir / "none.crc"));
}

}  // namespace
