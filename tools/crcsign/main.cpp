// crcsign: signs a station's code-list file.  After BUFRCODES.CNF has been
// edited, "crcsign BUFRCODES.CNF" writes BUFRCODES.crc beside it so that
// aerosend accepts the file again; "crcsign --check BUFRCODES.CNF" only says
// whether the present ".crc" matches.  The rule is the program's own
// (model/CodeListChecksum.cpp), so a ".crc" made by any other tool fails.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/CmdLine.h"
#include "model/CodeLists.h"
#include "model/CodePage.h"
#include "model/Error.h"
#include "model/FileUtils.h"

namespace {

const char kUsage[] =
    "usage: crcsign FILE...          write FILE's .crc companion\n"
    "       crcsign --check FILE...  check FILE against its .crc\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (HelpRequested(std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  bool check = false;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
    check = true;
    first = 2;
  }
  if (first >= argc) return Usage();
  int result = 0;
  for (int i = first; i < argc; ++i) {
    // The core holds paths as Windows-1251 text and turns them back into the
    // platform's encoding where it opens a file.
    const std::string file = Utf8ToCp1251(argv[i]);
    const std::string crc = CodeListChecksumFile(file);
    if (!FileExists(file)) {
      std::fprintf(stderr, "crcsign: %s: no such file\n", argv[i]);
      result = 1;
      continue;
    }
    if (check) {
      const bool ok = VerifyCodeListChecksum(file);
      std::printf("%s: %s\n", argv[i], ok ? "OK" : "checksum does not match");
      if (!ok) result = 1;
      continue;
    }
    try {
      WriteCodeListChecksum(file);
      std::printf("%s: wrote %s\n", argv[i], Cp1251ToUtf8(crc).c_str());
    } catch (const EAeroError& e) {
      std::fprintf(stderr, "crcsign: %s\n", e.what());
      result = 1;
    }
  }
  return result;
}
