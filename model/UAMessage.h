#pragma once
// The ascent message: everything the program knows about the ascent being
// reported.  Abstract; TUAZefMessage and TuaARMMessage read the two families
// of sounding-software files into it.  Its fields are grouped into one
// record per part (station, code lists, BUFR settings, the product being
// made, the ascent's source, metadata, levels), each filled in one place.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

class TMyIniFile;
class TPrompt;

// Where the ascent sources look for their files ([OPTIONS] Src, [ARM] TLGPath
// and TXTExt of the program settings); a key that is not there leaves the
// source's own default.
struct tSourceFolderSettings {
  std::optional<std::string> Src;       // archive folder, a template with date placeholders
  std::optional<std::string> TextPath;  // ARM: folder of the text bulletins; default Src
  bool TxtExt = false;                  // ARM: the text bulletins end in ".txt"
};

// A floating-point quantity at or below this is missing.
constexpr double kMissingThreshold = -1e30;
// The value stored for a missing quantity.
constexpr double kMissing = -1e31;
inline bool IsMissing(double v) { return v <= kMissingThreshold; }
inline bool IsPresent(double v) { return v > kMissingThreshold; }

// Reject flags of a level.
enum : uint8_t {
  rfTemp = 1,
  rfHumidity = 2,
  rfHeight = 4,
  rfWind = 8,
  rfPosition = 16,
  rfAll = 31,
};

// The dew point is derived from the temperature: it is rejected with either.
inline bool DewPointRejected(uint8_t flags) { return flags & (rfTemp | rfHumidity); }

// Reject flags of a wind-shear record.
enum : uint8_t {
  sfAux = 1,
  sfShearAbove = 2,
  sfShearBelow = 4,
  sfPosition = 8,
  sfAll = 15,
};

// Level significance bits (Sig).
enum : uint32_t {
  sigSurface = 0x1,
  sigStandard = 0x2,
  sigTropopause = 0x4,
  sigMaxWind = 0x10,
  sigSignificantTemp = 0x20,
  sigSignificantHumidity = 0x40,
  sigSignificantWind1 = 0x80,
  sigSignificantWind2 = 0x100,
  sigBeginMissingTemp = 0x200,
  sigEndMissingTemp = 0x400,
  sigBeginMissingHumidity = 0x800,
  sigEndMissingHumidity = 0x1000,
  sigBeginMissingWind = 0x2000,
  sigEndMissingWind = 0x4000,
  sigTopOfWind = 0x8000,
  sigFixedHeight = 0x20000,
  sigMissingDataBits = 0x7E00,  // 0x200 .. 0x4000, rebuilt by every encoding
};

constexpr int kMaxLevels = 3000;
constexpr int kMaxShears = 6;

static_assert(std::endian::native == std::endian::little,
              "level records are stored as they are in little-endian files");

// One measured level; 64 bytes, the record of the check-results files.
struct tAscentLevel {
  uint8_t RejFlags;
  uint8_t Spare1[3];
  float Time;       // s since launch
  float Height;     // gpm
  float Pressure;   // hPa
  float WindDir;    // degrees, from
  float WindSpeed;  // m/s
  float Temp;       // degC
  float Humidity;   // %
  float DewPoint;   // degC
  float Spare2;
  double LatShift;  // degrees from the launch point
  double LonShift;
  uint32_t Sig;
  uint32_t Spare3;
};
static_assert(sizeof(tAscentLevel) == 64);
static_assert(offsetof(tAscentLevel, Time) == 4 && offsetof(tAscentLevel, Height) == 8 &&
              offsetof(tAscentLevel, Pressure) == 12 && offsetof(tAscentLevel, WindDir) == 16 &&
              offsetof(tAscentLevel, WindSpeed) == 20 && offsetof(tAscentLevel, Temp) == 24 &&
              offsetof(tAscentLevel, Humidity) == 28 && offsetof(tAscentLevel, DewPoint) == 32 &&
              offsetof(tAscentLevel, LatShift) == 40 && offsetof(tAscentLevel, LonShift) == 48 &&
              offsetof(tAscentLevel, Sig) == 56);

