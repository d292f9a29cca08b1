#pragma once
// The senders' settings of DIRO.CNF: the FTP and SMTP task records of the text
// and BUFR channels, read beside the bulletin settings at start-up.
#include <string>

#include "bulletins/DiroSettings.h"
#include "delivery/FtpNaming.h"
#include "transmit/FTPTask.h"
#include "transmit/SMTPTask.h"

class TMyIniFile;
class TPrompt;
class TUAMessage;

// The task records of the FTP and SMTP channels, one each for the text
// bulletins and for BUFR, with the naming of the FTP uploads; the main window
// keeps them for the run.
struct tChannelTasks {
  tFTPTaskRecord TextFTP, BUFRFTP;
  tFtpNaming TextFTPNaming, BUFRFTPNaming;
  tSMTPTaskRecord TextSMTP, BUFRSMTP;
};

// The task sections the chosen channels need ([FTPTXT]/[FTPBIN],
// [SMTPTXT]/[SMTPBIN]), with the mail addresses of the settings applied.
// Raises EAeroError with the operator's text when a section is incomplete.
void ReadChannelTasks(const TMyIniFile& diro, const tDiroSettings& settings, tChannelTasks& tasks);

// The start-up step for DIRO.CNF in the settings folder: [SPOOLING] with the
// channel sections the chosen channels need ([FTPTXT]/[FTPBIN],
// [MAILTXT]/[MAILBIN], [SMTPTXT]/[SMTPBIN]), then [Priz], [FM35], [SLOY]
// (handing SLOYLoc and UTCBias to the message) and the message's [BUFR]
// settings.  A spool folder that does not exist is reported through the
// prompt and not used this run.  Raises EAeroError with the operator's text
// when the file is missing or a channel section is incomplete: the start-up
// stops there.
void ReadDiroSettings(const std::string& settingsFolder, TUAMessage& message, TPrompt& prompt,
                      tDiroSettings& settings, tChannelTasks& tasks);

// Sends through other channels than [SPOOLING] names (a channel code 0 ... 4;
// a negative code keeps the configured channel): the channels are set and
// their sections of DIRO.CNF in the settings folder read and checked as at
// start-up.
void SelectChannels(const std::string& settingsFolder, int textChannel, int bufrChannel,
                    TPrompt& prompt, tDiroSettings& settings, tChannelTasks& tasks);
