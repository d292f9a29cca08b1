/*
 * Opens generated ascents in a source the way a station would: the generator writes the files, the
 * message gets its station and prompt, and the source's AssignSourceFile must accept the written
 * file, otherwise the test is failed.
 */
#include "GeneratedAscent.h"

#include <gtest/gtest.h>

#include "base/DateTime.h"

std::unique_ptr<TOpenedZefAscent> OpenGeneratedZefAscent(const TZefAscentRequest& request) {
  auto opened = std::make_unique<TOpenedZefAscent>();
  opened->Files = WriteZefAscent(request);
  SetGeneratedStation(opened->Message, request);
  // The prompt is a member of the same heap object as the message, so this pointer stays valid for
  // as long as the returned object lives.
  opened->Message.Prompt = &opened->Prompt;
  uint8_t code = 0;
  if (!opened->Message.AssignSourceFile(opened->Files.InfoFile, code)) {
    ADD_FAILURE() << "the Zef source refuses " << opened->Files.InfoFile;
    return nullptr;
  }
  return opened;
}

bool OpenGeneratedArmAscent(TuaARMMessage& msg, const std::string& folder,
                            std::vector<TArmRecord> records) {
  msg.ArmDataFolder = folder;
  // The text folder is the folder with "TLG/" appended, so folder should end with a separator.
  msg.TextFolder = folder + "TLG/";
  msg.Station.StationInd = 27612;
  msg.Station.StationLat = 55.75;
  msg.Station.StationLon = 37.6;
  msg.Station.StationGroundHeight = 147;
  msg.Station.StationBarometerHeight = 148.3;
  msg.Station.StationRSReleaseHeight = 149;
  TArmAscent ascent;
  ascent.DataRoot = folder;
  ascent.TextFolder = msg.TextFolder;
  ascent.NominalTime = EncodeDateTime(2024, 3, 5, 0, 0);
  ascent.LaunchTime = EncodeDateTime(2024, 3, 4, 23, 17, 42);
  ascent.StationIndex = 27612;
  ascent.Records = std::move(records);
  const TArmAscentFiles files = WriteArmAscent(ascent);
  uint8_t code = 0;
  if (!msg.AssignSourceFile(files.StgFile, code)) {
    ADD_FAILURE() << "the ARM source refuses " << files.StgFile;
    return false;
  }
  return true;
}