// A level's wind (direction and speed) and its position (the two shifts)
// each count as present in two senses.  "Any": at least one of the two
// values is there, so the pair has something to show or to flag.  "Both":
// the pair is whole, so it can be drawn, scaled or sent.
template <typename TLevel>
bool AnyPositionValue(const TLevel& l) {
  return IsPresent(l.LatShift) || IsPresent(l.LonShift);
}
template <typename TLevel>
bool BothPositionValues(const TLevel& l) {
  return IsPresent(l.LatShift) && IsPresent(l.LonShift);
}
template <typename TLevel>
bool AnyWindValue(const TLevel& l) {
  return IsPresent(l.WindDir) || IsPresent(l.WindSpeed);
}
template <typename TLevel>
bool BothWindValues(const TLevel& l) {
  return IsPresent(l.WindDir) && IsPresent(l.WindSpeed);
}

// One wind-shear record; 64 bytes.
struct tWindShearLevel {
  uint8_t RejFlags;
  uint8_t Spare1[7];
  double Time;
  double Pressure;
  double Aux;
  double LatShift;
  double LonShift;
  float ShearBelow;  // m/s in the 1 km layer below
  float ShearAbove;  // m/s in the 1 km layer above
  uint32_t Sig;
  uint32_t Spare2;
};
static_assert(sizeof(tWindShearLevel) == 64);
static_assert(offsetof(tWindShearLevel, Time) == 8 && offsetof(tWindShearLevel, Pressure) == 16 &&
              offsetof(tWindShearLevel, Aux) == 24 && offsetof(tWindShearLevel, LatShift) == 32 &&
              offsetof(tWindShearLevel, LonShift) == 40 &&
              offsetof(tWindShearLevel, ShearBelow) == 48 &&
              offsetof(tWindShearLevel, ShearAbove) == 52 && offsetof(tWindShearLevel, Sig) == 56);

// One reject-flag byte per level or wind-shear record.
using tFlagRejArr = std::vector<uint8_t>;

// One sonde type of a sounding system.
struct tRsSystemCodes {
  uint16_t code = 0;      // 0 02 011
  std::string type;       // display name
  uint8_t radcor = 0;     // 0 02 013
  uint8_t trackt = 0;     // 0 02 014
  uint8_t windeq = 0;     // 0 02 003
  double freq = 0;        // MHz
  uint16_t complet = 0;   // 0 02 015
  uint16_t conf = 0;      // 0 02 016
  uint16_t psensor = 0;   // 0 02 095
  uint16_t tsensor = 0;   // 0 02 096
  uint16_t usensor = 0;   // 0 02 097
  uint16_t humcor = 0;    // 0 02 017
  uint16_t geopcalc = 0;  // 0 02 191
  uint16_t manuf = 0;     // sonde maker for the 61616 group
  uint16_t model = 0;     // sonde model for the 61616 group
};

// One sounding system with its sonde types.
struct tGSSystemCodes {
  std::string Title;
  uint8_t HiRes = 0;
  uint16_t GroundSys = 0;  // 0 02 066
  uint16_t N = 0;          // number of sonde types
  std::vector<tRsSystemCodes> Sondes;
};

struct tBalloonCodes {
  uint16_t TypeCode = 0;   // 0 02 081
  uint16_t MakerCode = 0;  // 0 02 080
  std::string Name;
  double Weight = 0;  // kg
};
using tBalloonCodesArray = std::vector<tBalloonCodes>;

struct tGasCodes {
  uint16_t Code = 0;  // 0 02 084
  std::string Name;
};
using tGasCodesArray = std::vector<tGasCodes>;

