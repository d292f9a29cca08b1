/*
 * Builds the BUFR edition 4 TEMP message and writes its file. EncodeBUFRMessage sizes every
 * section from TempDescriptors and TempDataBits, allocates the whole message once, and fills it in
 * section order through one TBitWriter. It then checks that the data bits and the octet count came
 * out as sized. WriteBUFR prepares the levels once, encodes them, and runs CheckBUFRFile on the
 * exact file bytes when the check is on. Only after that does it write the product file, or the
 * rejected file on a fault.
 */
#include "bufr/BUFRMessage.h"

#include <exception>
#include <memory>

#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Prompt.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRSelfCheck.h"
#include "bufr/BitWriter.h"
#include "bufr/TempDataSection.h"
#include "model/WigosId.h"

namespace {

// Section 0 is "BUFR", the 3-octet total and the edition; section 5 is "7777".
constexpr size_t kSection0Length = 8;
constexpr size_t kSection1Length = 23;
constexpr size_t kSection5Length = 4;

// The fields below add up to 3+1+2+2+1+1+1+1+1+1+1+2+1+1+1+1+1+1 = 23 octets, matching
// kSection1Length.
void WriteSection1(const TUAMessage& msg, TBitWriter& w) {
  // The update sequence has one octet, so values above 255 are refused rather than cut.
  if (msg.Product.UpdateSequence > 255)
    throw EAeroError(txt("Значение вне допустимого диапазона BUFR: номер исправления ") +
                     std::to_string(msg.Product.UpdateSequence));
  const TDateFields t = DecodeDateTime(msg.Ascent.NominalTime);
  w.Put(24, kSection1Length);
  w.Put(8, 0);  // master table: meteorology
  w.Put(16, msg.Bufr.Centre);
  w.Put(16, msg.Bufr.SubCentre);
  w.Put(8, msg.Product.UpdateSequence);
  w.Put(8, 0);    // no optional section
  w.Put(8, 2);    // vertical soundings (other than satellite)
  w.Put(8, 4);    // international sub-category: upper-level temperature/humidity/wind
  w.Put(8, 255);  // local sub-category
  w.Put(8, msg.Codes.MasterTableVersion);
  w.Put(8, msg.Codes.LocalTableVersion);
  w.Put(16, static_cast<uint32_t>(t.Year));
  w.Put(8, static_cast<uint32_t>(t.Month));
  w.Put(8, static_cast<uint32_t>(t.Day));
  w.Put(8, static_cast<uint32_t>(t.Hour));
  w.Put(8, static_cast<uint32_t>(t.Minute));
  w.Put(8, static_cast<uint32_t>(t.Second));
  w.Put(8, 0xA5);  // local use
}

}  // namespace

std::string EncodeBUFRMessage(const TUAMessage& msg, int* omittedLevels) {
  const tPreparedTemp prepared = PrepareLevels(msg);
  if (omittedLevels) *omittedLevels = prepared.OmittedLevels;
  return EncodeBUFRMessage(msg, prepared);
}

std::string EncodeBUFRMessage(const TUAMessage& msg, const tPreparedTemp& prepared) {
  // The levels are loaded by whoever sends the product; an ascent that was
  // never loaded must not go out as an empty sounding.
  if (msg.Profile.LevelCount == 0)
    throw EAeroError(txt("Сообщение BUFR не составлено: уровни зондирования не загружены"));
  const std::vector<uint16_t> descriptors = TempDescriptors(msg);
  // Seven header octets plus two per descriptor: 10 descriptors give 27.
  const size_t section3Length = 7 + 2 * descriptors.size();
  const size_t dataBits = TempDataBits(msg, prepared);
  // Four header octets plus the data rounded up to whole octets: 1001 bits give 4 + 126 = 130.
  const size_t section4Length = 4 + (dataBits + 7) / 8;
  if (section4Length > kMaxSection4Length)
    throw EAeroError(txt("Превышен предел размера сообщения BUFR!"));
  // With those examples the total is 8 + 23 + 27 + 130 + 4 = 192, the value later put into section
  // 0.
  const size_t total =
      kSection0Length + kSection1Length + section3Length + section4Length + kSection5Length;
  if (total > kMaxMessageLength)
    throw EAeroError(txt("Значение вне допустимого диапазона BUFR: длина сообщения ") +
                     std::to_string(total));

  // The string is sized in advance, so the writer fills a fixed buffer and the final octet count
  // can be compared with total.
  std::string message(total, '\0');
  TBitWriter w(reinterpret_cast<uint8_t*>(message.data()), message.size());
  w.WriteChars("BUFR");
  w.Put(24, static_cast<uint32_t>(total));
  w.Put(8, 4);  // edition
  WriteSection1(msg, w);

  w.Put(24, static_cast<uint32_t>(section3Length));
  w.Put(8, 0);
  w.Put(16, 1);    // one subset
  w.Put(8, 0x80);  // observed data, not compressed
  for (uint16_t d : descriptors) w.Put(16, d);

  w.Put(24, static_cast<uint32_t>(section4Length));
  w.Put(8, 0);
  const size_t dataStart = w.BitCount();
  WriteTempData(msg, prepared, w);
  // TempDataBits and WriteTempData must agree; otherwise section 4's declared length would not
  // match its content, so the mismatch is raised.
  if (w.BitCount() - dataStart != dataBits)
    throw EAeroError("BUFR: section 4 holds " + std::to_string(w.BitCount() - dataStart) +
                     " data bits, " + std::to_string(dataBits) + " expected");
  // Zero bits fill the last data octet so "7777" starts on an octet boundary; BitPos is the bit
  // offset within the current octet.
  if (w.BitPos != 0) w.Put(8 - w.BitPos, 0);
  w.WriteChars("7777");
  if (w.BytePos != total)
    throw EAeroError("BUFR: " + std::to_string(w.BytePos) + " octets written, " +
                     std::to_string(total) + " expected");
  return message;
}

