#pragma once
// How a transfer engine (FTP upload, SMTP send) talks to whoever shows its
// progress.  The engines run on the caller's thread and block; the window
// keeps itself responsive through Heartbeat, and the operator's "Прервать"
// reaches the engine through CancelRequested.  All texts are Windows-1251.
#include <string>

class TTransferObserver {
 public:
  virtual ~TTransferObserver() = default;
  // The window caption.
  virtual void Caption(const std::string& text) = 0;
  // The phase line; failure shows it in red.
  virtual void Phase(const std::string& text, bool failure) = 0;
  // The status line (client events, server answers, error texts).
  virtual void Status(const std::string& text) = 0;
  // The progress line (bytes sent, socket events).
  virtual void Progress(const std::string& text) = 0;
  // Lets pending window events run.
  virtual void Heartbeat() = 0;
  // True once the operator has asked to stop.
  virtual bool CancelRequested() = 0;
};

// How a transfer ended.
enum class TTransferResult { Success, Failure, Cancelled };