struct tTerminationCodes {
  uint16_t Code = 0;     // 0 35 035
  std::string Name;      // shown to the operator
  std::string BUFRText;  // sent in the 60-character field
};
using tTerminationCodesArray = std::vector<tTerminationCodes>;

// Extent of the sonde metadata in the BUFR message ([BUFR] ExtMeta, the low
// byte of the setting).  Any other value sends no metadata, like emNone.
enum TExtMeta : uint8_t {
  emNone = 0,                // block B alone
  emShortList = 1,           // a short list of separate metadata elements
  emFullList = 2,            // the full list of separate elements
  emSequence = 3,            // the metadata sequence 3 01 128
  emSequenceWithGround = 4,  // the sequence and the ground-system group
};

// The TEMP template of both BUFR products ([BUFR] Template of DIRO.CNF).
enum TTempTemplate : uint32_t {
  ttTemp309052 = 309052,  // WMO index, pressure to 10 Pa, height to 1 gpm
  ttTemp309057 = 309057,  // WIGOS identifier, pressure to 1 Pa, height to 0.1 gpm
};
// The lowest master table version that holds 3 09 057.
constexpr uint8_t kMasterVersionFor309057 = 31;

// Sonde, ground-system, balloon and flight metadata.  The defaults are the
// BUFR missing values of each element's width.
struct tAscentMeta {
  uint8_t RadiosondeType = 255;
  uint8_t SolarIRCorrection = 15;
  uint8_t TrackingTechnique = 127;
  uint8_t MeasuringEquipment = 15;
  std::string SerialNumber;  // at most 20 characters
  uint16_t AscentNumber = 16383;
  uint16_t ReleaseNumber = 7;
  std::string Observer;        // at most 4 characters
  double Frequency = 32767.0;  // Hz
  uint8_t GroundSystem = 63;
  double GroundHeight = kMissing;
  double AntennaHeight = kMissing;
  double AzimuthCorrection = kMissing;
  double ElevationCorrection = kMissing;
  uint8_t Radome = 3;
  uint8_t Completeness = 15;
  uint8_t Configuration = 31;
  uint8_t BalloonMaker = 63;
  uint8_t BalloonType = 31;
  double BalloonWeight = kMissing;  // kg
  uint8_t GasType = 15;
  double GasAmount = kMissing;  // kg (the nozzle lift)
  uint8_t BalloonShelter = 15;
  double TrainLength = kMissing;  // m
  uint8_t PressureSensor = 31;
  uint8_t TemperatureSensor = 31;
  uint8_t HumiditySensor = 31;
  uint8_t HumidityCorrection = 31;
  uint8_t GeopotentialCalc = 15;
  std::string SoftwareId;  // at most 12 characters
  std::string Group61616 = "61616 00000";
  uint8_t TerminationReason = 31;
  std::string TerminationText;  // at most 60 characters
  bool Include61616 = true;
  uint8_t SondeMaker = 0;
  uint8_t SondeModel = 0;
  uint8_t NIMBnum = 0;
};

// Text lengths of the fixed-size fields.
constexpr size_t kSerialNumberLength = 20;
constexpr size_t kObserverLength = 4;
constexpr size_t kSoftwareIdLength = 12;
constexpr size_t kTerminationTextLength = 60;

// --- the parts of the ascent message, each filled in one place ---------------

// STATION.CNF: filled by TUAMessage::LoadStation (model/Station.cpp).
struct tStationSettings {
  uint8_t SystemCode = 0;  // the configured sounding system, [NIMB] NIMB
  bool SingleSystem = true;
  double StationLat = 0, StationLon = 0;
  double StationBarometerHeight = 0, StationGroundHeight = 0, StationRSReleaseHeight = 0;
  // What is wrong with the position or a height (file, key, value, cause);
  // empty when all are good.  Only the BUFR products carry them, so only
  // they refuse (PrepareLevels).
  std::string StationNumbersError;
  uint32_t StationInd = 0;
  std::string StationIndText;
  // [Station] WIGOS as written; empty when absent.  Checked where the BUFR
  // products use it (StationWigosId, WigosId.h).
  std::string WigosIdText;
};

