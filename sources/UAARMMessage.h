#pragma once
// The ascent source of the ARM family (sounding system 8): a binary ascent
// description (.stg) in a monthly raw folder, the processed series (.EDT) in
// a monthly result folder and the finished texts in a text folder.
#include <string>

#include "model/UAMessage.h"

class TuaARMMessage : public TUAMessage {
 public:
  TuaARMMessage();

  bool LoadAscent() override;
  std::string GetFileFilter(TDateTime date) const override;
  bool AssignSourceFile(const std::string& name, uint8_t& radiosondeType) override;
  bool GetTempFile(int part, std::string& path) const override;
  bool GetLayerFile(std::string& path) const override;
  bool GetSurfaceLayerFile(std::string& path) const override;
  std::string GetSourceFileName(TDateTime date) const override;
  // Also settles ArmDataFolder, TextFolder and UseTxtExt from the settings.
  void GetInitialFolder(const tSourceFolderSettings& settings, bool& found, std::string& folder,
                        TDateTime date) const override;

  // Root of the sounding software's data, with a trailing delimiter.  These
  // three come from the settings when the main window asks for the initial
  // folder (a const operation of the model), hence mutable.
  mutable std::string ArmDataFolder;
  // Folder of the text products, with a trailing delimiter.
  mutable std::string TextFolder;
  // Whether the text product files carry the extension ".txt".
  mutable bool UseTxtExt = false;
  std::string StgFile;  // the picked .stg file
  std::string EdtFile;  // the ascent's .EDT file

 private:
  std::string TextFile(const char* name) const;
};
