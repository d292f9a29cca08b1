/*
 * Turns the operator's modifiers and mode box into a reject, accept or toggle mode and computes
 * each level's new flags. It then applies one operation over a span of levels while keeping a
 * counter of levels that are not wholly rejected (rfAll) in step.
 */
#include "checkdata/FlagOperations.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/Prompt.h"

TFlagMode FlagModeFor(bool shift, bool ctrl, int modeBoxIndex) {
  if (shift && ctrl) return TFlagMode::Toggle;
  if (shift) return TFlagMode::Reject;
  if (ctrl) return TFlagMode::Accept;
  // Modifiers always win over the box, and an unknown box index toggles.
  switch (modeBoxIndex) {
    case kModeReject: return TFlagMode::Reject;
    case kModeAccept: return TFlagMode::Accept;
    default: return TFlagMode::Toggle;
  }
}

int ModeBoxIndexForF1(bool shift, bool ctrl) {
  if (shift && ctrl) return kModeToggle;
  if (shift) return kModeReject;
  if (ctrl) return kModeAccept;
  return -1;
}

uint8_t CleanFlagMask(const tAscentLevel& level, uint8_t mask) {
  if (IsMissing(level.Temp)) mask &= ~rfTemp;
  if (IsMissing(level.DewPoint)) mask &= ~rfHumidity;
  if (IsMissing(level.Height)) mask &= ~rfHeight;
  if (!BothWindValues(level)) mask &= ~rfWind;
  if (!BothPositionValues(level)) mask &= ~rfPosition;
  return mask;
}

uint8_t NewLevelFlags(const tAscentLevel& level, uint8_t oldFlags, TFlagMode mode, uint8_t mask) {
  // The surface level ends clean whatever its old flags and the mode.
  if (level.Sig & sigSurface) return 0;
  mask = CleanFlagMask(level, mask);
  uint8_t flags = oldFlags;
  switch (mode) {
    case TFlagMode::Reject: flags = oldFlags | mask; break;
    case TFlagMode::Accept: flags = oldFlags & ~mask; break;
    case TFlagMode::Toggle:
      // If any present item of the mask is still unset, all of them are set; otherwise all are
      // cleared. E.g. old rfTemp with mask rfTemp|rfHeight rejects both.
      flags = (mask & ~oldFlags) ? (oldFlags | mask) : (oldFlags & ~mask);
      break;
  }
  // Applied after every mode, so accepting the dew point alone cannot clear it while the
  // temperature stays rejected.
  if (flags & rfTemp) flags |= rfHumidity;
  return flags;
}

uint16_t CountCleanLevels(const tFlagRejArr& flags) {
  return static_cast<uint16_t>(
      std::count_if(flags.begin(), flags.end(), [](uint8_t f) { return f != rfAll; }));
}

void ApplyFlagOperation(const TUAMessage& message, tFlagRejArr& flags, int first, int last,
                        TFlagMode mode, uint8_t mask, uint16_t& cleanLevelCount, TPrompt& prompt) {
  if (first < 0 || last < first) return;
  last = std::min(last, static_cast<int>(flags.size()) - 1);
  for (int i = first; i <= last; ++i) {
    const uint8_t old = flags[i];
    const uint8_t now = NewLevelFlags(message.Profile.Levels[i], old, mode, mask);
    // A level leaving rfAll raises the counter and one entering rfAll lowers it. Other changes
    // leave it alone.
    if (old == rfAll && now != rfAll) {
      ++cleanLevelCount;
    } else if (old != rfAll && now == rfAll) {
      if (cleanLevelCount == 0)
        prompt.ShowMessage(txt("Внутренняя ошибка, просьба сообщить в КВД!?"));
      else --cleanLevelCount;
    }
    flags[i] = now;
  }
}
