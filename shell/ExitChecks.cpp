/*
 * Decides whether the main window may close and what happens as it closes. FormCloseQuery asks
 * only while a BUFR product is still owed. FormClose first lets the operator answer about a
 * desktop mail that is still running, then marks the window as closing. When the last-used details
 * changed, it writes ASCVAR.CNF and runs the antenna-correction reminder. The reminder keeps a
 * confirmation time and a reminder count in ASCVAR.CNF, so its state carries over from one run to
 * the next.
 */
#include "shell/ExitChecks.h"

#include <string>

#include "base/CodePage.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "delivery/Ascvar.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"

namespace {

// A confirmation time above this means the corrections were never confirmed.
constexpr TDateTime kNeverConfirmed = 99990.0;
constexpr TDateTime kUnsetConfirmation = 99999.0;
constexpr double kReminderInterval = 31.0;  // days

// The count holds the reminders given before, so a number is shown only from the second one on: n
// of 0 or 1 prints nothing, n of 2 prints "№2".
void ShowReminderNumber(TPrompt& prompt, long long n) {
  if (n > 1) prompt.ShowMessage(txt("Это было напоминание №") + std::to_string(n));
}

}  // namespace

bool FormCloseQuery(TAscentDetails& details) {
  if (!details.BufrPending) return true;
  // The caption shows only the text up to the zero byte; the rest is the
  // fuller wording kept with it.
  std::string caption = txt("Сообщение BUFR еще не отправлено!\r");
  caption += '\0';
  caption += txt("Пожалуйста, подтвердите выход из программы");
  enum : int { kGoOn = 1 };
  // The default and cancel buttons are both 1 ("Продолжить работу"), so dismissing the box keeps
  // the window open.
  const int answer = details.Prompt().MCMessageBox(
      {caption, txt("Продолжить работу"), txt("Выйти из программы")}, mcConfirmation, 1, 1);
  return answer == kGoOn;
}

bool FormClose(TAscentDetails& details) {
  TPrompt& prompt = details.Prompt();
  if (details.MailInProgress) {
    enum : int { kGoOn = 1 };
    const int answer = prompt.MCMessageBox(
        {txt("Отправка e-mail еще не завершена!\rПожалуйста, завершите или прервите отправку"),
         txt("Продолжить работу"), txt("Завершить работу программы")},
        mcConfirmation, 1, 1);
    if (answer != kGoOn) return false;
    if (details.MailInProgress)
      prompt.ShowMessage(txt("Убедитесь, что отправка e-mail завершена!"));
  }
  // Closing is set before the save, so an error raised while writing ASCVAR.CNF still leaves the
  // window marked as closing.
  details.Closing = true;
  if (details.AscvarChanged) {
    details.SaveAscentDefaults();
    RemindAntennaCorrections(details);
  }
  return true;
}

void RemindAntennaCorrections(TAscentDetails& details) {
  const TUAMessage& message = details.Message();
  // Only system codes 3 to 7 get the reminder; every other code returns without reading or writing
  // anything.
  if (message.Station.SystemCode < 3 || message.Station.SystemCode > 7) return;
  TPrompt& prompt = details.Prompt();
  const std::string& ascvar = details.AscvarFile();
  // kUnsetConfirmation is the value returned when no confirmation is stored. It is above
  // kNeverConfirmed, so the first run only stores the current time with a count of 0.
  const tAntennaReminder stored = ReadAntennaReminder(ascvar, kUnsetConfirmation);
  const TDateTime confirmed = stored.Confirmed;
  const long long n = stored.Count;
  const TDateTime now = details.Clock().NowLocal();
  const double az = message.Meta.AzimuthCorrection;
  const double el = message.Meta.ElevationCorrection;

  // With a correction missing, the reminder is always shown. No time is written, and the count
  // goes up, for example from 2 to 3.
  if (IsMissing(az) || IsMissing(el)) {
    prompt.ShowMessage(txt("Задайте в настройках поправки по азимуту и углу места!"));
    ShowReminderNumber(prompt, n);
    WriteAntennaReminder(ascvar, std::nullopt, n + 1);
  } else if (confirmed > kNeverConfirmed) {
    WriteAntennaReminder(ascvar, now, 0);
  } else if (now > confirmed + kReminderInterval) {
    enum : int { kCorrectionsCurrent = 1 };
    const int answer = prompt.MCMessageBox(
        {txt("Запрос на подтверждение"),
         txt("Информация о поправках по азимуту и углу места могла устареть\rCorrAz=") +
             FormatReal(5, 2, az) + ",OrientCorrEl=" + FormatReal(5, 2, el),
         txt("Данные о поправках актуальны"), txt("Поправки будут уточнены к следующему разу")},
        mcWarning, 0, 0);
    // Button 1 starts a new 31-day period and zeroes the count; any other answer is counted like a
    // missing correction.
    if (answer == kCorrectionsCurrent) {
      WriteAntennaReminder(ascvar, now, 0);
    } else {
      ShowReminderNumber(prompt, n);
      WriteAntennaReminder(ascvar, std::nullopt, n + 1);
    }
  }
}
