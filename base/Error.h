#pragma once
// The one error class of the program.  The message is Windows-1251 text, as
// every text of the system; the user interface converts it when it shows it.
#include <stdexcept>
#include <string>

class EAeroError : public std::runtime_error {
 public:
  explicit EAeroError(const std::string& message) : std::runtime_error(message) {}
};
