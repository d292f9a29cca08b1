#pragma once
// The ascent source of the Zef file family (sounding systems 0 to 7): an
// ascent is a family of text files sharing one base name that carries the
// launch time; the operator picks its ".info" description file and every
// other file is found by changing the extension.
#include <string>

#include "model/UAMessage.h"

class TTextFile;

// The two layouts of the TAE-3 table: A for systems 0 and 7, B for 2, 4, 6.
enum class TTAE3Form { A, B };

class TUAZefMessage : public TUAMessage {
 public:
  TUAZefMessage();

  // The load sequence (ZefLoadAscent.cpp): the TAE-3 table, the surface
  // layer and the raw series (systems 0, 2, 4, 6, 7), or the profile file
  // and the surface layer (1, 3, 5).  False when the operator cancelled or
  // the files gave no levels; raises EAeroError with the operator's text for
  // every failure.
  bool LoadAscent() override;

  // "Последние выпуски|<yesterday>*.info;<today>*.info|Все выпуски|*.info".
  std::string GetFileFilter(TDateTime date) const override;
  // Accepts a ".info" file: dates it from its name and reads its
  // RadioZondType (255 when there is none).  Raises EAeroError when the name
  // gives no launch time.
  bool AssignSourceFile(const std::string& name, uint8_t& radiosondeType) override;
  // One file holds all four TEMP parts, so the part is ignored.
  bool GetTempFile(int part, std::string& path) const override;
  bool GetLayerFile(std::string& path) const override;
  bool GetSurfaceLayerFile(std::string& path) const override;
  std::string GetSourceFileName(TDateTime date) const override;
  void GetInitialFolder(const tSourceFolderSettings& settings, bool& found, std::string& folder,
                        TDateTime date) const override;

  // Merges the surface-layer table at path into the loaded profile
  // (SurfaceLayerReader.cpp).  False when the operator cancelled.
  bool ReadSurfaceLayer(const std::string& path);
  // Reads the TAE-3 table from an open file into an emptied profile
  // (TAE3Reader.cpp).  False when the operator cancelled.
  bool ReadTAE3(TTAE3Form form, TTextFile& file);
  // Gives the loaded levels the flight time and position of the raw record
  // measured at them, and for systems 1 to 6 the special wind points of the
  // .SP file (RawDataReader.cpp).  False when the file has no header line or
  // the operator cancelled.
  bool ReadRawData(const std::string& path);
  // Reads the profile file from an open file into an emptied profile
  // (ProfileReader.cpp).  False when its column heading is wrong or the
  // operator cancelled.
  bool ReadProfile(TTextFile& file);

  // --- the system-number table ----------------------------------------------
  // Default archive folder template of a system ("" for an unknown one).
  static std::string DefaultArchiveFolder(int systemCode);
  // Systems 5 to 7 write compact names ("yyyymmdd-hhnn"), the others dotted
  // ones ("d.m.yyyy-h.n").
  static bool UsesCompactNames(int systemCode) { return systemCode >= 5 && systemCode <= 7; }
  // Systems 1 to 6 write the KN04, LAYERS, GROUND and RAW variants; 0 and 7
  // the KN4-only, LAYER, GLAYER and RAWDATA ones.
  static bool UsesGroundVariant(int systemCode) { return systemCode >= 1 && systemCode <= 6; }
  // The TAE-3 systems and their table form.
  static bool UsesTAE3(int systemCode);
  static TTAE3Form TAE3FormOf(int systemCode) {
    return systemCode == 0 || systemCode == 7 ? TTAE3Form::A : TTAE3Form::B;
  }

  // The launch time a base name carries; 0 when it names no valid time.
  // Raises EAeroError when a number in it cannot be read.
  static TDateTime LaunchTimeFromName(const std::string& baseName, bool& compactForm);
  // The day prefix of the ascent files of a date ("yyyymmdd-" or "d.m.yyyy-").
  std::string DayPrefix(TDateTime date) const;
};
