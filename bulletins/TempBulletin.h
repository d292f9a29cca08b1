#pragma once
// The four TEMP parts (TTAA ... TTDD): cut out of the sounding software's
// coded TEMP file, part B completed with the sonde type of the 31313 group and
// the national 61616 section, and wrapped into a bulletin with the wording of
// DIRO.CNF.  Also the question asked when a text product's spool file exists.
#include <cstdint>
#include <string>

#include "bulletins/Bulletin.h"
#include "bulletins/Products.h"

class TPrompt;
class TUAMessage;
struct tDiroSettings;

// Builds the bulletin of part 1 ... 4.  False (after telling the operator
// through the prompt) when the file, the part or its end mark is missing;
// raises EAeroError when the file cannot be read, so that no partial bulletin
// is ever produced.
bool BuildTempBulletin(TProduct part, const tDiroSettings& settings, const TUAMessage& message,
                       const tBulletinChoice& choice, TPrompt& prompt, tBulletin& bulletin);

// Writes the sonde type's code (modulo 100, two digits) into the group
// 5xx03 after 31313.  False, with the message "Не могу исправить 31313!?",
// when there is no such group; the text is then unchanged.
bool Fix31313(std::string& text, uint8_t sondeCode, TPrompt& prompt);

// Appends " 61616 " and the five-character group to the last line, breaking
// lines with CR LF so that none grows past 60 characters.  Refused (text
// unchanged, message) when the text already holds 61616.
bool Add61616Section(std::string& text, const std::string& group, TPrompt& prompt);

enum class TExistingAnswer { New, Reuse, Abort };

// When the spool file of a text product exists, asks whether to build anew,
// send the stored file (its bytes into storedText) or cancel.  A stored file
// that cannot be read is reported and answered with New.
// The spool path is TextSpoolPath(product, settings, message, bbb).
TExistingAnswer AskExistingBulletin(TProduct product, const tDiroSettings& settings,
                                    const TUAMessage& message, const std::string& bbb,
                                    TPrompt& prompt, std::string& storedText);
