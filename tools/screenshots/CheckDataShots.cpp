#include "CheckDataShots.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "base/DateTime.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

// A generated ARM ascent of about 400 levels, read back by its source.
bool LoadAscent(TuaARMMessage& msg, const std::string& folder, TPrompt& prompt) {
  TArmProfileParams params;
  params.Step = 20;
  TArmAscent ascent;
  ascent.DataRoot = folder;
  ascent.NominalTime = EncodeDateTime(2024, 3, 5, 0, 0);
  ascent.LaunchTime = EncodeDateTime(2024, 3, 4, 23, 17, 42);
  ascent.StationIndex = 27612;
  ascent.Records = SyntheticArmProfile(params);
  const TArmAscentFiles files = WriteArmAscent(ascent);
  msg.ArmDataFolder = folder;
  msg.TextFolder = folder;
  msg.Station.StationInd = 27612;
  msg.Station.SystemCode = 8;
  msg.Prompt = &prompt;
  uint8_t code = 0;
  if (!msg.AssignSourceFile(files.StgFile, code)) return false;
  msg.SetPartI(false);
  return msg.LoadAscent();
}

// Flags some layers the way an operator would: whole levels, temperatures,
// dew points, heights, winds and a position.
void FlagSomeLevels(TCheckDataPresenter& check) {
  const auto flag = [&](int first, int last, TFlagButton button) {
    const TUAMessage& m = check.Message;
    check.BandChanged(m.Profile.Levels[first].Pressure, m.Profile.Levels[last].Pressure);
    check.ClickFlagRej(button, true, false);
  };
  flag(3, 4, TFlagButton::Level);
  flag(6, 7, TFlagButton::Temp);
  flag(9, 10, TFlagButton::DewPoint);
  flag(12, 12, TFlagButton::Height);
  flag(14, 15, TFlagButton::Wind);
  flag(17, 17, TFlagButton::Position);
  flag(19, 19, TFlagButton::Temp);
  flag(19, 19, TFlagButton::Wind);
}

}  // namespace

bool CheckDataShots(const QString& folder,
                    const std::function<bool(QWidget&, const QString&)>& grab) {
  QTemporaryDir work;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TuaARMMessage msg;
  if (!work.isValid() || !LoadAscent(msg, work.path().toStdString() + "/", prompt)) return false;
  bool ok = true;
  const struct {
    int mode;
    const char* file;
  } scenes[] = {{kModeToggle, "checkdata-toggle.png"},
                {kModeReject, "checkdata-reject.png"},
                {kModeAccept, "checkdata-accept.png"}};
  for (const auto& scene : scenes) {
    TCheckDataPresenter check(msg, false, prompt);
    if (!check.Open()) return false;
    FlagSomeLevels(check);
    // A flagged layer and the clean rows after it selected.
    check.BandChanged(msg.Profile.Levels[9].Pressure, msg.Profile.Levels[13].Pressure);
    check.Table.TopRow = 0;
    TfrmViewCheckData window(nullptr, check);
    window.cmbToggleMode->setCurrentIndex(scene.mode);
    // The toggle picture with the focus in the table, the others in the tool
    // bar (once the window is up: showing it focuses the table).
    if (scene.mode != kModeToggle)
      QTimer::singleShot(0, &window, [&window] { window.cmbToggleMode->setFocus(); });
    ok &= grab(window, folder + '/' + QString::fromLatin1(scene.file));
  }
  {  // Read-only (EditDATA=0): nothing that would change a flag can be pressed.
    TCheckDataPresenter check(msg, true, prompt);
    if (!check.Open()) return false;
    check.BandChanged(msg.Profile.Levels[9].Pressure, msg.Profile.Levels[13].Pressure);
    check.Table.TopRow = 0;
    TfrmViewCheckData window(nullptr, check);
    ok &= grab(window, folder + QStringLiteral("/checkdata-readonly.png"));
  }
  {  // The quality checks' findings: a temperature spike and a wind spike,
     // the second finding's level selected (as a double click selects it).
    TuaARMMessage spoilt;
    QTemporaryDir other;
    if (!other.isValid() || !LoadAscent(spoilt, other.path().toStdString() + "/", prompt))
      return false;
    spoilt.Profile.Levels[14].Temp += 12;
    spoilt.Profile.Levels[24].WindSpeed += 25;
    TCheckDataPresenter check(spoilt, false, prompt);
    if (!check.Open()) return false;
    TfrmViewCheckData window(nullptr, check);
    QTimer::singleShot(0, &window, [&window] {
      window.btnQC->click();
      window.lbxFindings->setCurrentRow(1);
      emit window.lbxFindings->itemDoubleClicked(window.lbxFindings->item(1));
    });
    ok &= grab(window, folder + QStringLiteral("/checkdata-findings.png"));
  }
  return ok;
}
