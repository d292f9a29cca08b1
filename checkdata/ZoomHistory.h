#pragma once
// The zoom history of the check charts: the view each chart showed before
// each of its rubber-band zooms, newest last, so that undo can step back
// through them.
#include <optional>
#include <vector>

#include "checkdata/Extents.h"

template <class TView>
class TViewHistory {
 public:
  void Push(const TView& view) { views_.push_back(view); }
  // The view before the newest zoom, taken off the history; none when the
  // chart has not been zoomed since the history began.
  std::optional<TView> StepBack() {
    if (views_.empty()) return std::nullopt;
    TView v = views_.back();
    views_.pop_back();
    return v;
  }
  void Clear() { views_.clear(); }
  size_t Depth() const { return views_.size(); }

 private:
  std::vector<TView> views_;
};

struct tZoomHistory {
  TViewHistory<tTHView> TH;
  TViewHistory<tDVView> DV;
  TViewHistory<tXYView> XY;
  void Clear() {
    TH.Clear();
    DV.Clear();
    XY.Clear();
  }
};