// BUFRCODES.CNF: filled by TUAMessage::LoadCodeLists (model/CodeLists.cpp):
// its section [BUFR], then the system's codes, balloons, gases and
// termination reasons.
struct tCodeLists {
  TExtMeta ExtMeta = emNone;
  // LoadBUFRSettings (delivery/Diro.cpp), which reads the template, raises
  // it to what 3 09 057 needs.
  uint8_t MasterTableVersion = 25;
  uint8_t LocalTableVersion = 0;
  uint32_t CnfVer = 0;
  tGSSystemCodes SystemCodes;
  tBalloonCodesArray Balloons;
  tGasCodesArray Gases;
  tTerminationCodesArray Terminations;
};

// [BUFR] of DIRO.CNF: filled by LoadBUFRSettings (delivery/Diro.cpp).
struct tBUFRSettings {
  TTempTemplate TempTemplate = ttTemp309052;
  uint16_t Centre = 0;
  uint16_t SubCentre = 255;
  bool ShortName = false;
  bool WMOMssgFmt = false;
  std::string CCCC;
  std::string IUKHead, IUSHead;
  std::string BUFRBBBHead, BUFRBBBTail;
};

// The BUFR product being made: filled by the send workflow for each one
// (shell/SendWorkflow.cpp, with BuildHeading and BuildBUFRFileName).
struct tBUFRProduct {
  bool PartI = true;  // "BUFR I"; false: "BUFRII"
  uint16_t UpdateSequence = 0;
  std::string Heading;
  std::string SequenceNumber;
  std::string BUFRFile;
};

// The ascent chosen: its file and times, set by the source when the file is
// accepted (AssignSourceFile); the cloud group its texts hold, set when it
// is loaded; the report time's offset, from the layer bulletin's settings
// (LoadLayerSettings, delivery/Diro.cpp).
struct tAscentSource {
  std::string SourceFile;
  std::string SourceName;
  TDateTime LaunchTime = 0;
  TDateTime NominalTime = 0;
  TDateTime ReportTime = 0;
  bool UseTimeOffset = false;
  double TimeOffset = 0;
  std::string CloudGroup;
  bool CloudGroupInvalid = true;
};

// The measured levels and wind-shear records: filled by the source's
// LoadAscent; the data check sets their reject flags.
struct tAscentProfile {
  uint16_t LevelCount = 0;
  std::array<tAscentLevel, kMaxLevels> Levels{};
  uint16_t ShearCount = 0;
  std::array<tWindShearLevel, kMaxShears> Shears{};
};

class TUAMessage {
 public:
  virtual ~TUAMessage();
  TUAMessage(const TUAMessage&) = delete;
  TUAMessage& operator=(const TUAMessage&) = delete;

  // --- operations the sources provide -------------------------------------
  // Reads the levels of SourceFile (see the sources).  False when the data
  // cannot be read.
  virtual bool LoadAscent() = 0;
  virtual std::string GetSystemTitle() const { return Codes.SystemCodes.Title; }
  virtual std::string GetFileFilter(TDateTime date) const = 0;
  // Accepts or refuses a chosen file; sets SourceFile, SourceName, LaunchTime,
  // NominalTime, ReportTime and answers the radiosonde type read from the
  // source (255 when it holds none).
  virtual bool AssignSourceFile(const std::string& name, uint8_t& radiosondeType) = 0;
  virtual bool GetTempFile(int part, std::string& path) const = 0;
  virtual bool GetLayerFile(std::string& path) const = 0;
  virtual bool GetSurfaceLayerFile(std::string& path) const = 0;
  virtual std::string GetSourceFileName(TDateTime date) const = 0;
  virtual void GetInitialFolder(const tSourceFolderSettings& settings, bool& found,
                                std::string& folder, TDateTime date) const = 0;
  virtual bool SetSondeType(int code);
  virtual uint8_t GetSondeCode(int index) const;

