#pragma once
// An observer that keeps everything an engine reports, as a window would show
// it, and presses "Прервать" when told to.
#include <functional>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "transmit/TransferObserver.h"

class TRecordingObserver : public TTransferObserver {
 public:
  struct tPhase {
    std::string text;  // UTF-8, for readable test failures
    bool red;
  };
  void Caption(const std::string& text) override { caption = Cp1251ToUtf8(text); }
  void Phase(const std::string& text, bool failure) override {
    phases.push_back({Cp1251ToUtf8(text), failure});
  }
  void Status(const std::string& text) override { statuses.push_back(Cp1251ToUtf8(text)); }
  void Progress(const std::string& text) override {
    progress.push_back(Cp1251ToUtf8(text));
    if (cancelAfterProgress > 0 && static_cast<int>(progress.size()) >= cancelAfterProgress)
      cancel = true;
  }
  void Heartbeat() override { ++heartbeats; }
  bool CancelRequested() override { return cancel; }

  const tPhase& LastPhase() const {
    static const tPhase none{"<none>", false};
    return phases.empty() ? none : phases.back();
  }
  bool StatusContains(const std::string& utf8) const {
    for (const std::string& s : statuses)
      if (s.find(utf8) != std::string::npos) return true;
    return false;
  }

  std::string caption;
  std::vector<tPhase> phases;
  std::vector<std::string> statuses;
  std::vector<std::string> progress;
  int heartbeats = 0;
  bool cancel = false;
  int cancelAfterProgress = 0;  // > 0: ask to stop once this many progress lines came
};
