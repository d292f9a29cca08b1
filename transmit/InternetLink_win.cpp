#ifdef _WIN32
#include <windows.h>

#include <wininet.h>

#include "transmit/InternetLink.h"

// The system knows whether a connection exists and dials one on request.
bool EnsureInternetLink(const std::string&, int, unsigned) {
  DWORD flags = 0;
  if (InternetGetConnectedState(&flags, 0)) return true;
  return InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE, nullptr) != FALSE;
}

void DropInternetLink() { InternetAutodialHangup(0); }
#endif
