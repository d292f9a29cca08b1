/*
 * Names and writes the spool copies of the products. A text bulletin's name is built from the
 * product, centre, nominal day and hour, BBB, launch minute and station index, and it goes under
 * TLGSave and the nominal year and month. The BUFR name is set on the message beside the ascent's
 * source file, and the file is later copied into the dated BUFR spool folder. Both writes go
 * through WriteFileAtomic.
 */
#include "bulletins/SpoolFiles.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "model/Placeholders.h"
#include "model/UAMessage.h"

namespace {

// Launch time to the minute, as the WMO file names carry it.
std::string LaunchStamp(const tAscentSource& ascent) {
  // Twelve digits: the year, month, day, hour and minute of the launch.
  return ExpandDate("{yyyymmddhhnn}", ascent.LaunchTime);
}

std::string TextSpoolName(TProduct product, const TUAMessage& m, const std::string& bbb) {
  // The centre appears twice, before the day-hour group and after "_C_"; an empty BBB simply drops
  // out of the name.
  return "A_" + ProductName(product) + m.Bufr.CCCC + ExpandDate("{ddhh00}", m.Ascent.NominalTime) +
         bbb + "_C_" + m.Bufr.CCCC + "_" + LaunchStamp(m.Ascent) + "_" + m.Station.StationIndText +
         ".txt";
}

}  // namespace

std::string DatedSpoolFolder(const tAscentSource& ascent) {
  // Backslashes separate the levels, so TLGSave and BUFRSave must end in their own separator.
  return ExpandDate("{yyyy\\mm\\}", ascent.NominalTime);
}

std::string TextSpoolPath(TProduct product, const tDiroSettings& settings,
                          const TUAMessage& message, const std::string& bbb) {
  const std::string dated =
      settings.TLGSave.empty() ? "" : settings.TLGSave + DatedSpoolFolder(message.Ascent);
  return dated + TextSpoolName(product, message, bbb);
}

void SaveTextBulletin(TProduct product, const std::string& text, const tDiroSettings& settings,
                      const TUAMessage& message, const std::string& bbb, TPrompt& prompt) {
  // The folders must exist before the atomic write; without TLGSave the file lands in the current
  // folder and no folder is created.
  if (!settings.TLGSave.empty()) ForceFolders(settings.TLGSave + DatedSpoolFolder(message.Ascent));
  const std::string path = TextSpoolPath(product, settings, message, bbb);
  WriteFileAtomic(path, text);
  // The dated folder the file really went to, as the platform writes paths.
  if (settings.TLG == TSpoolChannel::SpoolFolder)
    prompt.ShowMessage(txt("Файл ") + ExtractFileName(path) + txt(" сохранен в папку\r") +
                       DisplayPath(ExtractFilePath(path)));
}

void BuildBUFRFileName(TUAMessage& message) {
  const std::string heading = StripBlanks(message.Product.Heading);
  const std::string folder = ExtractFilePath(message.Ascent.SourceFile);
  if (message.Bufr.ShortName)
    message.Product.BUFRFile =
        folder + "A_" + heading + "_" + message.Station.StationIndText + ".bin";
  else
    message.Product.BUFRFile = folder + "A_" + heading + "_C_" + message.Bufr.CCCC + "_" +
                               LaunchStamp(message.Ascent) + "_" + message.Station.StationIndText +
                               ".bin";
}

bool CopyBUFRToSpool(const tDiroSettings& settings, const TUAMessage& message, TPrompt& prompt) {
  const std::string name = ExtractFileName(message.Product.BUFRFile);
  // With no spool folder the file stays beside the ascent's files, and only its name without
  // extension is reported.
  if (settings.BUFRSave.empty()) {
    prompt.ShowMessage(NameWithoutExt(message.Product.BUFRFile) + txt("\rсохранен"));
    return true;
  }
  bool copied = false;
  const std::string folder = settings.BUFRSave + DatedSpoolFolder(message.Ascent);
  try {
    ForceFolders(folder);
    // Through a temporary name, like every spool file: a spool reader never
    // sees half a message.
    std::string bytes;
    // A failed read leaves copied false and skips the write.
    copied = ReadFileBytes(message.Product.BUFRFile, bytes);
    if (copied) WriteFileAtomic(folder + name, bytes);
  } catch (const EAeroError&) {
    copied = false;
  }
  if (copied)
    prompt.ShowMessage(txt("Файл ") + name + txt(" скопирован в папку\r") + DisplayPath(folder));
  else prompt.ShowMessage(txt("Ошибка копирования в папку:") + DisplayPath(folder));
  return copied;
}
