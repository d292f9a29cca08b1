/*
 * Builds the ПРИЗ bulletin from the surface-layer file after TextFileOfThisAscent accepts it. The
 * heading and section heading take the nominal date, and the file's lines are joined by PrizCRLF.
 * The text is then cut at the original separator, and the separator and tail are appended.
 */
#include "bulletins/SurfaceLayerBulletin.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "bulletins/ArmTextAscent.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {
constexpr int kArmSystem = 8;
}  // namespace

bool BuildSurfaceLayerBulletin(const tDiroSettings& s, const TUAMessage& message,
                               const tBulletinChoice& choice, TPrompt& prompt,
                               tBulletin& bulletin) {
  bulletin = {};
  std::string path;
  if (!message.GetSurfaceLayerFile(path)) {
    prompt.ShowMessage(txt("Файл ПРИЗЕМНЫЙ СЛОЙ не найден!"));
    return false;
  }
  if (!TextFileOfThisAscent(ptSurfaceLayer, path, message, prompt)) return false;
  TTextFile file;
  if (!file.Open(path)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));

  std::string text = ExpandBBB(ExpandDate(s.PrizHead, message.Ascent.NominalTime), s.PrizBBBHead,
                               choice.BBB, s.PrizBBBTail) +
                     ExpandDate(s.PrizSecHead, message.Ascent.NominalTime);
  // For stations of system code 8, the first kArmSurfaceLayerHeaderLines lines of the file are
  // skipped.
  if (message.Station.SystemCode == kArmSystem)
    for (int i = 0; i < kArmSurfaceLayerHeaderLines; ++i) file.SkipTextLine();
  while (!file.Eof()) {
    const std::string line = file.ReadTextLine();
    // No line break goes before the first file line when both headings are empty.
    if (!text.empty()) text += s.PrizCRLF;
    text += line;
  }
  if (!s.PrizOrgSep.empty()) {
    const size_t end = text.find(s.PrizOrgSep);
    if (end == std::string::npos) {
      prompt.ShowMessage(txt("Ошибка формата"));
      return false;
    }
    // Everything from the first original separator on is dropped; without one the bulletin is
    // refused.
    text.erase(end);
  }
  bulletin.Text = TrimRightControls(text) + s.PrizSep + s.PrizTail;
  bulletin.Subject = TextSubject(s, ptSurfaceLayer, message.Ascent.NominalTime, choice.BBB);
  return true;
}
