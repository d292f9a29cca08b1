#pragma once
// Real servers for the transfer tests: a script of tests/peers run with the
// system's Python, on a free 127.0.0.1 port, stopped with the object.
#include <string>
#include <vector>

class TPeerServer {
 public:
  // Starts tests/peers/<script> with the arguments and waits until it names
  // its port.  The test fails (and Port() is 0) when it does not start.
  TPeerServer(const std::string& script, const std::vector<std::string>& args);
  ~TPeerServer();
  TPeerServer(const TPeerServer&) = delete;
  TPeerServer& operator=(const TPeerServer&) = delete;
  int Port() const { return port_; }

 private:
  int pid_ = -1;        // Linux: the server's process
  std::string folder_;  // Windows: where the server's ready and stop files are
  int port_ = 0;
};

// Runs a program (looked up on PATH) with arguments, no shell; its exit code,
// or -1 when it could not run.  Its output goes to outputFile when one is named.
// Under Wine the program is a Linux one, and arguments that are Windows paths
// reach it as the Linux paths of the same files.
int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile = "");

// A test CA and a server certificate for 127.0.0.1 and localhost, made with
// the openssl command in folder: ca.pem, server.pem, server.key.
bool MakeTestCertificates(const std::string& folder);
