/*
 * Cuts one TEMP part out of the sounding software's coded file and wraps it as a bulletin.
 * BuildTempBulletin finds the file and skips lines until the part's marker. It gathers text from
 * there up to the configured end mark. For part 2 it then passes that text through Fix31313 and
 * Add61616Section, before adding the separator, the tail and the subject. AskExistingBulletin
 * stands apart and is meant to run before any building: it decides whether an existing spool file
 * is reused.
 */
#include "bulletins/TempBulletin.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "bulletins/ArmTextAscent.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "bulletins/SpoolFiles.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {

// The longest line the national section may make.
constexpr size_t kMaxLine = 60;
// A last line up to this length takes " 61616 " and the group as it is.
constexpr size_t kShortLastLine = 45;

}  // namespace

bool BuildTempBulletin(TProduct part, const tDiroSettings& s, const TUAMessage& message,
                       const tBulletinChoice& choice, TPrompt& prompt, tBulletin& bulletin) {
  if (part < 1 || part > 4) throw EAeroError("TEMP part " + std::to_string(part) + " out of range");
  // Cleared after the range check, so every false return and the read error below leave an empty
  // bulletin.
  bulletin = {};
  std::string path;
  if (!message.GetTempFile(part, path)) {
    prompt.ShowMessage(txt("Файл KN4 не найден!"));
    return false;
  }
  if (!TextFileOfThisAscent(part, path, message, prompt)) return false;
  // An empty marker can never match, so the part is then reported as not found.
  const std::string& marker = s.OrgSecHead[part];
  const std::string heading = ExpandBBB(ExpandDate(s.Head[part], message.Ascent.NominalTime),
                                        s.TEMPBBBHead, choice.BBB, s.TEMPBBBTail);
  const std::string secHead = ExpandDate(s.SecHead[part], message.Ascent.NominalTime);

  TTextFile file;
  if (!file.Open(path)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));
  std::string text;
  bool found = false;
  // Set anew for every line while an end mark is configured. After the loop it therefore tells
  // whether the last line read held the mark, and a file that ends without it gives "Ошибка
  // формата".
  size_t endPos = std::string::npos;  // position of the end mark in the last line handled
  while (!file.Eof()) {
    std::string line = file.ReadTextLine();
    if (found) {
      if (!text.empty()) text += s.CRLF;
      text += line;
    } else if (!marker.empty() && StartsWith(line, marker)) {
      found = true;
      line = TrimLeftControls(line.substr(marker.size()));
      text = heading + secHead + line;
    }
    // The marker line itself is searched too, so a part whose end mark sits on its first line
    // stops there.
    if (!s.TEMPOrgSep.empty()) {
      endPos = line.find(s.TEMPOrgSep);
      if (found && endPos != std::string::npos) break;
    }
  }
  if (!found) {
    prompt.ShowMessage(txt("Часть не найдена"));
    return false;
  }
  if (!s.TEMPOrgSep.empty()) {
    if (endPos == std::string::npos) {
      prompt.ShowMessage(txt("Ошибка формата"));
      return false;
    }
    // Cuts the gathered text from the first occurrence of the end mark to its end.
    text.erase(text.find(s.TEMPOrgSep));
  }
  if (part == 2) {
    if (choice.InjectRaRa) Fix31313(text, message.GetSondeCode(choice.SondeIndex), prompt);
    // The 61616 section goes in when the station is not a single system, or when it is one and the
    // sonde code is 90.
    if (choice.Add61616 &&
        (!message.Station.SingleSystem || message.GetSondeCode(choice.SondeIndex) == 90))
      Add61616Section(text, message.BuildGroup61616(choice.SondeIndex), prompt);
  }
  // Trailing control characters are trimmed so the separator follows the last group directly.
  bulletin.Text = TrimRightControls(text) + s.TEMPSep + s.TEMPTail;
  bulletin.Subject = TextSubject(s, part, message.Ascent.NominalTime, choice.BBB);
  return true;
}

bool Fix31313(std::string& text, uint8_t sondeCode, TPrompt& prompt) {
  // Positions are 0-based here: P is the "3" that opens 31313, G the first
  // character of the group s r r s s after it (one blank, or a two-character
  // line break, between them).
  const size_t p = text.find("31313");
  if (p != std::string::npos && p + 5 < text.size()) {
    // A blank after 31313 puts the group one place on; a two-character line break puts it two
    // places on.
    const size_t g = text[p + 5] == ' ' ? p + 6 : p + 7;
    if (g + 4 < text.size() && text[g] == '5' && text[g + 3] == '0' && text[g + 4] == '3') {
      // Example: in "31313 58103", p+5 is a blank, so g = p+6 and 58103 passes the 5, 0, 3 check.
      // A sonde code of 123 writes ZeroPad(23, 2), giving 52303.
      text.replace(g + 1, 2, ZeroPad(sondeCode % 100, 2));
      return true;
    }
  }
  prompt.ShowMessage(txt("Не могу исправить 31313!?"));
  return false;
}

bool Add61616Section(std::string& text, const std::string& group, TPrompt& prompt) {
  if (text.find("61616") != std::string::npos) {
    prompt.ShowMessage(
        txt("Раздел 61616 уже имеется в телеграмме TTBB, отредактируйте ее вручную!"));
    return false;
  }
  // The pair CR LF is looked for whatever line break the settings use.
  const size_t q = text.rfind("\r\n");
  // Without any CR LF the whole text counts as the last line.
  const size_t lastLineLength = q == std::string::npos ? text.size() : text.size() - q - 2;
  // Example: a last line of 40 characters just gets " 61616 " and the group on the same line.
  if (q == std::string::npos || lastLineLength <= kShortLastLine) {
    text += " 61616 " + group;
    return true;
  }
  std::string line = Trim(std::string_view(text).substr(q + 2));
  text.erase(q);
  // Example: a trimmed line of 48 characters takes " 61616" (54), and since 54 + 6 is not over 60
  // a blank and the group follow, ending at 60. A line of 50 reaches 56, so the group moves to the
  // next line. From 55 on, a break comes first; the length then counts that break, so the group
  // also goes to a line of its own.
  if (line.size() + 6 > kMaxLine) line += "\r\n";
  line += " 61616";
  line += line.size() + 6 > kMaxLine ? "\r\n" : " ";
  line += group;
  text += "\r\n" + line;
  return true;
}

TExistingAnswer AskExistingBulletin(TProduct product, const tDiroSettings& settings,
                                    const TUAMessage& message, const std::string& bbb,
                                    TPrompt& prompt, std::string& storedText) {
  storedText.clear();
  const std::string path = TextSpoolPath(product, settings, message, bbb);
  if (!FileExists(path)) return TExistingAnswer::New;
  const std::string name = ProductName(product);
  // Answers are 1-based button numbers; anything but the first two, closing the box included,
  // aborts.
  enum : int { kNewFile = 1, kReuseFile = 2 };
  const int answer =
      prompt.MCMessageBox({txt("Файл уже существует"), ExtractFileName(path), txt("Создать новый"),
                           txt("Использовать существующий"), txt("Отменить отправку ") + name},
                          mcConfirmation, 1, 3);
  if (answer == kNewFile) return TExistingAnswer::New;
  if (answer != kReuseFile) return TExistingAnswer::Abort;
  // An unreadable stored file falls back to building anew, with storedText emptied so no partial
  // bytes remain.
  if (!ReadFileBytes(path, storedText)) {
    storedText.clear();
    prompt.ShowMessage(txt("Ошибка загрузки телеграммы:") + name);
    return TExistingAnswer::New;
  }
  return TExistingAnswer::Reuse;
}