std::string BUFRFileBytes(const TUAMessage& msg, std::string_view message) {
  if (!msg.Bufr.WMOMssgFmt) return std::string(message);
  static constexpr std::string_view crcrlf = "\r\r\n";
  std::string out;
  // The extra 16 octets cover SOH, ETX and the four CR CR LF separators, 14 octets in all.
  out.reserve(message.size() + msg.Product.SequenceNumber.size() + msg.Product.Heading.size() + 16);
  out += '\x01';
  out += crcrlf;
  out += msg.Product.SequenceNumber;
  out += crcrlf;
  out += msg.Product.Heading;
  out += crcrlf;
  out += message;
  out += crcrlf;
  out += '\x03';
  return out;
}

bool EncodeBUFR(const TUAMessage& msg, int* omittedLevels) {
  const std::string message = EncodeBUFRMessage(msg, omittedLevels);
  // This path runs no self-check and reports failures by throwing, not through a prompt.
  WriteFileAtomic(msg.Product.BUFRFile, BUFRFileBytes(msg, message));
  return true;
}

std::string RejectedBUFRFileName(const tBUFRProduct& product) {
  return product.BUFRFile + ".rejected";
}

bool WriteBUFR(const TUAMessage& msg, TPrompt& prompt, const tBUFRCheckSettings& check,
               std::string* checkedFile) {
  int omitted = 0;
  // Cleared first so a failing call leaves no bytes from an earlier one.
  if (checkedFile) checkedFile->clear();
  try {
    // The encoder and the check use these same prepared levels, so both skip the same levels.
    const tPreparedTemp prepared = PrepareLevels(msg);
    omitted = prepared.OmittedLevels;
    const std::string file = BUFRFileBytes(msg, EncodeBUFRMessage(msg, prepared));
    const std::string rejected = RejectedBUFRFileName(msg.Product);
    if (check.On) {
      // Asking for ecCodes in a build without it throws here, and the catch below shows that to
      // the operator.
      const std::unique_ptr<TBUFRDecoder> decoder = MakeBUFRDecoder(check.Decoder);
      const std::string fault = CheckBUFRFile(msg, prepared, file, *decoder);
      // An empty fault means the decoded file matched the ascent.
      if (!fault.empty()) {
        // Kept for the maintainer under a name no channel sends.
        WriteFileAtomic(rejected, file);
        const std::string text =
            fault + txt("\rСообщение не отправлено, файл отложен: ") + DisplayPath(rejected);
        WriteLogLine(text);
        prompt.MessageBox(text, "", TMsgButtons::OK, mcError);
        return false;
      }
      WriteLogLine(txt("Проверка BUFR (") + decoder->Name() + txt("): ") +
                   ExtractFileName(msg.Product.BUFRFile) + txt(" верен"));
    } else {
      WriteLogLine(txt("Проверка BUFR отключена (NIMB2BFR.CNF [OPTIONS] BUFRSelfCheck=0): ") +
                   ExtractFileName(msg.Product.BUFRFile));
    }
    // Reached only when the check passed or is off, and it writes the very bytes that were
    // checked.
    WriteFileAtomic(msg.Product.BUFRFile, file);
    if (checkedFile) *checkedFile = file;
    // A product of the same name that failed before has been made good.
    if (check.On && FileExists(rejected) && DeleteFileAt(rejected))
      WriteLogLine(txt("Проверка BUFR пройдена, удален отложенный файл ") + DisplayPath(rejected));
  } catch (const std::exception& e) {
    // Any encoding, decoding or file error ends here, and the omitted-levels warning is then not
    // shown.
    prompt.MessageBox(e.what(), "", TMsgButtons::OK, mcError);
    return false;
  }
  // Shown last, only for a product that was written.
  if (omitted > 0)
    prompt.MessageBox(txt("В сообщение BUFR не включены уровни без давления или с давлением "
                          "вне допустимых пределов: ") +
                          std::to_string(omitted),
                      "", TMsgButtons::OK, mcWarning);
  return true;
}
