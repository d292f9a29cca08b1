#pragma once
// The mail the SMTP channel sends: headers (non-ASCII words encoded in the
// header character set), the text part or the file part, optionally inside a
// multipart/mixed container.  Blind copies are never written into it.
#include <string>

#include "transmit/SMTPTask.h"

// The message text, lines ending in CR LF.  Raises EAeroError with the
// system's reason when the file to attach cannot be read.
std::string BuildMimeMessage(const tSMTPTaskRecord& task);
