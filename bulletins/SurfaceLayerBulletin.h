#pragma once
// The national surface-layer bulletin "ПРИЗ": the sounding software's
// surface-layer table, wrapped with the wording of DIRO.CNF [Priz].
#include "bulletins/Bulletin.h"

class TPrompt;
class TUAMessage;
struct tDiroSettings;

// Lines the ARM family's surface-layer file carries before the table.
constexpr int kArmSurfaceLayerHeaderLines = 3;

// False (after telling the operator) when the file is missing or the
// configured end mark is absent; raises EAeroError when the file cannot be
// read.
bool BuildSurfaceLayerBulletin(const tDiroSettings& settings, const TUAMessage& message,
                               const tBulletinChoice& choice, TPrompt& prompt, tBulletin& bulletin);
