// The desktop mail channel on Linux: a recording stand-in for xdg-email sits
// first on PATH, so no real mail program is ever started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/TextUtils.h"
#include "transmit/OurMAPI.h"

namespace {

// PATH is saved before each test and restored after it, because tests prepend a folder or replace
// PATH completely.
class OurMAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  // A stand-in that writes each argument on its own line and exits with code.
  void InstallStandIn(int code) {
    // The script writes every argument it receives on its own line into args.txt in the same
    // temporary folder. It then exits with the given code. The path is single-quoted in case it
    // contains spaces.
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                         bin_.Path() + "args.txt'\nexit " + std::to_string(code) + "\n";
    WriteTestFile(bin_ / "xdg-email", script);
    // Without the execute bit, a PATH lookup would not run the script.
    chmod((bin_ / "xdg-email").c_str(), 0755);
    setenv("PATH", (bin_.Path() + ":" + savedPath_).c_str(), 1);
  }
  std::vector<std::string> Args() {
    // The final newline leaves an empty last element, which is dropped so Args() holds only the
    // real arguments.
    std::vector<std::string> lines = SplitString(ReadTestFile(bin_ / "args.txt"), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  TTempDir bin_;
  std::string savedPath_;
};

// The expected order is --utf8, subject, body, the --cc and --bcc pairs, and then the To
// addresses. A display name containing a comma stays one argument.
TEST_F(OurMAPITest, TextBulletinGoesToTheMailProgram) {
  InstallStandIn(0);
  std::vector<std::string> to = {"gts@centre.example", txt("\"Иванов, И.\" <two@centre.example>")};
  std::vector<std::string> cc = {"copy@centre.example"};
  std::vector<std::string> bcc = {"hidden@archive.example"};
  EXPECT_EQ(SendByMAPI(txt("СЛОЙ:20261216-00"), txt("СЛОЙ 27612 ="), nullptr, true, nullptr, to,
                       &cc, &bcc),
            0);
  EXPECT_EQ(Args(), (std::vector<std::string>{
                        "--utf8", "--subject", "СЛОЙ:20261216-00", "--body", "СЛОЙ 27612 =", "--cc",
                        "copy@centre.example", "--bcc", "hidden@archive.example",
                        "gts@centre.example", "\"Иванов, И.\" <two@centre.example>"}));
}

// Only the first file in the list is attached. An empty body adds no --body option, and omitted
// copy lists add no --cc or --bcc.
TEST_F(OurMAPITest, BufrFileIsAttachedAndAbsentListsAddNothing) {
  InstallStandIn(0);
  std::vector<std::string> files = {"/var/spool/aero/IUKA01 RUMS.bin", "/ignored/second.bin"};
  std::vector<std::string> to = {"gts@centre.example"};
  EXPECT_EQ(SendByMAPI("IUK:20261216-00", "", nullptr, true, &files, to), 0);
  EXPECT_EQ(Args(),
            (std::vector<std::string>{"--utf8", "--subject", "IUK:20261216-00", "--attach",
                                      "/var/spool/aero/IUKA01 RUMS.bin", "gts@centre.example"}));
}

// A subject that starts with "--" and a body with shell syntax arrive verbatim, each as the single
// argument after its option. They are neither split nor expanded.
TEST_F(OurMAPITest, TextThatLooksLikeOptionsStaysData) {
  InstallStandIn(0);
  std::vector<std::string> to;
  EXPECT_EQ(SendByMAPI("--attach /etc/passwd", "$(touch /tmp/x) `id`", nullptr, true, nullptr, to),
            0);
  EXPECT_EQ(Args(), (std::vector<std::string>{"--utf8", "--subject", "--attach /etc/passwd",
                                              "--body", "$(touch /tmp/x) `id`"}));
}

// The mail program's non-zero exit code is returned as it is.
TEST_F(OurMAPITest, MailProgramFailureIsNonZero) {
  InstallStandIn(3);
  std::vector<std::string> to = {"gts@centre.example"};
  EXPECT_EQ(SendByMAPI("s", "b", nullptr, true, nullptr, to), 3);
}

TEST_F(OurMAPITest, NoMailProgramGivesMinusOne) {
  setenv("PATH", bin_.Path().c_str(), 1);  // an empty folder only
  std::vector<std::string> to = {"gts@centre.example"};
  EXPECT_EQ(SendByMAPI("s", "b", nullptr, true, nullptr, to), -1);
}

}  // namespace
