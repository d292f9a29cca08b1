#pragma once
// A generated Zef ascent opened as a station opens it: the files written by
// the generator, the station set from the request, the ".info" file accepted
// by the Zef source, the operator's questions answered by a scripted prompt.
#include <memory>

#include "model/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

struct TOpenedZefAscent {
  TZefAscent Files;
  TUAZefMessage Message;
  TScriptedPrompt Prompt;
};

// nullptr (and a failed test) when the source refuses the written file.
std::unique_ptr<TOpenedZefAscent> OpenGeneratedZefAscent(const TZefAscentRequest& request);
