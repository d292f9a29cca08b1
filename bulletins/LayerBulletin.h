#pragma once
// The national layer bulletin "СЛОЙ": one coded line of layer means taken
// from the sounding software's layer file, with the station index and,
// when configured, a day-and-hour group (optionally in local time) put in
// front of it, wrapped with the wording of DIRO.CNF [SLOY].
#include "bulletins/Bulletin.h"

class TPrompt;
class TUAMessage;
struct tDiroSettings;

// False (after telling the operator through the prompt) when the file is
// missing or the line is not in the expected form; raises EAeroError when the
// file cannot be read.
bool BuildLayerBulletin(const tDiroSettings& settings, const TUAMessage& message,
                        const tBulletinChoice& choice, TPrompt& prompt, tBulletin& bulletin);
