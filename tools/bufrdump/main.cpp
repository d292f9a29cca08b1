// bufrdump FILE...: prints each BUFR file of ours section by section.
#include <cstdio>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/ProgramVersion.h"
#include "tools/bufrdump/BUFRDump.h"

namespace {
const char kUsage[] =
    "usage: bufrdump FILE...\n"
    "  Prints each BUFR file of ours section by section.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (HelpRequested(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (VersionRequested(args)) {
    std::fputs(VersionText("bufrdump").c_str(), stdout);
    return 0;
  }
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int rc = 0;
  for (int i = 1; i < argc; ++i) {
    std::string bytes;
    // The file system speaks UTF-8 here; our paths are Windows-1251 text.
    if (!ReadFileBytes(Utf8ToCp1251(argv[i]), bytes)) {
      std::fprintf(stderr, "bufrdump: cannot read %s\n", argv[i]);
      rc = 1;
      continue;
    }
    std::printf("== %s (%zu bytes)\n%s", argv[i], bytes.size(), DumpBUFR(bytes).c_str());
  }
  return rc;
}
