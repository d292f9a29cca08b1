#pragma once
// The one error class of the program.  The message is Windows-1251 text, as
// every text of the system; the user interface converts it when it shows it.
#include <stdexcept>
#include <string>

class EAeroError : public std::runtime_error {
 public:
  explicit EAeroError(const std::string& message) : std::runtime_error(Printable(message)) {}

 private:
  // what() is read up to the first NUL: one inside a value the message
  // quotes (a damaged settings file) would cut off the cause after it.
  static std::string Printable(std::string text) {
    for (size_t i = text.find('\0'); i != std::string::npos; i = text.find('\0', i + 2))
      text.replace(i, 1, "\\0");
    return text;
  }
};
