// The advisory lock two front ends take around a read-modify-write of a file
// they share: a second taker waits for the first and, past its bounded wait,
// is refused with a message that names the file.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileLock.h"
#include "base/FileUtils.h"

namespace {

using namespace std::chrono_literals;

TEST(FileLock, ASecondTakerWaitsBoundedAndIsRefusedByName) {
  TTempDir dir;
  const std::string file = dir / "ASCVAR.CNF";
  {
    const TFileLock first(file);
    EXPECT_TRUE(FileExists(file + ".lock"));
    try {
      const TFileLock second(file, 50ms);
      ADD_FAILURE() << "the lock was had twice";
    } catch (const EAeroError& e) {
      EXPECT_EQ(Cp1251ToUtf8(e.what()),
                "Файл " + DisplayPath(file) +
                    " занят другой программой (aerosend или aerosend-cli): блокировка " +
                    DisplayPath(file + ".lock") + " не получена за 50 мс");
    }
  }
  // Released with its holder.
  EXPECT_NO_THROW(TFileLock(file, 0ms));
}

TEST(FileLock, ATakerGetsTheLockOnceTheHolderLetsGo) {
  TTempDir dir;
  const std::string file = dir / "24051512.GTS";
  auto first = std::make_unique<TFileLock>(file);
  std::thread holder([&] {
    std::this_thread::sleep_for(100ms);
    first.reset();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NO_THROW(TFileLock(file, 10s));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 90ms);
  holder.join();
}

TEST(FileLock, AFolderThatCannotHoldTheCompanionIsNamed) {
  TTempDir dir;
  const std::string file = dir / "missing/ASCVAR.CNF";
  try {
    const TFileLock lock(file);
    ADD_FAILURE() << "locked in a missing folder";
  } catch (const EAeroError& e) {
    EXPECT_NE(Cp1251ToUtf8(e.what()).find(DisplayPath(file + ".lock")), std::string::npos)
        << e.what();
  }
}

}  // namespace
