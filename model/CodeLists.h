#pragma once
// The code-list file BUFRCODES.CNF (sounding systems, sonde types, balloons,
// gases, termination reasons) with its ".crc" checksum companion, and the
// observers' initials in Latin letters.  TUAMessage::LoadCodeLists puts it all
// together; the pieces are here for the signing tool and the main window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/UAMessage.h"

class TMyIniFile;

// --- the lists (CodeLists.cpp) ------------------------------------------------
// Each answers false on the first missing or out-of-range value and then
// leaves its target empty.
bool LoadSystemCodes(const TMyIniFile& settings, int code, tGSSystemCodes& system);
bool LoadSondeType(const TMyIniFile& settings, int n, tRsSystemCodes& sonde);
bool LoadBalloons(const TMyIniFile& settings, tBalloonCodesArray& balloons);
bool LoadGases(const TMyIniFile& settings, tGasCodesArray& gases);
bool LoadTerminations(const TMyIniFile& settings, tTerminationCodesArray& terminations);
// Section [BUFR]: ExtMeta, TablesVer, LocTablesVer, CnfVer and 61616, read
// before the lists.  Raises EAeroError when a table version is above 255.
void LoadCodeListBUFRSettings(const TMyIniFile& settings, TUAMessage& message);

// The warning shown when an ascent's products were made with another version
// of the code-list file than the one now loaded.
std::string CodeListVersionWarning(uint32_t current, long long recorded);

// --- the checksum (CodeListChecksum.cpp) ------------------------------------
// The ".crc" companion of a code-list file: its extension replaced by ".crc".
std::string CodeListChecksumFile(std::string_view codeListFile);
// MD5 of the bytes as 32 capital hexadecimal digits.
std::string CodeListDigest(std::string_view bytes);
// The scrambling of the stored digest: every byte exclusive-or a mask byte
// that depends only on its 1-based position.  Applying it twice gives the
// text back, so the verifier and the signing tool both use this one function.
std::string ScrambleCodeListDigest(std::string_view text);
// The first line of the ".crc" file for these code-list bytes (no line end).
std::string CodeListChecksumLine(std::string_view codeListBytes);
// True when the file and its ".crc" exist and the ".crc" holds the file's
// digest exactly (capital digits).
bool VerifyCodeListChecksum(const std::string& file);
// Why LoadCodeLists refuses the file, naming the file at fault: the file or
// its ".crc" missing, the ".crc" not matching, or else the lists themselves.
// For the log and the console, beside the operator's fixed text.
std::string CodeListRefusal(const std::string& file);
// Writes the ".crc" companion of the file (CR LF line end, through a
// temporary file).  Raises EAeroError when the file cannot be read or the
// ".crc" cannot be written.
void WriteCodeListChecksum(const std::string& file);
