/*
 * Holds the source-independent behaviour of the ascent message: resets, operator pick lists,
 * selections copied from the loaded code lists into Meta, report-time upkeep, the cloud-group
 * check, and reject-flag predicates for levels and wind-shear records. The Fill and Select methods
 * walk the same code-list vectors, so a position in a filled list selects that entry. An index
 * outside the vector returns false and leaves Meta untouched. Both time-offset setters recompute
 * ReportTime at once.
 */
#include "model/UAMessage.h"

#include <cmath>
#include <cstring>

#include "base/TextUtils.h"

TUAMessage::TUAMessage(uint16_t supportedSystems) : SupportedSystems(supportedSystems) {
  // The full clear puts the settings-derived fields at their defaults before any configuration is
  // read.
  ClearMessage(true);
}

TUAMessage::~TUAMessage() {
  Codes.SystemCodes.Sondes.clear();
  Codes.Balloons.clear();
  Codes.Gases.clear();
  Codes.Terminations.clear();
}

void TUAMessage::ClearMessage(bool full) {
  if (full) {
    Station.StationInd = 0;
    Station.StationIndText.clear();
    Codes.MasterTableVersion = 25;
    Codes.LocalTableVersion = 0;
    Bufr.TempTemplate = ttTemp309052;
    Bufr.SubCentre = 255;
    // Meta is reset only on a full clear, because LoadStation and the code lists fill much of it;
    // a per-ascent clear keeps those values and the operator's picks.
    Meta = tAscentMeta{};
  }
  Product.PartI = true;
  Product.UpdateSequence = 0;
  Product.BUFRFile.clear();
  Ascent.SourceFile.clear();
  Ascent.CloudGroup.clear();
  Profile.LevelCount = 0;
  Profile.ShearCount = 0;
  // The whole fixed arrays are zeroed, not just the counted prefix, so no level from a longer
  // previous ascent lingers; the records hold only numbers, so zero bytes give zero fields.
  std::memset(Profile.Levels.data(), 0, sizeof(tAscentLevel) * Profile.Levels.size());
  std::memset(Profile.Shears.data(), 0, sizeof(tWindShearLevel) * Profile.Shears.size());
}

bool TUAMessage::SetSondeType(int code) {
  // Keeps only the low byte: 300 becomes 44.
  Meta.RadiosondeType = static_cast<uint8_t>(code);
  return true;
}

uint8_t TUAMessage::GetSondeCode(int index) const {
  if (index < 0 || index >= static_cast<int>(Codes.SystemCodes.Sondes.size())) return 0;
  return static_cast<uint8_t>(Codes.SystemCodes.Sondes[static_cast<size_t>(index)].code);
}

void TUAMessage::FillSondeList(std::vector<std::string>& strings) const {
  strings.clear();
  // The list shows the code modulo 100, so code 123 appears as "23:" followed by the type.
  for (const auto& s : Codes.SystemCodes.Sondes)
    strings.push_back(std::to_string(s.code % 100) + ":" + s.type);
}

void TUAMessage::FillBalloonList(std::vector<std::string>& strings) const {
  strings.clear();
  // Weight is in kg and is shown in grams, rounded: 0.35 kg appears as "Name:350".
  for (const auto& b : Codes.Balloons)
    strings.push_back(b.Name + ":" +
                      std::to_string(static_cast<long long>(std::nearbyint(b.Weight * 1000.0))));
}

void TUAMessage::FillGasList(std::vector<std::string>& strings) const {
  strings.clear();
  for (const auto& g : Codes.Gases) strings.push_back(g.Name);
}

void TUAMessage::FillTerminationList(std::vector<std::string>& strings) const {
  strings.clear();
  for (const auto& t : Codes.Terminations) strings.push_back(t.Name);
}

bool TUAMessage::SelectSondeSystem(int index) {
  if (index < 0 || index >= static_cast<int>(Codes.SystemCodes.Sondes.size())) return false;
  const tRsSystemCodes& s = Codes.SystemCodes.Sondes[static_cast<size_t>(index)];
  Meta.RadiosondeType = static_cast<uint8_t>(s.code);
  Meta.SolarIRCorrection = s.radcor;
  Meta.TrackingTechnique = s.trackt;
  Meta.MeasuringEquipment = s.windeq;
  // freq is in MHz and Frequency in Hz: 403.5 becomes 403500000.
  Meta.Frequency = s.freq * 1000000.0;
  Meta.GroundSystem = static_cast<uint8_t>(Codes.SystemCodes.GroundSys);
  Meta.Completeness = static_cast<uint8_t>(s.complet);
  Meta.Configuration = static_cast<uint8_t>(s.conf);
  Meta.PressureSensor = static_cast<uint8_t>(s.psensor);
  Meta.TemperatureSensor = static_cast<uint8_t>(s.tsensor);
  Meta.HumiditySensor = static_cast<uint8_t>(s.usensor);
  Meta.HumidityCorrection = static_cast<uint8_t>(s.humcor);
  Meta.GeopotentialCalc = static_cast<uint8_t>(s.geopcalc);
  Meta.SondeMaker = static_cast<uint8_t>(s.manuf);
  Meta.SondeModel = static_cast<uint8_t>(s.model);
  // The group's first digit is Meta.NIMBnum, which LoadStation sets; until then a full clear
  // leaves it at 0.
  Meta.Group61616 = "61616 " + BuildGroup61616(index);
  return true;
}

std::string TUAMessage::BuildGroup61616(int index) const {
  if (index < 0 || index >= static_cast<int>(Codes.SystemCodes.Sondes.size())) return "00000";
  const tRsSystemCodes& s = Codes.SystemCodes.Sondes[static_cast<size_t>(index)];
  // Example: NIMBnum 1, manuf 7 and model 12 give "10712".
  return std::to_string(Meta.NIMBnum) + ZeroPad(s.manuf, 2) + ZeroPad(s.model, 2);
}

