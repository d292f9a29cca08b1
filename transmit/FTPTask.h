#pragma once
// The record in which the send workflow hands one upload to the FTP channel
// (its settings fields come from DIRO.CNF, which delivery/Diro.h reads; the
// naming of the uploads is the send workflow's own) and the password
// unscrambling shared with the SMTP channel.
#include <cstdint>
#include <string>
#include <string_view>

struct tFTPTaskRecord {
  bool Passive = false;          // PASV
  bool CheckRemoteNames = true;  // always true after ReadFTPTask
  bool CheckSize = true;         // CHECKSIZE
  // URL: the server; "host:port" selects a port other than 21.
  std::string Host;
  std::string RemoteDir;         // PATH, blanks trimmed; empty = stay after login
  std::string User;              // USER
  std::string Password;          // PWD, plain or scrambled (PasswordEncoded)
  bool ForceConnect = false;     // FORCECONNECT
  bool ForceDisconnect = false;  // FORCEDISCONNECT
  uint32_t ConnectTimeout = 0;   // TOUT_CONNECT, ms, 0 = kFTPDefaultTimeout
  uint32_t ReceiveTimeout = 0;   // TOUT_RECEIVE: the wait for each answer
  uint32_t SendTimeout = 0;      // TOUT_SEND: the longest stall of the data
  uint16_t ChunkSize = 1024;     // CHUNK: 256 .. 4096, else 1024
  std::string ItemName;          // set by the caller: shown by its file-name part
  std::string TempName;          // set by the caller: name while uploading
  std::string RemoteName;        // set by the caller: final name, empty = keep TempName
  // Set by the caller: the bytes to upload, which the caller keeps alive
  // until the upload has ended.
  std::string_view Data;
  bool PasswordEncoded = false;  // encode
  std::string PasswordKey;       // enkey, read only with encode
};

// What a time-out setting of 0 stands for, in ms: a server that accepts the
// connection and then says nothing (at the greeting, after a command, during
// the data) still ends the upload, as the workstation's Internet library
// does with its own defaults.
constexpr uint32_t kFTPDefaultTimeout = 60000;
// A time-out setting as used: the default for 0.
inline uint32_t FTPTimeout(uint32_t setting) { return setting ? setting : kFTPDefaultTimeout; }

// Largest payload the send workflow hands over (the upload counts in 32 bits).
constexpr uint32_t kFTPMaxData = 655360;

// Unscrambles a stored password: hex pairs, each combined by exclusive-or
// with the key's characters in turn (an empty key leaves them as they are);
// a pair that is not hexadecimal counts as 32, a trailing odd character is
// ignored.
std::string DecodePassword(std::string_view key, std::string_view hex);
