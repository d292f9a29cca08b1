// A settings file is written whole into a new file that is then renamed over
// the old one.  Another program may be reading the old one just then (the
// desktop program and aerosend-cli share ASCVAR.CNF and the send records):
// the reader delays the write at most, it never makes it fail, and it reads
// the old bytes whole.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "TestSupport.h"
#include "base/FileUtils.h"

namespace {

TEST(FileReplace, AReaderHoldingTheFileOpenDoesNotMakeTheWriteFail) {
  TTempDir dir;
  const std::string file = dir / "ASCVAR.CNF";
  WriteFileAtomic(file, "old");
  // Opened by the C++ library as any program may open it: on Windows without
  // sharing its deletion, so that it cannot be replaced while open.
  std::ifstream reader(TestPath(file), std::ios::binary);
  ASSERT_TRUE(reader);
  std::string seen;
  std::thread lateReader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    seen.assign(std::istreambuf_iterator<char>(reader), {});
    reader.close();
  });
  EXPECT_NO_THROW(WriteFileAtomic(file, "new"));
  lateReader.join();
  EXPECT_EQ(seen, "old");
  std::string now;
  EXPECT_TRUE(ReadFileBytes(file, now));
  EXPECT_EQ(now, "new");
}

}  // namespace
