#pragma once
// "host" or "host:port" as the FTP and SMTP settings write a server.
#include <string>
#include <string_view>

// Splits text at its first ":"; both halves trimmed.  port is 0 when there is
// no ":" or nothing after it (the protocol's default port).  False when the
// port text is not a number in 1 .. 65535.
bool SplitHostPort(std::string_view text, std::string& host, int& port);
