/*
 * Reads the FTP and SMTP task sections of DIRO.CNF for the text and BUFR channels.
 * ReadDiroSettings resets both records and reads the bulletin settings before the tasks, because
 * ReadChannelTasks picks its sections by the channels and takes the mail addresses that the
 * settings already hold. SelectChannels changes the channels, then reads the mail sections again
 * and rebuilds the tasks.
 */
#include "delivery/ChannelTasks.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "model/UAMessage.h"

namespace {

std::string DiroPath(const std::string& settingsFolder) {
  return IncludeTrailingDelim(settingsFolder) + "DIRO.CNF";
}

}  // namespace

// An FTP section is read only for a channel set to FTP. A missing or incomplete [FTPBIN] is
// therefore no error while BUFR goes some other way.
void ReadChannelTasks(const TMyIniFile& ini, const tDiroSettings& s, tChannelTasks& tasks) {
  if (s.TLG == scFTP) {
    if (!ReadFTPTask(ini, "FTPTXT", tasks.TextFTP))
      throw EAeroError(txt("Ошибка загрузки FTPTXT!"));
    ReadFtpNaming(ini, "FTPTXT", tasks.TextFTPNaming);
  }
  if (s.BUFR == scFTP) {
    if (!ReadFTPTask(ini, "FTPBIN", tasks.BUFRFTP))
      throw EAeroError(txt("Ошибка загрузки FTPBIN!"));
    ReadFtpNaming(ini, "FTPBIN", tasks.BUFRFTPNaming);
  }
  // The addresses come from the settings, so ReadMailSettings must have run before this. An empty
  // CC or BCC there leaves the task's field as ReadSMTPTask left it.
  auto smtp = [&](const char* section, int kind, tSMTPTaskRecord& task) {
    if (!ReadSMTPTask(ini, section, task))
      throw EAeroError(section + txt("-ошибка загрузки настроек!"));
    task.MailTo = s.MailTo[kind];
    ApplyMailFrom(task, s.MailFrom[kind]);
    if (!s.CCTo[kind].empty()) task.CCTo = s.CCTo[kind];
    if (!s.BCCTo[kind].empty()) task.BCCTo = s.BCCTo[kind];
    task.TextBody = kind == mkText;
  };
  if (s.TLG == scSMTP) smtp("SMTPTXT", mkText, tasks.TextSMTP);
  if (s.BUFR == scSMTP) smtp("SMTPBIN", mkBUFR, tasks.BUFRSMTP);
}

void ReadDiroSettings(const std::string& settingsFolder, TUAMessage& message, TPrompt& prompt,
                      tDiroSettings& settings, tChannelTasks& tasks) {
  const std::string path = DiroPath(settingsFolder);
  if (!FileExists(path)) throw EAeroError(txt("Не найден ") + DisplayPath(path));
  const TMyIniFile diro(path);
  settings = tDiroSettings();
  tasks = tChannelTasks();
  ReadBulletinSettings(diro, message, prompt, settings);
  ReadChannelTasks(diro, settings, tasks);
  if (!message.LoadBUFRSettings(diro)) throw EAeroError(path);
}

void SelectChannels(const std::string& settingsFolder, int textChannel, int bufrChannel,
                    TPrompt& prompt, tDiroSettings& settings, tChannelTasks& tasks) {
  // When both codes are negative, nothing is read, checked or changed.
  if (textChannel < 0 && bufrChannel < 0) return;
  const std::string path = DiroPath(settingsFolder);
  if (!FileExists(path)) throw EAeroError(txt("Не найден ") + DisplayPath(path));
  const TMyIniFile diro(path);
  if (textChannel >= 0) settings.TLG = SpoolChannel(textChannel);
  if (bufrChannel >= 0) {
    settings.BUFR = SpoolChannel(bufrChannel);
    if (settings.BUFR == scSpoolFolder) CheckSpoolFolder(settings.BUFRSave, prompt);
  }
  ReadMailSettings(diro, settings);
  tasks = tChannelTasks();
  ReadChannelTasks(diro, settings, tasks);
}
