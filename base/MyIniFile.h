#pragma once
// The typed settings reader through which every settings file is read and
// written.  Every call goes to the file, so a value written is seen by the
// next read, also through another object or program on the same file (the
// parse of an unchanged file is reused).  Lines end as FindLineEnd says; a
// byte-order mark is skipped; a file in UTF-8, or in UTF-16 with its
// byte-order mark, is read as such and its names and values come back in
// Windows-1251 like those of any other file (a write keeps its encoding).
// A file larger than kMaxFileSize is refused: every read and write of it
// raises EAeroError naming it.
// A typed read looks at a value only when the section lists at least one key
// and the key is among them; otherwise the caller's default comes back.
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

class TMyIniFile {
 public:
  explicit TMyIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  double ReadFloat(std::string_view section, std::string_view key, double def) const;
  TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime def) const;
  TDateTime ReadTime(std::string_view section, std::string_view key, TDateTime def) const;
  TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime def) const;

  // Writes raise EAeroError "Unable to write to <file>" when refused.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteDate(std::string_view section, std::string_view key, TDateTime value);
  void WriteTime(std::string_view section, std::string_view key, TDateTime value);
  void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // Key names of the section in file order (list cleared first).
  void ReadSection(std::string_view section, std::vector<std::string>& names) const;
  // Section names in file order.
  void ReadSections(std::vector<std::string>& names) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The name of the first section header that stands in the file a second
  // time (letter case ignored); false when every section stands once.
  bool FindRepeatedSection(std::string& name) const;

  // Longest value a read returns; longer values are cut.
  static constexpr size_t kMaxValueLength = 2047;
  // Size of the buffer the key names of a section are listed in.
  static constexpr size_t kKeyListBuffer = 16384;
  // Largest settings file read; the stations' largest are some ten kilobytes.
  static constexpr long long kMaxFileSize = 16LL * 1024 * 1024;

 private:
  // The text value when the section exists and lists the key.
  bool FindValue(std::string_view section, std::string_view key, std::string& value) const;
  std::string fileName_;
};
