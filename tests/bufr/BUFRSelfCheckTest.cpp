// The self-check of every BUFR product: what the encoder makes passes with
// both decoders, and damaged messages are caught by each, naming the element
// and level that differ.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "TestProfile.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/ScriptedPrompt.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRMessage.h"
#include "bufr/BUFRSelfCheck.h"
#include "bufr/TempDataSection.h"
#include "bufr/TempLayout.h"

namespace {

// The decoders of this build: our own always, ecCodes where built in.
std::vector<std::unique_ptr<TBUFRDecoder>> Decoders() {
  std::vector<std::unique_ptr<TBUFRDecoder>> all;
  all.push_back(MakeOwnBUFRDecoder());
  if (auto ecCodes = MakeEcCodesBUFRDecoder()) all.push_back(std::move(ecCodes));
  return all;
}

// Builds the reference ascent that every test here encodes: station, full metadata, a profile of
// the given level count, the WMO envelope with heading IUSD90 RUMS 050000, and sequence number 17.
std::unique_ptr<TTestMessage> Ascent(int levels = 200, TTempTemplate temp = ttTemp309052) {
  auto msg = std::make_unique<TTestMessage>();
  SetUpStation(*msg);
  msg->Bufr.TempTemplate = temp;
  // Only 3 09 057 gets its own master table version and a WIGOS identifier; the 3 09 057-only case
  // that swaps the station identifier relies on this text.
  if (temp == ttTemp309057) {
    msg->Codes.MasterTableVersion = kMasterVersionFor309057;
    msg->Station.WigosIdText = "0-643-2-RUMS_27612";
  }
  SetFullMeta(*msg);
  SetLevels(*msg, BuildProfile(levels, 29));
  msg->Codes.ExtMeta = emSequenceWithGround;
  msg->Meta.Include61616 = true;
  msg->Bufr.WMOMssgFmt = true;
  msg->Product.Heading = "IUSD90 RUMS 050000";
  msg->SetSequenceNumber(17);
  return msg;
}

// The bytes as they would be written to disk, envelope included when WMOMssgFmt is set; the
// damaged cases start from a copy of these.
std::string FileOf(const TUAMessage& msg) { return BUFRFileBytes(msg, EncodeBUFRMessage(msg)); }

// An empty result means the file passed. Otherwise the fault text comes back in CP1251 and is
// converted to UTF-8 so it can be compared with the literals in this file.
std::string Check(const TUAMessage& msg, const std::string& file, const TBUFRDecoder& d) {
  return Cp1251ToUtf8(CheckBUFRFile(msg, PrepareLevels(msg), file, d));
}

TEST(BUFRSelfCheck, EveryLayoutPassesWithBothDecoders) {
  // 2 templates × 5 ExtMeta values × 2 × 2 × 2 = 80 encodings, and each is checked by every
  // available decoder.
  for (TTempTemplate temp : {ttTemp309052, ttTemp309057})
    for (int ext : {0, 1, 2, 3, 4})
      for (bool with61616 : {false, true})
        for (bool partI : {false, true})
          for (bool envelope : {false, true}) {
            auto msg = Ascent(150, temp);
            msg->Codes.ExtMeta = static_cast<TExtMeta>(ext);
            msg->Meta.Include61616 = with61616;
            msg->Product.PartI = partI;
            msg->Bufr.WMOMssgFmt = envelope;
            // Levels 0, 9, …, 144 get varied rejection flags, e.g. level 36 gets 4 and level 99
            // gets 3. Level 20 has a missing dew point, and two wind-shear entries (times 900 and
            // 960, pressures 250 and 240) are included, so the check also covers flagged, missing
            // and shear data.
            for (int k = 0; k < 150; k += 9)
              msg->Profile.Levels[k].RejFlags = static_cast<uint8_t>(k % 32);
            msg->Profile.Levels[20].DewPoint = static_cast<float>(kMissing);
            msg->Profile.ShearCount = 2;
            for (int i = 0; i < 2; ++i) {
              msg->Profile.Shears[i].Time = 900 + 60 * i;
              msg->Profile.Shears[i].Pressure = 250 - 10 * i;
              msg->Profile.Shears[i].ShearBelow = 3.5f;
              msg->Profile.Shears[i].ShearAbove = 4.25f;
            }
            const std::string file = FileOf(*msg);
            for (const auto& d : Decoders())
              EXPECT_EQ(Check(*msg, file, *d), "")
                  << d->Name() << " template " << temp << " ext " << ext << " 61616 " << with61616
                  << " part I " << partI << " envelope " << envelope;
          }
}

// The bit where an element of the n-th written level starts in section 4's
// data, found by walking the layout.
size_t LevelElementBit(const TUAMessage& msg, int written, uint16_t descriptor) {
  // Offsets are counted from the first data bit of section 4. Blocks excluded for this message are
  // skipped. At the first Levels element, the walk passes that element's own width and then
  // `written` whole level groups, then steps through one group until the descriptor is found. For
  // example, written 17 skips 17 full groups, so the offset lands in the 18th level.
  size_t bits = 0;
  for (const tTempBlock& block : TempLayout(msg)) {
    if (!block.Included(msg)) continue;
    for (const tTempElement& e : block.Elements) {
      bits += e.Width;
      if (e.Kind != TTempValue::Levels) continue;
      bits += static_cast<size_t>(written) * ElementBits(GroupOf(e));
      for (const tTempElement& g : GroupOf(e)) {
        if (g.Descriptor == descriptor) return bits;
        bits += g.Width;
      }
    }
  }
  // ADD_FAILURE marks the test failed but lets it continue; 0 is returned only so the caller gets
  // some value.
  ADD_FAILURE() << "no such element";
  return 0;
}

// Offset of section 4 in the file.
size_t Section4(const std::string& file) {
  // The search for "BUFR" skips any WMO envelope in front. Section 0 is 8 octets, and each
  // following section starts with its 3-octet big-endian length, so section 4 is found by adding
  // the lengths of sections 1 and 3; the result is the offset of section 4's length octets.
  const size_t start = file.find("BUFR");
  auto octets = [&](size_t at) {
    return (static_cast<size_t>(static_cast<uint8_t>(file[at])) << 16) |
           (static_cast<size_t>(static_cast<uint8_t>(file[at + 1])) << 8) |
           static_cast<uint8_t>(file[at + 2]);
  };
  size_t at = start + 8;
  at += octets(at);  // section 1
  at += octets(at);  // section 3
  return at;
}

// Writes the low `width` bits of value most significant first, starting at an absolute bit of the
// file, where bit 0 is the top bit of file[0]. For example, bit 10 uses mask 0x20 in file[1].
void SetBits(std::string& file, size_t bit, int width, uint32_t value) {
  for (int i = 0; i < width; ++i, ++bit) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
    if (value >> (width - 1 - i) & 1) file[bit / 8] = static_cast<char>(file[bit / 8] | mask);
    else file[bit / 8] = static_cast<char>(file[bit / 8] & ~mask);
  }
}

