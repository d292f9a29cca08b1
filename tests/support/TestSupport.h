#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Error.h"

// The paths of the tests are UTF-8 text (source literals, NativePath); this
// is their file-system path whatever the platform's encoding, and back.
std::filesystem::path TestPath(std::string_view utf8);
std::string TestPathText(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with the object.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  // The folder (UTF-8), ending with the platform's separator.
  const std::string& Path() const { return path_; }
  // Path of a file inside the folder.
  std::string operator/(std::string_view name) const { return path_ + std::string(name); }

 private:
  std::string path_;
};

// Writes bytes to a file (creating parents); the test fails on error.
void WriteTestFile(const std::string& path, std::string_view bytes);
// The whole file, or "<missing>" when it cannot be read.
std::string ReadTestFile(const std::string& path);
// A file of the test data folder.
std::string TestDataPath(std::string_view name);
// The demo station's settings folder (ending with "/").
std::string DemoFolder();

// How a text file may end its lines and whether an editor put a UTF-8
// byte-order mark before it: the variants every reader must read alike.
struct tLineEndVariant {
  const char* Name;
  const char* Eol;  // LF, CR LF, CR CR LF or CR
  bool Bom;
};
extern const tLineEndVariant kLineEndVariants[8];  // LF first: the reference
// The text with every line end (LF after any CRs) replaced by the variant's,
// the mark put before it; a last line without an end stays so.
std::string WithLineEnds(std::string_view text, const tLineEndVariant& variant);
// Rewrites every file under folder (recursively) whose extension is not one
// of binaryExtensions (each with its point) in the variant.
void RewriteTextFiles(const std::string& folder, const tLineEndVariant& variant,
                      std::initializer_list<std::string_view> binaryExtensions = {});

// The message of the EAeroError the call raises; "" when it raises none.
template <class F>
std::string ErrorText(F&& call) {
  try {
    call();
  } catch (const EAeroError& e) {
    return e.what();
  }
  return {};
}
