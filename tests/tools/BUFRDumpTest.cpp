/*
 * Encodes full test messages to BUFR and checks the text that DumpBUFR makes of them: the envelope
 * bytes, the descriptors, the metadata values, one line per level, the data bit count and section
 * 5. The second test cuts a message in half and feeds non-BUFR text to check how the dump reports
 * damaged input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestMessage.h"
#include "TestProfile.h"
#include "bufr/BUFRMessage.h"
#include "bufr/TempDataSection.h"
#include "tools/bufrdump/BUFRDump.h"

namespace {

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  // Searching again from p + 1 means overlapping matches are counted as well.
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST(BUFRDump, ListsEnvelopeSectionsAndEveryLevel) {
  auto msg = std::make_unique<TTestMessage>();
  SetUpStation(*msg);
  SetFullMeta(*msg);
  msg->Codes.ExtMeta = emSequenceWithGround;
  msg->Product.PartI = false;
  msg->Bufr.WMOMssgFmt = true;
  SetLevels(*msg, BuildProfile(12, 3));
  // A temperature rejection on one level must still leave that level in the dump's level count.
  msg->Profile.Levels[4].RejFlags = rfTemp;
  const std::string message = EncodeBUFRMessage(*msg);
  const std::string dump = DumpBUFR(BUFRFileBytes(*msg, message));
  // The envelope bytes before the message end with the "042" sequence number from SetUpStation.
  EXPECT_NE(dump.find("envelope before the message: \"\\x01\\x0D\\x0D\\x0A042"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("total length " + std::to_string(message.size())), std::string::npos);
  EXPECT_NE(dump.find("3 01 128 0 07 007 0 02 102 2 01 133"), std::string::npos);
  // The block number is the first two digits of station 27612.
  EXPECT_NE(dump.find("block number               = 27"), std::string::npos);
  EXPECT_NE(dump.find("azimuth correction         = 1.25 deg"), std::string::npos);
  // "ZEF 4.2" is shown padded with spaces to 12 characters.
  EXPECT_NE(dump.find("software                   = \"ZEF 4.2     \""), std::string::npos);
  // Each level line starts with a newline and five spaces, so there are 12 of them for 12 levels.
  EXPECT_EQ(Count(dump, "\n     "), 12);  // one line per level
  EXPECT_NE(
      dump.find("  " + std::to_string(TempDataBits(*msg, PrepareLevels(*msg))) + " data bits"),
      std::string::npos);
  EXPECT_NE(dump.find("section 5: \"7777\""), std::string::npos);
  EXPECT_NE(dump.find("after the message: \"\\x0D\\x0D\\x0A\\x03\""), std::string::npos);
  EXPECT_EQ(dump.find("stopped"), std::string::npos);
}

TEST(BUFRDump, SaysWhereADamagedFileStops) {
  auto msg = std::make_unique<TTestMessage>();
  SetUpStation(*msg);
  SetLevels(*msg, BuildProfile(30, 3));
  const std::string message = EncodeBUFRMessage(*msg);
  // Half of a 30-level message cuts off the data section, so the dump must stop and say where.
  const std::string dump = DumpBUFR(message.substr(0, message.size() / 2));
  EXPECT_NE(dump.find("the file holds only"), std::string::npos) << dump;
  EXPECT_NE(dump.find("stopped: BUFR: the data section ends before its descriptors"),
            std::string::npos);
  EXPECT_EQ(DumpBUFR("no message here"), "no BUFR message found\n");
}

}  // namespace
