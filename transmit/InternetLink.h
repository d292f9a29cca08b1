#pragma once
// Whether the workstation can reach a server at all, for the FTP channel's
// FORCECONNECT.  On Windows this asks the system's connected state and dials
// when needed; on Linux nothing dials, so it checks that the host resolves
// and accepts a connection.
#include <string>

bool EnsureInternetLink(const std::string& host, int port, unsigned timeoutMs);
// Hangs up what EnsureInternetLink dialled (FORCEDISCONNECT).
void DropInternetLink();
