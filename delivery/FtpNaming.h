#pragma once
// How the send workflow names and wraps the uploads of one FTP channel, from
// the channel's task section of DIRO.CNF (FTPTXT, FTPBIN; read by
// ReadFtpNaming in delivery/Diro.h).  The FTP engine uploads whatever bytes
// and names it is given; these keys are ours.
#include <string>

struct tFtpNaming {
  bool OldWmoFtp = true;   // FTPWMOOLD: the older WMO FTP envelope and numbered names
  std::string OriginCCCC;  // CCCC0, at most 4 characters; empty: from the station index
};
