// bufrdump FILE...: prints each BUFR file of ours section by section.
#include <cstdio>
#include <string>

#include "model/CodePage.h"
#include "model/FileUtils.h"
#include "tools/bufrdump/BUFRDump.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bufrdump FILE...\n");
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
