#pragma once
// A generated Zef ascent opened as a station opens it: the files written by
// the generator, the station set from the request, the ".info" file accepted
// by the Zef source, the operator's questions answered by a scripted prompt.
#include <memory>
#include <string>
#include <vector>

#include "base/ScriptedPrompt.h"
#include "sources/UAARMMessage.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

struct TOpenedZefAscent {
  TZefAscent Files;
  TUAZefMessage Message;
  TScriptedPrompt Prompt;
};

// nullptr (and a failed test) when the source refuses the written file.
std::unique_ptr<TOpenedZefAscent> OpenGeneratedZefAscent(const TZefAscentRequest& request);

// A generated ARM-family ascent of these records (station 27612, launched
// 04.03.2024 23:17:42 for the 00 UTC report of the 5th) written into folder,
// which becomes the message's data and text root, and opened in msg.  False
// (and a failed test) when the source refuses it.
bool OpenGeneratedArmAscent(TuaARMMessage& msg, const std::string& folder,
                            std::vector<TArmRecord> records);
