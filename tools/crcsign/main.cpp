// crcsign: signs a station's code-list file.  After BUFRCODES.CNF has been
// edited, "crcsign BUFRCODES.CNF" writes BUFRCODES.crc beside it so that
// aerosend accepts the file again; "crcsign --check BUFRCODES.CNF" only says
// whether the present ".crc" matches.  The rule is the program's own
// (model/CodeListChecksum.cpp), so a ".crc" made by any other tool fails.
#include <cstdio>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/Console.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ProgramVersion.h"
#include "model/CodeLists.h"

namespace {

const char kUsage[] =
    "usage: crcsign FILE...          write FILE's .crc companion\n"
    "       crcsign --check FILE...  check FILE against its .crc\n"
    "  A station's code-list file (BUFRCODES.CNF) is accepted only with a\n"
    "  matching .crc beside it; sign the file again after editing it.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareConsole();
  const std::string codeset = ConsoleCodeset();
  const std::vector<std::string> args = ConsoleArgumentsCp1251(argc, argv);
  // A path or message back as the console shows it.
  auto shownText = [&codeset](const std::string& cp1251) {
    return Cp1251ToConsole(cp1251, codeset);
  };
  if (HelpRequested(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (VersionRequested(args)) {
    std::fputs(VersionText("crcsign").c_str(), stdout);
    return 0;
  }
  bool check = false;
  size_t first = 0;
  if (!args.empty() && args[0] == "--check") {
    check = true;
    first = 1;
  }
  if (first >= args.size()) return Usage();
  int result = 0;
  for (size_t i = first; i < args.size(); ++i) {
    // The core holds paths as Windows-1251 text and turns them back into the
    // platform's encoding where it opens a file.
    const std::string& file = args[i];
    const std::string shown = shownText(file);
    const std::string crc = CodeListChecksumFile(file);
    if (!FileExists(file)) {
      std::fprintf(stderr, "crcsign: %s: no such file\n", shown.c_str());
      result = 1;
      continue;
    }
    if (check) {
      const bool ok = VerifyCodeListChecksum(file);
      std::printf("%s: %s\n", shown.c_str(), ok ? "OK" : "checksum does not match");
      if (!ok) result = 1;
      continue;
    }
    try {
      WriteCodeListChecksum(file);
      std::printf("%s: wrote %s\n", shown.c_str(), shownText(crc).c_str());
    } catch (const EAeroError& e) {
      std::fprintf(stderr, "crcsign: %s\n", shownText(e.what()).c_str());
      result = 1;
    }
  }
  return result;
}
