/*
 * Checks two parsing helpers: SplitHostPort, which splits an optional port from a host and trims
 * spaces, and SplitAddressList with AddressPart, which break a recipient list at commas outside
 * quotes and take the address out of angle brackets.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "transmit/HostPort.h"
#include "transmit/SMTPTask.h"

namespace {

// A missing or blank port parses as 0. A non-numeric, zero, negative or too large port fails, yet
// the host is still filled in.
TEST(HostPort, Cases) {
  struct {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {{"mail.example.org", true, "mail.example.org", 0},
               {"mail.example.org:2525", true, "mail.example.org", 2525},
               {" mail.example.org : 2525 ", true, "mail.example.org", 2525},
               {"mail.example.org:", true, "mail.example.org", 0},
               {"mail.example.org: ", true, "mail.example.org", 0},
               {"mail.example.org:smtp", false, "mail.example.org", 0},
               {"mail.example.org:70000", false, "mail.example.org", 0},
               {"mail.example.org:0", false, "mail.example.org", 0},
               {"mail.example.org:-25", false, "mail.example.org", 0}};
  for (const auto& c : cases) {
    std::string host;
    // Starting at -1 shows that the success cases really write 0.
    int port = -1;
    EXPECT_EQ(SplitHostPort(c.text, host, port), c.ok) << c.text;
    EXPECT_EQ(host, c.host) << c.text;
    if (c.ok) {
      EXPECT_EQ(port, c.port) << c.text;
    }
  }
}

TEST(AddressList, QuotedCommaDoesNotSplit) {
  std::vector<std::string> entries =
      SplitAddressList("one@centre.example, \"Ivanov, I.I.\" <two@centre.example> ,three@x");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], "one@centre.example");
  EXPECT_EQ(entries[1], "\"Ivanov, I.I.\" <two@centre.example>");
  EXPECT_EQ(AddressPart(entries[1]), "two@centre.example");
  EXPECT_EQ(AddressPart(" plain@x "), "plain@x");
  EXPECT_EQ(AddressPart("Name < spaced@x >"), "spaced@x");
  // Empty input, and an empty slot between two commas, each give an empty entry rather than being
  // dropped.
  EXPECT_EQ(SplitAddressList("").size(), 1u);
  EXPECT_EQ(SplitAddressList("a@x,,b@x")[1], "");
}

}  // namespace