void TUAMessage::SetSerialNumber(const std::string& text) {
  Meta.SerialNumber = text.substr(0, kSerialNumberLength);
}

void TUAMessage::SetObserver(const std::string& text) {
  Meta.Observer = text.substr(0, kObserverLength);
}

bool TUAMessage::SelectBalloon(int index) {
  if (index < 0 || index >= static_cast<int>(Codes.Balloons.size())) return false;
  const tBalloonCodes& b = Codes.Balloons[static_cast<size_t>(index)];
  Meta.BalloonMaker = static_cast<uint8_t>(b.MakerCode);
  Meta.BalloonType = static_cast<uint8_t>(b.TypeCode);
  Meta.BalloonWeight = b.Weight;
  return true;
}

bool TUAMessage::SelectGas(int index) {
  if (index < 0 || index >= static_cast<int>(Codes.Gases.size())) return false;
  Meta.GasType = static_cast<uint8_t>(Codes.Gases[static_cast<size_t>(index)].Code);
  return true;
}

bool TUAMessage::SelectTermination(int index) {
  if (index < 0 || index >= static_cast<int>(Codes.Terminations.size())) return false;
  const tTerminationCodes& t = Codes.Terminations[static_cast<size_t>(index)];
  Meta.TerminationReason = static_cast<uint8_t>(t.Code);
  Meta.TerminationText = t.BUFRText.substr(0, kTerminationTextLength);
  return true;
}

void TUAMessage::SetSequenceNumber(int n) {
  // Any value outside 0..999 gives "///"; 7 gives "007".
  Product.SequenceNumber = n > 999 || n < 0 ? std::string("///") : ZeroPad(n, 3);
}

void TUAMessage::SetUseTimeOffset(bool flag) {
  Ascent.UseTimeOffset = flag;
  UpdateReportTime();
}

void TUAMessage::SetTimeOffset(double days) {
  Ascent.TimeOffset = days;
  UpdateReportTime();
}

void TUAMessage::UpdateReportTime() {
  // TimeOffset is in days, like TDateTime: an offset of -0.125 puts ReportTime three hours before
  // NominalTime.
  Ascent.ReportTime =
      Ascent.UseTimeOffset ? Ascent.NominalTime + Ascent.TimeOffset : Ascent.NominalTime;
}

void TUAMessage::ValidateCloudGroup() {
  // Starts invalid, so every early return below leaves the group refused.
  Ascent.CloudGroupInvalid = true;
  const std::string& g = Ascent.CloudGroup;
  if (g.size() != 5) return;
  for (char c : g)
    if (c != '/' && (c < '0' || c > '9')) return;
  // g[2] is only checked for being a digit or '/'. "41200" passes; "4/200" fails because a missing
  // second figure is allowed only with a first of 9 and the last two missing; "41/20" fails
  // because a missing fourth figure requires the fifth to be missing too.
  const char nh = g[0], cl = g[1], cm = g[3], ch = g[4];
  if (nh == '/') return;
  if (cl == '/' && !(nh == '9' && cm == '/' && ch == '/')) return;
  if (cm == '/' && ch != '/') return;
  Ascent.CloudGroupInvalid = false;
}

bool TUAMessage::LevelUsable(const tAscentLevel& level) {
  return LevelUsableWith(level, level.RejFlags);
}

bool TUAMessage::LevelUsableWith(const tAscentLevel& level, uint8_t flags) {
  // No flags means usable and all five means not. Otherwise the first quantity not rejected, in
  // the order temperature, humidity, height, wind, position, decides alone: with flags 5
  // (temperature and height) the answer is whether DewPoint is present.
  if (flags == rfAll) return false;
  if (flags == 0) return true;
  if (!(flags & rfTemp)) return IsPresent(level.Temp);
  if (!(flags & rfHumidity)) return IsPresent(level.DewPoint);
  if (!(flags & rfHeight)) return IsPresent(level.Height);
  if (!(flags & rfWind)) return AnyWindValue(level);
  if (!(flags & rfPosition)) return AnyPositionValue(level);
  return false;
}

bool TUAMessage::WindUsable(const tAscentLevel& level) {
  // Unlike LevelUsableWith, wind here needs both direction and speed.
  return level.RejFlags != rfAll && BothWindValues(level) && !(level.RejFlags & rfWind);
}

bool TUAMessage::HeightUsable(const tAscentLevel& level) {
  return level.RejFlags != rfAll && IsPresent(level.Height) && !(level.RejFlags & rfHeight);
}

bool TUAMessage::ShearUsable(const tWindShearLevel& record) {
  // Same scheme as LevelUsableWith; shear below is tested before shear above, although its bit is
  // the higher one.
  const uint8_t f = record.RejFlags;
  if (f == sfAll) return false;
  if (f == 0) return true;
  if (!(f & sfAux)) return IsPresent(record.Aux);
  if (!(f & sfShearBelow)) return IsPresent(record.ShearBelow);
  if (!(f & sfShearAbove)) return IsPresent(record.ShearAbove);
  if (!(f & sfPosition)) return AnyPositionValue(record);
  return false;
}

int CompareSeconds(TDateTime a, TDateTime b) {
  // TDateTime counts days, so multiplying by 86400 gives seconds; nearbyint rounds ties to even in
  // the default mode. For example, a = 0.5 and b = 0.5 plus one second give 1.
  const double sa = std::nearbyint(a * 86400.0);
  const double sb = std::nearbyint(b * 86400.0);
  if (sb < sa) return -1;
  if (sb > sa) return 1;
  return 0;
}
