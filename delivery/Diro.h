#pragma once
// DIRO.CNF, the station's sending settings, read in one place: every section,
// key and default of the file is here, and the rest of the program reads the
// plain records it fills.
//   [SPOOLING]  TLG TLGSave BUFR BUFRSave              -> tDiroSettings
//   [MAILTXT]   MailFrom MailTo CCTo BCCTo SubjA ... SubjD SubjSLOY SubjPriz
//   [MAILBIN]   MailFrom MailTo CCTo BCCTo Subj2AB Subj2ABCD
//   [Priz]      PrizHead PrizSecHead CRLF PrizOrgSep PrizSep PrizTail
//               PrizBBBHead PrizBBBTail
//   [FM35]      AHead ... DHead, AOrgSecHead ..., ASecHead ..., TEMPOrgSep
//               TEMPSep CRLF TEMPTail TEMPBBBHead TEMPBBBTail SLOYBBBHead
//               SLOYBBBTail
//   [SLOY]      SLOYHead SLOYOrgSecHead SLOYSecHead SLOYSep SLOYOrgSep SLOYTail
//               SLOYAsIs SLOYLoc SLOYYYGG SLOYYYGG1st SLOYNoIndex YYGGChar
//               SLOYmph UTCBias (SLOYLoc and UTCBias go to the ascent message)
//   [BUFR]      Center SubCenter IUKHead IUSHead CCCC ShortName WMOMssgFmt
//               BUFRBBBHead BUFRBBBTail Template        -> the ascent message
//   [FTPTXT] [FTPBIN]    PASV CHECKSIZE URL PATH USER PWD FORCECONNECT
//               FORCEDISCONNECT TOUT_CONNECT TOUT_RECEIVE TOUT_SEND CHUNK
//               encode enkey                            -> tFTPTaskRecord
//               FTPWMOOLD CCCC0                         -> tFtpNaming
//   [SMTPTXT] [SMTPBIN]  Mixed ForceMixed TLS SSL Raw Beat Status Info Cancel
//               HeadKod TextKod mime Tick host receipt login kenwort cipher
//               schlsl CAFile                           -> tSMTPTaskRecord
#include <string>
#include <string_view>
#include <vector>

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

// DIRO.CNF in the settings folder.
std::string DiroPath(const std::string& settingsFolder);

// The sections of the file, in the order of the table above: a section of
// another name is none of ours.
const std::vector<std::string>& DiroSections();

// The start-up step for DIRO.CNF in the settings folder: [SPOOLING] with the
// channel sections the chosen channels need ([FTPTXT]/[FTPBIN],
// [MAILTXT]/[MAILBIN], [SMTPTXT]/[SMTPBIN]), then [Priz], [FM35], [SLOY]
// (handing SLOYLoc and UTCBias to the message) and the message's [BUFR]
// settings.  A spool folder that does not exist is reported through the
// prompt and not used this run.  Raises EAeroError with the operator's text
// when the file is missing or a channel section is incomplete: the start-up
// stops there.  spoolBase, when given, is the folder relative spool folders
// resolve under (and are made in, open to their owner alone); otherwise they
// are relative to the current folder.
void ReadDiroSettings(const std::string& settingsFolder, TUAMessage& message, TPrompt& prompt,
                      tDiroSettings& settings, tChannelTasks& tasks,
                      const std::string& spoolBase = {});

// Sends through other channels than [SPOOLING] names (a channel code 0 ... 4;
// a negative code keeps the configured channel): the channels are set and
// their sections of DIRO.CNF in the settings folder read and checked as at
// start-up.
void SelectChannels(const std::string& settingsFolder, int textChannel, int bufrChannel,
                    TPrompt& prompt, tDiroSettings& settings, tChannelTasks& tasks);

// --- the steps of the two above, each over an open DIRO.CNF ----------------

// The bulletin settings: [SPOOLING] (with the mail sections of the chosen
// channels), [Priz], [FM35], [SLOY]; spoolBase as for ReadDiroSettings.
void ReadBulletinSettings(const TMyIniFile& diro, TUAMessage& message, TPrompt& prompt,
                          tDiroSettings& settings, const std::string& spoolBase = {});

// The mail sections [MAILTXT] / [MAILBIN] (addresses and subjects) of the
// channels the settings choose; nothing for the other channels.
void ReadMailSettings(const TMyIniFile& diro, tDiroSettings& settings);

// The task sections the chosen channels need ([FTPTXT]/[FTPBIN],
// [SMTPTXT]/[SMTPBIN]), with the mail addresses of the settings applied.
// Raises EAeroError with the operator's text when a section is incomplete.
void ReadChannelTasks(const TMyIniFile& diro, const tDiroSettings& settings, tChannelTasks& tasks);

// Fills the settings fields of an FTP task from its section (the caller's
// fields are left empty).  True only when URL, USER and PWD are all
// non-empty.
bool ReadFTPTask(const TMyIniFile& diro, std::string_view section, tFTPTaskRecord& task);

// Reads FTPWMOOLD and CCCC0 of an FTP task's section.
void ReadFtpNaming(const TMyIniFile& diro, std::string_view section, tFtpNaming& naming);

// Fills the settings fields of an SMTP task from its section.  True only
// when host, login and kenwort are all non-empty.
bool ReadSMTPTask(const TMyIniFile& diro, std::string_view section, tSMTPTaskRecord& task);

// Section [BUFR] into the message's BUFR settings (centre, headings,
// file-name style, TEMP template).  Raises EAeroError for a centre above
// 65535 or an unknown template; returns true otherwise.
bool LoadBUFRSettings(const TMyIniFile& diro, TUAMessage& message);

// --- the rules of single values ---------------------------------------------

// A spool folder as the settings give it: blanks trimmed, a backslash
// appended unless it is empty or ends with ":" or a separator ("D:" stays the
// current folder of drive D).
std::string SpoolFolderSetting(std::string_view value);

// A channel code of [SPOOLING]: the remainder of the absolute value by 5.
TSpoolChannel SpoolChannel(int value);

// The day-and-hour offset of [SLOY] UTCBias: the remainder by 13 with the
// sign of the value (-12 ... 12).
int UTCBiasHours(int value);

// A spool folder that does not exist is reported through the prompt and
// emptied: it is not used this run.  Answers the folder that was not found
// ("" when it was found or none was set).
std::string CheckSpoolFolder(std::string& folder, TPrompt& prompt);
