#pragma once
// The operator's reject marks: one operation (reject, accept or toggle an
// item mask) over the selected levels, with the rules that keep the flags
// consistent with the data.
#include <cstdint>

#include "model/UAMessage.h"

class TPrompt;

enum class TFlagMode { Reject, Accept, Toggle };

// Entries of the mode box, in order: "-" reject, "+" accept, "±" toggle.
constexpr int kModeReject = 0;
constexpr int kModeAccept = 1;
constexpr int kModeToggle = 2;

// The mode of a flag button or key: Shift alone rejects, Ctrl alone accepts,
// both toggle; without a modifier the mode box decides.
TFlagMode FlagModeFor(bool shift, bool ctrl, int modeBoxIndex);
// The mode box entry that F1 chooses with the given modifiers; -1 when F1
// only focuses the box.
int ModeBoxIndexForF1(bool shift, bool ctrl);

// The mask with the items dropped that the level does not have.
uint8_t CleanFlagMask(const tAscentLevel& level, uint8_t mask);
// The flags a level gets from one operation (the surface level always gets 0;
// a rejected temperature always brings the dew point with it).
uint8_t NewLevelFlags(const tAscentLevel& level, uint8_t oldFlags, TFlagMode mode, uint8_t mask);

// The number of levels that are not wholly rejected: the start value of the
// consistency counter.
uint16_t CountCleanLevels(const tFlagRejArr& flags);

// Applies the operation to levels first..last of `flags` (nothing when first
// is negative), keeping cleanLevelCount in step.  A level that becomes wholly
// rejected while the counter is already 0 shows the internal-error message;
// the operation completes anyway.
void ApplyFlagOperation(const TUAMessage& message, tFlagRejArr& flags, int first, int last,
                        TFlagMode mode, uint8_t mask, uint16_t& cleanLevelCount, TPrompt& prompt);
