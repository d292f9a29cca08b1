#pragma once
// The optional start-up log: a Windows-1251 text file, CR LF line ends,
// opened and closed for every line so that nothing is lost when the program
// stops abruptly.
#include <string>
#include <string_view>

#include "base/DateTime.h"

// Opens (appends to or creates) the log, writes the start line and remembers
// the path.  False on any input/output error; the log then stays closed.
bool OpenLogFile(std::string_view path);
// Appends text + CR LF when the log is open; errors lose the line silently.
void WriteLogLine(std::string_view text);
bool LogIsOpen();
// Forgets the log (the program's end, and tests).
void CloseLog();
// The start line for a local time: a blank or minus, one digit, a point,
// 14 digits, "E", the exponent's sign and four digits (23 characters).
std::string LogStartLine(TDateTime localNow);
// The log half of the fatal stop: "Аварийная остановка :" + message.
void LogFatalStop(std::string_view message);
