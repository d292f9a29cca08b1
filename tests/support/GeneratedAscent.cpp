#include "GeneratedAscent.h"

#include <gtest/gtest.h>

std::unique_ptr<TOpenedZefAscent> OpenGeneratedZefAscent(const TZefAscentRequest& request) {
  auto opened = std::make_unique<TOpenedZefAscent>();
  opened->Files = WriteZefAscent(request);
  SetGeneratedStation(opened->Message, request);
  opened->Message.Prompt = &opened->Prompt;
  uint8_t code = 0;
  if (!opened->Message.AssignSourceFile(opened->Files.InfoFile, code)) {
    ADD_FAILURE() << "the Zef source refuses " << opened->Files.InfoFile;
    return nullptr;
  }
  return opened;
}
