/*
 * Fills a channel's FTP naming from one settings section, cutting the centre to four characters.
 */
#include "delivery/FtpNaming.h"

#include "base/MyIniFile.h"

void ReadFtpNaming(const TMyIniFile& settings, std::string_view section, tFtpNaming& naming) {
  naming.OldWmoFtp = settings.ReadBool(section, "FTPWMOOLD", true);
  naming.OriginCCCC = settings.ReadString(section, "CCCC0", "").substr(0, 4);
}
