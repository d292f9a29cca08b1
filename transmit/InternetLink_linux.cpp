/*
 * Tests whether a server can be reached by resolving the host and trying a non-blocking TCP
 * connect to each address in turn. It stops at the first address that connects. Each socket is
 * closed straight away, so nothing stays open for the upload.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "transmit/InternetLink.h"

bool EnsureInternetLink(const std::string& host, int port, unsigned timeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return false;
  // A time-out of 0 waits 15 s for each address, so several unreachable addresses add their waits
  // together.
  int waitMs = timeoutMs == 0 ? 15000 : static_cast<int>(timeoutMs);
  bool reached = false;
  for (addrinfo* a = found; a && !reached; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc == 0) {
      reached = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, waitMs) == 1) {
        int error = 0;
        socklen_t len = sizeof error;
        reached = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
      }
    }
    close(fd);
  }
  freeaddrinfo(found);
  return reached;
}

// Nothing was dialled.
void DropInternetLink() {}
#endif