// Adjusts a 3-octet big-endian length in place. A negative delta wraps through unsigned addition,
// so delta -1 on 0x000100 gives 0x0000FF, since only the low 24 bits are stored back.
void AddToOctets(std::string& file, size_t at, int delta) {
  uint32_t v = static_cast<uint8_t>(file[at]) << 16 | static_cast<uint8_t>(file[at + 1]) << 8 |
               static_cast<uint8_t>(file[at + 2]);
  v += static_cast<uint32_t>(delta);
  file[at] = static_cast<char>(v >> 16);
  file[at + 1] = static_cast<char>(v >> 8);
  file[at + 2] = static_cast<char>(v);
}

class DamagedMessage : public ::testing::TestWithParam<TTempTemplate> {};

TEST_P(DamagedMessage, IsCaughtByEachDecoder) {
  const TTempTemplate temp = GetParam();
  auto make = [temp] { return Ascent(200, temp); };
  const auto msg = make();
  // All 200 levels must be written, so profile index n is written level n and is reported as level
  // n+1. Level 40's dew point must be present, otherwise zeroing it would not be a change.
  ASSERT_EQ(PrepareLevels(*msg).EncodedLevelCount, 200);
  ASSERT_TRUE(IsMissing(msg->Profile.Levels[40].DewPoint) == false);
  struct tCase {
    const char* name;
    std::function<std::string()> damaged;
    // This only has to appear somewhere in the fault text, not match it exactly.
    const char* fault;  // what the operator must read
  };
  const std::string good = FileOf(*msg);
  // Section 4's data begins after its 3 length octets and 1 reserved octet.
  const size_t data = Section4(good) + 4;
  // The message length counts from "BUFR" through the end marker "7777", leaving out the envelope.
  // Taking one from section 4's length makes the section sum one less than this, which is the text
  // expected below.
  const size_t length = good.rfind("7777") + 4 - good.find("BUFR");
  const std::string shortSection4 = "длины разделов 1, 3 и 4 вместе с 0 и 5: в сообщении " +
                                    std::to_string(length - 1) + ", должно быть " +
                                    std::to_string(length);
  const tCase cases[] = {
      {"a flipped bit in section 4",
       [&] {
         std::string f = good;
         // Flips bit 15 inside 0 12 101 of written level 17; the fault must name level 18.
         const size_t bit = data * 8 + LevelElementBit(*msg, 17, Descriptor(0, 12, 101)) + 15;
         f[bit / 8] = static_cast<char>(f[bit / 8] ^ (0x80 >> (bit % 8)));
         return f;
       },
       "элемент 0 12 101, уровень 18: в сообщении"},
      {"a wrong length in section 0",
       [&] {
         std::string f = good;
         // Section 0's 3-octet total length follows the 4 octets of "BUFR".
         AddToOctets(f, f.find("BUFR") + 4, 1);
         return f;
       },
       "длина сообщения (раздел 0)"},
      {"a wrong length in section 4",
       [&] {
         std::string f = good;
         AddToOctets(f, Section4(f), -1);
         return f;
       },
       shortSection4.c_str()},
      {"a level dropped",
       [&] {
         // Drops profile level 50 by shifting the rest down, so 199 levels are encoded where the
         // check expects 200.
         auto copy = make();
         for (int i = 50; i + 1 < copy->Profile.LevelCount; ++i)
           copy->Profile.Levels[i] = copy->Profile.Levels[i + 1];
         --copy->Profile.LevelCount;
         return FileOf(*copy);
       },
       "число уровней: в сообщении 199, должно быть 200"},
      {"a value off by one unit",
       [&] {
         auto copy = make();
         // 0.1 in pressure is the smallest step the 3 09 052 layout can show; the fault names
         // level 31 for index 30.
         copy->Profile.Levels[30].Pressure += 0.1f;
         return FileOf(*copy);
       },
       "элемент 0 07 004, уровень 31: в сообщении"},
      {"a missing value coded as zero",
       [&] {
         auto copy = make();
         copy->Profile.Levels[40].RejFlags = rfHumidity;  // the dew point is written missing
         std::string f = FileOf(*copy);
         SetBits(f, (Section4(f) + 4) * 8 + LevelElementBit(*copy, 40, Descriptor(0, 12, 103)), 16,
                 0);
         return f;
       },
       "элемент 0 12 103, уровень 41: в сообщении 0, должно отсутствовать"},
      {"another heading in the envelope",
       [&] {
         std::string f = good;
         // The first "RUMS" in the file is the one in the envelope heading, which comes before
         // "BUFR".
         f.replace(f.find("RUMS"), 4, "RUMA");
         return f;
       },
       "конверт ВМО: нет начала с заголовком IUSD90 RUMS 050000"},
  };
  // What only the finer levels of 3 09 057 can show: 1 Pa and 0.1 gpm.
  const tCase fine[] = {
      {"a pressure off by 1 Pa",
       [&] {
         auto copy = make();
         copy->Profile.Levels[30].Pressure += 0.01f;
         return FileOf(*copy);
       },
       "элемент 0 07 004, уровень 31: в сообщении"},
      {"a height off by 0.1 gpm",
       [&] {
         auto copy = make();
         copy->Profile.Levels[60].Height += 0.1f;
         return FileOf(*copy);
       },
       "элемент 0 10 009, уровень 61: в сообщении"},
      {"the WIGOS identifier of another station",
       [&] {
         auto copy = make();
         // The identifier differs from the one Ascent sets only in its last digit.
         copy->Station.WigosIdText = "0-643-2-RUMS_27613";
         return FileOf(*copy);
       },
       "элемент 0 01 128: в сообщении \"RUMS_27613"},
  };
  std::vector<tCase> all(std::begin(cases), std::end(cases));
  // The finer cases are added only for 3 09 057; 3 09 052 cannot carry a 0.01 pressure step, a 0.1
  // gpm height step or a WIGOS identifier.
  if (temp == ttTemp309057) all.insert(all.end(), std::begin(fine), std::end(fine));
  for (const auto& d : Decoders())
    for (const tCase& c : all) {
      SCOPED_TRACE(d->Name() + ": " + c.name);
      const std::string file = c.damaged();
      // The reference is rebuilt fresh each time, so every case is checked against the undamaged
      // message.
      auto expected = make();
      if (std::string(c.name) == "a missing value coded as zero")
        expected->Profile.Levels[40].RejFlags = rfHumidity;
      const std::string fault = Check(*expected, file, *d);
      // rfind with position 0 tests that the fault starts with the prefix naming this decoder.
      EXPECT_EQ(fault.rfind("Проверка BUFR (" + d->Name() + "): ", 0), 0u) << fault;
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DamagedMessage, ::testing::Values(ttTemp309052, ttTemp309057));

TEST(BUFRSelfCheck, ADecodingErrorIsNamed) {
  // Tables newer than a decoder knows: ecCodes cannot read the message; our
  // own decoder reads by its fixed tables and finds nothing wrong.
  auto msg = Ascent(20);
  // Master table version 250 is given only to make ecCodes refuse the message.
  msg->Codes.MasterTableVersion = 250;
  const std::string file = FileOf(*msg);
  for (const auto& d : Decoders()) {
    const std::string fault = Check(*msg, file, *d);
    if (d->Name() == "ecCodes")
      EXPECT_EQ(fault.rfind("Проверка BUFR (ecCodes): сообщение не декодируется: ecCodes", 0), 0u)
          << fault;
    else EXPECT_EQ(fault, "");
  }
  // Cut short: no decoder reads past the end.
  const std::string cut = file.substr(0, file.size() / 2) + "7777\r\r\n\x03";
  for (const auto& d : Decoders()) EXPECT_NE(Check(*msg, cut, *d), "") << d->Name();
}

// What WriteBUFR does with a product that fails its check (here: ecCodes,
// chosen as the check's decoder, cannot read a master table version it does
// not have; the own decoder has nothing to refuse, so this runs only where
// ecCodes is built in).  A later product of the same name that passes takes
// the rejected file away.
TEST(BUFRSelfCheck, AFailedCheckKeepsTheFileAsideAndWritesNoProduct) {
  if (!MakeEcCodesBUFRDecoder()) GTEST_SKIP() << "no ecCodes in this build";
  TTempDir dir;
  auto msg = Ascent(20);
  msg->Codes.MasterTableVersion = 250;
  msg->Product.BUFRFile = dir / "A_IUSD90RUMS050000_C_RUMS_202403050000_27612.bin";
  const std::string rejected = msg->Product.BUFRFile + ".rejected";
  ASSERT_TRUE(OpenLogFile(dir / "log.txt"));
  // The prompt answers with its default and records each text it was shown, so the single message
  // can be inspected below.
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  // The check is enabled, with ecCodes as its decoder.
  const tBUFRCheckSettings ecCodes{true, TBUFRCheckDecoder::EcCodes};
  EXPECT_FALSE(WriteBUFR(*msg, prompt, ecCodes));
  EXPECT_FALSE(FileExists(msg->Product.BUFRFile));
  // The file kept aside holds exactly the encoded bytes that failed.
  EXPECT_EQ(ReadTestFile(rejected), FileOf(*msg));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  const std::string shown = Cp1251ToUtf8(prompt.Asked()[0].Text());
  EXPECT_EQ(shown.rfind("Проверка BUFR (ecCodes): сообщение не декодируется", 0), 0u) << shown;
  EXPECT_NE(shown.find("Сообщение не отправлено, файл отложен: " + DisplayPath(rejected)),
            std::string::npos)
      << shown;
  // With the check off the product is written, and the log says so; the
  // rejected file stays, for nothing has checked the new one.
  prompt.Clear();
  // The check is off here, and WriteBUFR must still write the product.
  EXPECT_TRUE(WriteBUFR(*msg, prompt, {false}));
  EXPECT_EQ(ReadTestFile(msg->Product.BUFRFile), FileOf(*msg));
  EXPECT_TRUE(FileExists(rejected));
  // Our own decoder, the default, passes it: the rejected file goes.
  std::string checked;
  // Default settings use our own decoder; the bytes it checked are returned through checked.
  EXPECT_TRUE(WriteBUFR(*msg, prompt, {}, &checked));
  EXPECT_EQ(checked, FileOf(*msg));
  EXPECT_FALSE(FileExists(rejected));
  // The log is closed before its file is read back.
  CloseLog();
  const std::string log = Cp1251ToUtf8(ReadTestFile(dir / "log.txt"));
  // Each of the three writes must have left its own line in the log.
  for (const std::string& line :
       {std::string("Проверка BUFR (ecCodes): сообщение не декодируется"),
        std::string("Проверка BUFR отключена (NIMB2BFR.CNF [OPTIONS] BUFRSelfCheck=0): "
                    "A_IUSD90RUMS050000_C_RUMS_202403050000_27612.bin"),
        std::string("Проверка BUFR (aerosend): A_IUSD90RUMS050000_C_RUMS_202403050000_27612.bin "
                    "верен"),
        "Проверка BUFR пройдена, удален отложенный файл " + DisplayPath(rejected)})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// The default decoder is our own on every platform; ecCodes only where built in.
TEST(BUFRSelfCheck, TheDefaultDecoderIsOurOwn) {
  // A value-initialised settings object selects our own decoder. Asking for ecCodes in a build
  // without it throws instead of returning null.
  EXPECT_EQ(tBUFRCheckSettings{}.Decoder, TBUFRCheckDecoder::Own);
  EXPECT_EQ(MakeBUFRDecoder(TBUFRCheckDecoder::Own)->Name(), "aerosend");
  if (MakeEcCodesBUFRDecoder())
    EXPECT_EQ(MakeBUFRDecoder(TBUFRCheckDecoder::EcCodes)->Name(), "ecCodes");
  else EXPECT_THROW(MakeBUFRDecoder(TBUFRCheckDecoder::EcCodes), EAeroError);
}

}  // namespace
