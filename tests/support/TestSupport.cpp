/*
 * Gives the tests a private temporary folder that removes itself, converts between UTF-8 path text
 * and filesystem paths, and provides whole-file read and write helpers. The line-end helpers
 * rebuild text with each kLineEndVariants entry, and RewriteTextFiles applies one variant to a
 * whole folder tree by reading, converting and writing back each non-binary file. All paths pass
 * through TestPath, so non-ASCII names work on every platform.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

TTempDir::TTempDir() {
  // A new name the folder creation itself claims, so two test programs
  // running side by side never share one.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path base = fs::temp_directory_path();
  // create_directory returns false when the name already exists, so a collision simply tries
  // another name; after 100 failures the constructor throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = base / ("aerotest_" + std::to_string(random() % 1000000000000ULL));
    std::error_code ec;
    if (fs::create_directory(folder, ec)) {
      fs::permissions(folder, fs::perms::owner_all, ec);  // private, as mkdtemp's
      // The trailing separator lets operator/ append a file name directly.
      path_ = TestPathText(folder) + static_cast<char>(fs::path::preferred_separator);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(TestPath(path_), ec);
}

fs::path TestPath(std::string_view utf8) {
  // The bytes are taken as UTF-8 code units whatever the platform's narrow encoding.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TestPathText(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

void WriteTestFile(const std::string& path, std::string_view bytes) {
  // This call throws on failure, whereas a failed write below only fails the test, and ASSERT_TRUE
  // then returns from this function.
  fs::create_directories(TestPath(path).parent_path());
  std::ofstream out(TestPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadTestFile(const std::string& path) {
  std::ifstream in(TestPath(path), std::ios::binary);
  // The "<missing>" sentinel lets a comparison report an absent file instead of matching an empty
  // one.
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TestDataPath(std::string_view name) {
  return std::string(AERO_TEST_DATA) + "/" + std::string(name);
}

std::string DemoFolder() { return std::string(AERO_DEMO_DIR) + "/"; }

const tLineEndVariant kLineEndVariants[8] = {
    {"LF", "\n", false},
    {"CRLF", "\r\n", false},
    {"CRCRLF", "\r\r\n", false},
    {"CR", "\r", false},
    {"BOM_LF", "\n", true},
    {"BOM_CRLF", "\r\n", true},
    {"BOM_CRCRLF", "\r\r\n", true},
    {"BOM_CR", "\r", true},
};

std::string WithLineEnds(std::string_view text, const tLineEndVariant& variant) {
  std::string out = variant.Bom ? "\xEF\xBB\xBF" : "";
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t lf = text.find('\n', pos);
    std::string_view line = text.substr(pos, lf == std::string_view::npos ? text.npos : lf - pos);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out += line;
    // Text ending in LF stops here with pos at its end, so no empty extra line is made: "x\ny\n"
    // in CRLF gives "x\r\ny\r\n".
    if (lf == std::string_view::npos) break;
    out += variant.Eol;
    pos = lf + 1;
  }
  return out;
}

void RewriteTextFiles(const std::string& folder, const tLineEndVariant& variant,
                      std::initializer_list<std::string_view> binaryExtensions) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(TestPath(folder))) {
    if (!e.is_regular_file()) continue;
    const std::string ext = TestPathText(e.path().extension());
    bool binary = false;
    for (std::string_view b : binaryExtensions) binary = binary || ext == b;
    if (!binary) files.push_back(TestPathText(e.path()));
  }
  // Collecting the names first avoids rewriting files while the directory iterator is still
  // walking the tree.
  for (const std::string& f : files) WriteTestFile(f, WithLineEnds(ReadTestFile(f), variant));
}
