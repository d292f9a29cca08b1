#pragma once
// The words for a failed libcurl call, shared by the FTP and SMTP engines.
#include <curl/curl.h>

#include <string>

// libcurl's own text (its error buffer when it wrote one, else the code's
// text); a wait that ran out (a server that went silent, data that stopped
// moving) is first named as such, in the operator's language.
std::string CurlErrorText(CURLcode rc, const char* errorBuffer);
