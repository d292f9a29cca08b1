// The ".crc" companion of a code-list file.  It guards the code figures
// against accidental edits and damaged copies; the station re-signs a file it
// changed on purpose with the signing tool, which uses these same functions.
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Md5.h"
#include "model/CodeLists.h"
#include "model/Placeholders.h"

namespace {

// The mask byte of a 1-based position: an odd multiplier walks through all
// 256 values, the constant keeps the first bytes from staying readable.
unsigned char MaskByte(size_t position) {
  return static_cast<unsigned char>((position * 0x9Du + 0x5Bu) ^ (position >> 3));
}

}  // namespace

std::string CodeListChecksumFile(std::string_view codeListFile) {
  return ChangeFileExt(codeListFile, ".crc");
}

std::string CodeListDigest(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const uint8_t b : Md5Digest(bytes)) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

std::string ScrambleCodeListDigest(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ MaskByte(i + 1));
  return out;
}

std::string CodeListChecksumLine(std::string_view codeListBytes) {
  // Scrambled bytes can be anything, line breaks included; the escapes keep
  // the line one printable line that the reader decodes back.
  return EncodeEscapes(ScrambleCodeListDigest(CodeListDigest(codeListBytes)));
}

bool VerifyCodeListChecksum(const std::string& file) {
  const std::string crcFile = CodeListChecksumFile(file);
  if (!FileExists(file) || !FileExists(crcFile)) return false;
  TTextFile crc;
  if (!crc.Open(crcFile)) return false;
  const std::string stored = ScrambleCodeListDigest(DecodeEscapes(crc.ReadTextLine()));
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return false;
  return stored == CodeListDigest(bytes);
}

std::string CodeListRefusal(const std::string& file) {
  const std::string crcFile = CodeListChecksumFile(file);
  if (!FileExists(file)) return DisplayPath(file) + txt(": файл не найден");
  if (!FileExists(crcFile)) return DisplayPath(crcFile) + txt(": файл контрольной суммы не найден");
  if (!VerifyCodeListChecksum(file))
    return DisplayPath(crcFile) + txt(": контрольная сумма не совпадает с файлом ") +
           DisplayPath(file);
  return DisplayPath(file) + txt(": кодовые таблицы неполны или содержат неверные значения");
}

void WriteCodeListChecksum(const std::string& file) {
  std::string bytes;
  if (!FileExists(file) || !ReadFileBytes(file, bytes)) throw EAeroError("Cannot read " + file);
  WriteFileAtomic(CodeListChecksumFile(file), CodeListChecksumLine(bytes) + "\r\n");
}
