/*
 * Builds the СЛОЙ bulletin from the layer file once TextFileOfThisAscent accepts it. The marker
 * line is found, or the first line is taken as it is. The marker and the source station and date
 * groups are then cut off and the end separator is checked. Finally the index and an optional
 * day-hour group go in front, and the line is wrapped in the [SLOY] heading, separator and tail.
 */
#include "bulletins/LayerBulletin.h"

#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "bulletins/ArmTextAscent.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {

// The source line begins with the four letters of the marker "СЛОЙ" and then
// the 12 characters of the station and date groups.
constexpr size_t kMarkerLength = 4;
constexpr size_t kSourceGroupsLength = 12;

std::string Cut(const std::string& s, size_t n) {
  // Gives an empty string when n reaches the end, so a short line leaves an empty rest instead of
  // making substr throw.
  return n >= s.size() ? std::string() : s.substr(n);
}

std::string TwoDigits(int n) { return ZeroPad(n, 2); }

}  // namespace

bool BuildLayerBulletin(const tDiroSettings& s, const TUAMessage& message,
                        const tBulletinChoice& choice, TPrompt& prompt, tBulletin& bulletin) {
  bulletin = {};
  std::string path;
  if (!message.GetLayerFile(path)) {
    prompt.ShowMessage(txt("Файл СЛОЙ не найден!"));
    return false;
  }
  if (!TextFileOfThisAscent(ptLayer, path, message, prompt)) return false;
  TTextFile file;
  if (!file.Open(path)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));

  std::string line;
  if (s.SLOYAsIs) {
    line = file.ReadTextLine();
  } else {
    bool found = false;
    while (!found && !file.Eof()) {
      line = file.ReadTextLine();
      // An empty marker never matches, so the whole file is read and the format error follows.
      found = !s.SLOYOrgSecHead.empty() && StartsWith(line, s.SLOYOrgSecHead);
    }
    if (!found) {
      prompt.ShowMessage(txt("Ошибка формата"));
      return false;
    }
  }
  // With SLOYmph the line after the marker line (or after the first line) is used instead.
  if (s.SLOYmph) line = file.ReadTextLine();

  if (!s.SLOYAsIs) {
    // The steps run in this order: drop the four marker letters, trim, then drop the 12 source
    // characters. For example, "СЛОЙ 27612 15121 X=" leaves "X=".
    line = Cut(TrimRightControls(TrimLeftControls(Cut(line, kMarkerLength))), kSourceGroupsLength);
    if (!s.SLOYOrgSep.empty()) {
      const size_t end = line.find(s.SLOYOrgSep);
      // Only a one-character separator that ends the line passes: both the check and the erase
      // take one byte at its first occurrence.
      if (end == std::string::npos || end + 1 != line.size()) {
        prompt.ShowMessage(txt("Ошибка формата"));
        return false;
      }
      line.erase(end, 1);
    }
    const std::string& index = message.Station.StationIndText;
    if (s.SLOYYYGG) {
      const TDateFields t = DecodeDateTime(message.Ascent.ReportTime);
      // For example, a report time of day 5 at 12 h with YYGGChar "1" gives "05121 ".
      const std::string group = TwoDigits(t.Day) + TwoDigits(t.Hour) + s.YYGGChar + " ";
      if (s.SLOYNoIndex) line = group + line;
      else if (s.SLOYYYGG1st) line = group + index + " " + line;
      else line = index + " " + group + line;
    } else if (!s.SLOYNoIndex) {
      line = index + " " + line;
    }
  }
  const std::string heading = ExpandBBB(ExpandDate(s.SLOYHead, message.Ascent.NominalTime),
                                        s.SLOYBBBHead, choice.BBB, s.SLOYBBBTail);
  // The section heading is used as written: no date placeholders here.
  bulletin.Text = heading + s.SLOYSecHead + TrimRightControls(line) + s.SLOYSep + s.SLOYTail;
  bulletin.Subject = TextSubject(s, ptLayer, message.Ascent.NominalTime, choice.BBB);
  return true;
}