  // Resets the per-ascent state; Full also resets the settings-derived fields.
  void ClearMessage(bool full);

  // --- lists for the operator ---------------------------------------------
  void FillSondeList(std::vector<std::string>& strings) const;
  void FillBalloonList(std::vector<std::string>& strings) const;
  void FillGasList(std::vector<std::string>& strings) const;
  void FillTerminationList(std::vector<std::string>& strings) const;

  // --- setters --------------------------------------------------------------
  bool SelectSondeSystem(int index);
  std::string BuildGroup61616(int index) const;
  void SetSerialNumber(const std::string& text);
  void SetAscentNumber(uint16_t n) { Meta.AscentNumber = n; }
  void SetReleaseNumber(uint16_t n) { Meta.ReleaseNumber = n; }
  void SetObserver(const std::string& text);
  void SetTrainLength(double m) { Meta.TrainLength = m; }
  void SetGasAmount(double kg) { Meta.GasAmount = kg; }
  bool SelectBalloon(int index);
  bool SelectGas(int index);
  bool SelectTermination(int index);
  void SetPartI(bool flag) { Product.PartI = flag; }
  void SetUpdateSequence(uint16_t n) { Product.UpdateSequence = n; }
  void SetSequenceNumber(int n);
  void SetUseTimeOffset(bool flag);
  void SetTimeOffset(double days);
  void ValidateCloudGroup();
  // ReportTime from NominalTime, UseTimeOffset and TimeOffset.
  void UpdateReportTime();

  // --- station, code lists, BUFR settings, headings -------------------------
  // (Station.cpp, CodeLists.cpp, Placeholders.cpp; the BUFR settings of
  // DIRO.CNF: LoadBUFRSettings in delivery/Diro.h)
  // STATION.CNF of the folder; raises EAeroError for a system code this
  // source does not serve and for a missing or bad station index; false for
  // any other bad or missing value.
  bool LoadStation(const std::string& folder, int code);
  // BUFRCODES.CNF after its checksum: section [BUFR], then the system's
  // codes, balloons, gases and termination reasons.  Raises EAeroError for a
  // table version above 255.
  bool LoadCodeLists(const std::string& file);
  // Heading := the expanded IUKHead (PartI) or IUSHead.
  void BuildHeading(const std::string& bbb);
  std::string ExpandTemplate(const std::string& templ, const std::string& bbb) const;

  // --- usability predicates -----------------------------------------------
  static bool LevelUsable(const tAscentLevel& level);
  static bool LevelUsableWith(const tAscentLevel& level, uint8_t flags);
  static bool WindUsable(const tAscentLevel& level);
  static bool HeightUsable(const tAscentLevel& level);
  static bool ShearUsable(const tWindShearLevel& record);

  // --- fields ---------------------------------------------------------------
  uint16_t SupportedSystems = 0;  // bit n: system code n accepted
  tStationSettings Station;
  tCodeLists Codes;
  tBUFRSettings Bufr;
  tBUFRProduct Product;
  tAscentSource Ascent;
  // Filled by the station (LoadStation), the code lists (LoadCodeLists) and
  // the operator (the setters above).
  tAscentMeta Meta;
  tAscentProfile Profile;

  // Where the sources ask the operator their questions (owned by the caller;
  // must be set before LoadAscent).
  TPrompt* Prompt = nullptr;

  bool Supports(int code) const {
    return code >= 0 && code <= 15 && (SupportedSystems >> code & 1u) != 0;
  }

 protected:
  // A subclass sets its supported systems; the base then clears the message.
  explicit TUAMessage(uint16_t supportedSystems);
};

// Compares two date-times to the second (ties to even): -1 when b is earlier
// than a, 0 on the same second, 1 when b is later.
int CompareSeconds(TDateTime a, TDateTime b);
