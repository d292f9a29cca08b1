/*
 * Keeps the log's path in one process-wide state and appends each line by opening, writing and
 * closing the file. OpenLogFile must succeed, which writes the start line, before WriteLogLine
 * writes anything. After CloseLog or a failed open, lines are dropped.
 */
#include "base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/FsPath.h"

namespace {

struct TLogState {
  bool open = false;
  std::string path;
};

TLogState& State() {
  static TLogState state;
  return state;
}

bool AppendLine(const std::string& path, std::string_view text) {
  // Binary mode keeps the explicit CR LF from being translated, and the stream closes as it leaves
  // scope.
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.write("\r\n", 2);
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

std::string LogStartLine(TDateTime localNow) {
  char mantissa[64];
  // %.14E gives d.ddddddddddddddE+xx; the log wants four exponent digits.
  std::snprintf(mantissa, sizeof mantissa, "%.14E", localNow);
  std::string s(mantissa);
  const size_t e = s.find('E');
  const char expSign = s[e + 1];
  const int exponent = std::abs(std::atoi(s.c_str() + e + 2));
  char expDigits[16];
  std::snprintf(expDigits, sizeof expDigits, "%04d", exponent);
  std::string digits = s.substr(0, e);
  if (digits[0] == '-') digits.erase(0, 1);
  // For 45000.5, %.14E gives 4.50005000000000E+04, the exponent becomes 0004, and the result is "
  // 4.50005000000000E+0004".
  return std::string(1, localNow < 0 ? '-' : ' ') + digits + "E" + expSign + expDigits;
}

bool OpenLogFile(std::string_view path) {
  TLogState& st = State();
  // Clearing first means a failed open leaves the log closed, not still writing to an earlier
  // file.
  st.open = false;
  st.path.clear();
  if (path.empty()) return false;
  if (!AppendLine(std::string(path), LogStartLine(NowLocal()))) return false;
  st.path = std::string(path);
  st.open = true;
  return true;
}

void WriteLogLine(std::string_view text) {
  const TLogState& st = State();
  if (st.open) AppendLine(st.path, text);
}

bool LogIsOpen() { return State().open; }

void CloseLog() {
  State().open = false;
  State().path.clear();
}

void LogFatalStop(std::string_view message) {
  WriteLogLine(txt("Аварийная остановка :") + std::string(message));
}
