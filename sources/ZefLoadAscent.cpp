// The load sequence of the Zef family: which files make the profile of an
// ascent, in which order they are read, and what the operator is asked when
// an optional one is missing.
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"

namespace {

// Asks whether to go on without an optional file; true for "Продолжить".
bool GoOnWithout(const TUAMessage& msg, const std::string& question) {
  enum : int { kCancel = 2 };  // the close box too
  return AskOperator(msg, question, {txt("Продолжить"), txt("Отменить")}, mcConfirmation, 1, 0) !=
         kCancel;
}

std::string SurfaceLayerQuestion(const std::string& name) {
  return txt("Нет файла ПРИЗЕМНЫЙ СЛОЙ ") + name +
         txt("!\rПродолжить формирование BUFR без данных ПРИЗЕМНЫЙ СЛОЙ?");
}

std::string NoLevels(const std::string& path) {
  return txt("Файл ") + DisplayPath(path) + txt(": в нем нет ни одного уровня");
}

}  // namespace

bool TUAZefMessage::LoadAscent() {
  Profile.ShearCount = 0;
  const int sys = Station.SystemCode;
  if (sys > 7) return false;
  const bool ground = UsesGroundVariant(sys);

  if (!UsesTAE3(sys)) {
    // Profile set.
    std::string prof = ChangeFileExt(Ascent.SourceFile, ".prof.1");
    if (!FileExists(prof)) prof = ChangeFileExt(Ascent.SourceFile, ".prof");
    if (!FileExists(prof)) throw EFileUnreadable(txt("Нет файла prof!"), prof);
    {
      TTextFile file;
      if (!file.Open(prof)) throw EFileUnreadable(txt("!Ошибка ввода PROF!"), prof);
      if (!ReadProfile(file)) return false;
    }
    // An empty profile is nothing to check or encode; said, so that a file
    // cut short right after its header does not end the click in silence.
    if (Profile.LevelCount == 0) throw EFileUnreadable(NoLevels(prof), prof);
    const std::string groundFile = ChangeFileExt(Ascent.SourceFile, ".GROUND");
    if (!FileExists(groundFile)) return GoOnWithout(*this, SurfaceLayerQuestion("GROUND"));
    if (!ReadSurfaceLayer(groundFile))
      throw EFileUnreadable(txt("Ошибка чтения GROUND!"), groundFile);
    return true;
  }

  // TAE-3 set: the table, the surface layer, the raw series.
  std::string table = ChangeFileExt(Ascent.SourceFile, ".tae3");
  if (!FileExists(table)) {
    if (TAE3FormOf(sys) == TTAE3Form::A) throw EFileUnreadable(txt("Нет файла tae3!"), table);
    table = ChangeFileExt(Ascent.SourceFile, ".tae03");
    if (!FileExists(table)) throw EFileUnreadable(txt("Нет файлов tae3/tae03!"), table);
  }
  Profile.LevelCount = 0;
  {
    TTextFile file;
    if (!file.Open(table)) throw EFileUnreadable(txt("!Ошибка ввода ТАЭ-3!"), table);
    if (!ReadTAE3(TAE3FormOf(sys), file)) return false;
  }
  // A table without a level (cut short after its header, say) would leave
  // a product of the surface layer alone.
  if (Profile.LevelCount == 0) throw EFileUnreadable(NoLevels(table), table);

  const std::string g = ground ? "GROUND" : "GLAYER";
  const std::string groundFile = ChangeFileExt(Ascent.SourceFile, "." + g);
  if (!FileExists(groundFile)) {
    if (!GoOnWithout(*this, SurfaceLayerQuestion(g))) return false;
  } else if (!ReadSurfaceLayer(groundFile)) {
    throw EFileUnreadable(txt("Ошибка чтения ") + g + "!", groundFile);
  }
  if (Profile.LevelCount == 0) return false;

  const std::string r = ground ? "RAW" : "RAWDATA";
  const std::string rawFile = ChangeFileExt(Ascent.SourceFile, "." + r);
  if (!FileExists(rawFile))
    return GoOnWithout(*this, txt("Нет файла исходных данных ") + r +
                                  txt("\rПродолжить формирование BUFR без привязки результатов "
                                      "зондирования к полетному времени и координатам?"));
  if (!ReadRawData(rawFile)) throw EFileUnreadable(txt("Ошибка чтения ") + r + "!", rawFile);
  return true;
}
