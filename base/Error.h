#pragma once
// The program's errors.  The message is the operator's text, Windows-1251 as
// every text of the system; the user interface converts it when it shows it.
// An error about a file also carries the file and where in it the fault lies
// (a line of a text file, a record of a binary one, a key of a settings
// file), which the log writes after the operator's text.
#include <stdexcept>
#include <string>

class EAeroError : public std::runtime_error {
 public:
  explicit EAeroError(const std::string& message) : std::runtime_error(Printable(message)) {}

  // The file the fault is in; empty for a fault that is not a file's.
  const std::string& File() const { return file_; }
  // Where in the file: "строка 12", "запись 3", "[Station] Lat"; empty when
  // the fault is the file's as a whole.
  const std::string& Place() const { return place_; }
  // The same fault told with another text (a reader's prefix added, say):
  // the file and place stay.
  EAeroError Retold(const std::string& message) const { return {message, file_, place_}; }

 protected:
  EAeroError(const std::string& message, std::string file, std::string place)
      : std::runtime_error(Printable(message)), file_(std::move(file)), place_(std::move(place)) {}

 private:
  // what() is read up to the first NUL: one inside a value the message
  // quotes (a damaged settings file) would cut off the cause after it.
  static std::string Printable(std::string text) {
    for (size_t i = text.find('\0'); i != std::string::npos; i = text.find('\0', i + 2))
      text.replace(i, 1, "\\0");
    return text;
  }

  std::string file_, place_;
};

// A file that cannot be opened or read as a whole.
class EFileUnreadable : public EAeroError {
 public:
  EFileUnreadable(const std::string& message, const std::string& file)
      : EAeroError(message, file, {}) {}
};

// A file's content that cannot be taken, at a line of a text file or a
// record of a binary one (both counted from 1).
class EFileContent : public EAeroError {
 public:
  enum class TUnit { Line, Record };
  EFileContent(const std::string& message, const std::string& file, long long at,
               TUnit unit = TUnit::Line);
};

// A setting's value that the program cannot work with.
class ESettingValue : public EAeroError {
 public:
  ESettingValue(const std::string& message, const std::string& file, const std::string& section,
                const std::string& key);
};

// A product refused before it is made or handed on.
class EProductRefused : public EAeroError {
 public:
  EProductRefused(const std::string& message, const std::string& product)
      : EAeroError(message, {}, product) {}
};

// The text the log writes of an error: the operator's text, then the file
// and the place in it where the error names them.
std::string ErrorLogText(const std::exception& error);
