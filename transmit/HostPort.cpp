/*
 * Parses a server setting into a host and an optional port.
 */
#include "transmit/HostPort.h"

#include "base/TextUtils.h"

bool SplitHostPort(std::string_view text, std::string& host, int& port) {
  // port is reset first, so every return, including false, leaves it at 0 unless a valid port was
  // read.
  port = 0;
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    host = Trim(text);
    return true;
  }
  host = Trim(text.substr(0, colon));
  std::string portText = Trim(text.substr(colon + 1));
  if (portText.empty()) return true;
  int value = 0;
  // The digit check rejects signs and inner blanks, such as "+21" or "2 1", before ParseInteger
  // runs.
  if (portText.find_first_not_of("0123456789") != std::string::npos ||
      !ParseInteger(portText, value) || value < 1 || value > 65535)
    return false;
  port = value;
  return true;
}
