#pragma once
// The layout of the TEMP message (section 3 descriptors and section 4
// elements), written once as data.  The descriptor list, the bit count and
// the writer of the data section all walk this table.  Private to bufr/.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bufr/Descriptor.h"
#include "bufr/PreparedTemp.h"
#include "model/UAMessage.h"

// Where a value is taken from: the message, its prepared levels, and the
// level group or wind-shear group being written.
struct tTempContext {
  const TUAMessage& Msg;
  const tPreparedTemp& Prepared;
  int Level = -1;  // index into Msg.Levels inside a level group
  int Shear = -1;  // index into Msg.Shears inside a wind-shear group
};

enum class TTempValue : uint8_t {
  Code,     // a code or flag figure; one that does not fit the width is written missing
  Number,   // a quantity: round(value × 10^Scale + UnitOffset) − Reference
  Text,     // characters, cut or filled with blanks; an empty text is missing
  Missing,  // always missing (all bits set)
  Levels,   // delayed replication of the level group (count, then the groups)
  Shears,   // delayed replication of the wind-shear group
};

// One element of section 4.
struct tTempElement {
  uint16_t Descriptor = 0;  // the element descriptor, named in range errors
  uint16_t Width = 0;       // bits (Text: 8 per character; replications: the count)
  TTempValue Kind = TTempValue::Missing;
  int8_t Scale = 0;        // Number: decimal scale
  int32_t UnitOffset = 0;  // Number: added to the scaled value before rounding
  int32_t Reference = 0;   // Number: BUFR reference value, subtracted after rounding
  uint32_t (*CodeOf)(const tTempContext&) = nullptr;
  double (*NumberOf)(const tTempContext&) = nullptr;  // kMissing: missing
  std::string_view (*TextOf)(const tTempContext&) = nullptr;
  // Number: the decimal digits a 2 07 YYY operator adds to the table B scale
  // (the width and reference in this row already include it).
  uint8_t ExtraScale = 0;
  // Levels and Shears: the group each replication repeats.
  const tTempElement* Group = nullptr;
  uint16_t GroupSize = 0;
};

// A part of the message sent under one condition: its section 3 descriptors
// and the elements they expand to.
struct tTempBlock {
  bool (*Included)(const TUAMessage&);
  std::span<const uint16_t> Descriptors;
  std::span<const tTempElement> Elements;
};

// The table itself.  It lives in this header so that the writer can walk
// the level and wind-shear groups, thousands of times a message, with every
// element known at compile time.
namespace temp_layout {

using C = const tTempContext&;

inline constexpr uint16_t D(int f, int x, int y) { return Descriptor(f, x, y); }

inline constexpr tTempElement Code(uint16_t d, uint16_t width, uint32_t (*of)(C)) {
  return {.Descriptor = d, .Width = width, .Kind = TTempValue::Code, .CodeOf = of};
}
inline constexpr tTempElement Number(uint16_t d, uint16_t width, int8_t scale, int32_t reference,
                                     double (*of)(C), int32_t unitOffset = 0) {
  return {.Descriptor = d,
          .Width = width,
          .Kind = TTempValue::Number,
          .Scale = scale,
          .UnitOffset = unitOffset,
          .Reference = reference,
          .NumberOf = of};
}
inline constexpr tTempElement Text(uint16_t d, uint16_t chars, std::string_view (*of)(C)) {
  return {.Descriptor = d,
          .Width = static_cast<uint16_t>(8 * chars),
          .Kind = TTempValue::Text,
          .TextOf = of};
}
inline constexpr tTempElement Missing(uint16_t d, uint16_t width) {
  return {.Descriptor = d, .Width = width, .Kind = TTempValue::Missing};
}

// The same quantity under 2 07 001: one more decimal digit.
inline constexpr tTempElement Precise(tTempElement e) {
  e.ExtraScale = 1;
  return e;
}

// Runs of elements one after another, as one table.
template <size_t... N>
constexpr std::array<tTempElement, (N + ...)> Join(const tTempElement (&... runs)[N]) {
  std::array<tTempElement, (N + ...)> out{};
  size_t i = 0;
  auto append = [&](const auto& run) {
    for (const tTempElement& e : run) out[i++] = e;
  };
  (append(runs), ...);
  return out;
}

inline const tAscentMeta& M(C c) { return c.Msg.Meta; }
inline const tAscentLevel& L(C c) { return c.Msg.Profile.Levels[static_cast<size_t>(c.Level)]; }
inline const tWindShearLevel& S(C c) { return c.Msg.Profile.Shears[static_cast<size_t>(c.Shear)]; }
inline double Unless(bool missing, double v) { return missing ? kMissing : v; }

// Times since launch: a negative time is no time.
inline double SinceLaunch(double t) { return IsPresent(t) && t >= 0 ? t : kMissing; }

// ---- the cloud group (Nh CL h CM CH) ----------------------------------------

struct tCloudCoding {
  uint32_t Significance = 63, Amount = 15, Low = 63, Middle = 63, High = 63;
  double BaseMetres = kMissing;
};

inline bool IsDigit1to9(char c) { return c >= '1' && c <= '9'; }

inline tCloudCoding CloudCoding(const TUAMessage& msg) {
  tCloudCoding k;
  if (msg.Ascent.CloudGroupInvalid || msg.Ascent.CloudGroup.size() != 5) return k;
  const std::string& g = msg.Ascent.CloudGroup;
  const char nh = g[0], cl = g[1], h = g[2], cm = g[3], ch = g[4];
  const bool noCloud = nh == '0' && cl == '0' && cm == '0' && ch == '0';

  if (noCloud) k.Significance = 62;
  else if (nh == '9') k.Significance = 5;
  else if (IsDigit1to9(cl)) k.Significance = 7;
  else if (IsDigit1to9(cm)) k.Significance = 8;
  else if (IsDigit1to9(ch)) k.Significance = 0;

  k.Amount = nh >= '0' && nh <= '9' ? static_cast<uint32_t>(nh - '0') : 15u;

  if (!noCloud && h != '/') {
    static constexpr double kBase[9] = {25, 75, 150, 250, 450, 800, 1250, 1750, 2250};
    if (h >= '0' && h <= '8') {
      k.BaseMetres = kBase[h - '0'];
    } else if (h == '9') {
      if (nh == '0' && ch >= '1' && ch <= '8') k.BaseMetres = 8000;
      else if (cl != '0') k.BaseMetres = 2500;
      else if (cm != '0') k.BaseMetres = 4000;
    }
  }

  auto type = [&](char x, uint32_t offset, uint32_t obscured) {
    if (nh == '0') return offset;
    if (nh == '9' || x == '/') return obscured;
    return static_cast<uint32_t>(x - '0') + offset;
  };
  k.Low = type(cl, 30, 62);
  k.Middle = type(cm, 20, 61);
  k.High = type(ch, 10, 60);
  return k;
}

// ---- the significance flags 0 08 042 ------------------------------------------

// Flag table 0 08 042 from a level's prepared significance and reject flags.
inline uint32_t SoundingSignificance(uint32_t s, uint8_t rej) {
  const bool tempOk = !(rej & rfTemp);
  const bool humOk = !DewPointRejected(rej);
  const bool windOk = !(rej & rfWind);
  uint32_t f = 0;
  if (s & sigSurface) f |= 0x20000;
  if (s & sigStandard) f |= 0x10000;
  if (tempOk) {
    if (s & sigTropopause) f |= 0x8000;
    if (s & sigSignificantTemp) f |= 0x2000;
    if (s & sigBeginMissingTemp) f |= 0x400;
    if (s & sigEndMissingTemp) f |= 0x200;
  }
  if (humOk) {
    if (s & sigSignificantHumidity) f |= 0x1000;
    if (s & sigBeginMissingHumidity) f |= 0x100;
    if (s & sigEndMissingHumidity) f |= 0x80;
  }
  if (windOk) {
    if (s & sigMaxWind) f |= 0x4000 | 0x800;
    if (s & (sigSignificantWind1 | sigSignificantWind2)) f |= 0x800;
    if (s & sigBeginMissingWind) f |= 0x40;
    if (s & sigEndMissingWind) f |= 0x20;
  }
  if (s & sigTopOfWind) f |= 0x10;
  return f;
}

inline uint32_t ShearSignificance(uint32_t s) {
  uint32_t f = 0;
  if (s & sigMaxWind) f |= 0x4800;
  if (s & (sigSignificantWind1 | sigSignificantWind2)) f |= 0x800;
  if (s & sigTopOfWind) f |= 0x10;
  return f;
}

inline bool WindWritten(C c) {
  const tAscentLevel& l = L(c);
  return c.Level <= c.Prepared.LastWindLevel && BothWindValues(l) && !(l.RejFlags & rfWind);
}

// ---- elements used in more than one block -------------------------------------

inline constexpr tTempElement kSerial =
    Text(D(0, 1, 81), 20, [](C c) -> std::string_view { return M(c).SerialNumber; });
inline constexpr tTempElement kAscentNumber =
    Code(D(0, 1, 82), 14, [](C c) -> uint32_t { return M(c).AscentNumber; });
inline constexpr tTempElement kReleaseNumber =
    Code(D(0, 1, 83), 3, [](C c) -> uint32_t { return M(c).ReleaseNumber; });
inline constexpr tTempElement kObserver =
    Text(D(0, 1, 95), 4, [](C c) -> std::string_view { return M(c).Observer; });
inline constexpr tTempElement kCompleteness =
    Code(D(0, 2, 15), 4, [](C c) -> uint32_t { return M(c).Completeness; });
inline constexpr tTempElement kConfiguration =
    Code(D(0, 2, 16), 5, [](C c) -> uint32_t { return M(c).Configuration; });
inline constexpr tTempElement kHumidityCorrection =
    Code(D(0, 2, 17), 5, [](C c) -> uint32_t { return M(c).HumidityCorrection; });
inline constexpr tTempElement kGroundSystem =
    Code(D(0, 2, 66), 6, [](C c) -> uint32_t { return M(c).GroundSystem; });
inline constexpr tTempElement kFrequency =
    Number(D(0, 2, 67), 15, -5, 0, [](C c) { return M(c).Frequency; });
inline constexpr tTempElement kBalloonMaker =
    Code(D(0, 2, 80), 6, [](C c) -> uint32_t { return M(c).BalloonMaker; });
inline constexpr tTempElement kBalloonType =
    Code(D(0, 2, 81), 5, [](C c) -> uint32_t { return M(c).BalloonType; });
inline constexpr tTempElement kBalloonWeight =
    Number(D(0, 2, 82), 12, 3, 0, [](C c) { return M(c).BalloonWeight; });
inline constexpr tTempElement kGasType =
    Code(D(0, 2, 84), 4, [](C c) -> uint32_t { return M(c).GasType; });
inline constexpr tTempElement kGasAmount =
    Number(D(0, 2, 85), 13, 3, 0, [](C c) { return M(c).GasAmount; });
inline constexpr tTempElement kTrainLength =
    Number(D(0, 2, 86), 10, 1, 0, [](C c) { return M(c).TrainLength; });
inline constexpr tTempElement kPressureSensor =
    Code(D(0, 2, 95), 5, [](C c) -> uint32_t { return M(c).PressureSensor; });
inline constexpr tTempElement kTemperatureSensor =
    Code(D(0, 2, 96), 5, [](C c) -> uint32_t { return M(c).TemperatureSensor; });
inline constexpr tTempElement kHumiditySensor =
    Code(D(0, 2, 97), 5, [](C c) -> uint32_t { return M(c).HumiditySensor; });
inline constexpr tTempElement kRadome =
    Code(D(0, 2, 103), 2, [](C c) -> uint32_t { return M(c).Radome; });
inline constexpr tTempElement kGeopotentialCalc =
    Code(D(0, 2, 191), 4, [](C c) -> uint32_t { return M(c).GeopotentialCalc; });
inline constexpr tTempElement kSoftware =
    Text(D(0, 25, 61), 12, [](C c) -> std::string_view { return M(c).SoftwareId; });
inline constexpr tTempElement kGroundHeight =
    Number(D(0, 7, 7), 17, 0, -1000, [](C c) { return M(c).GroundHeight; });
inline constexpr tTempElement kAntennaHeight =
    Number(D(0, 2, 102), 8, 0, 0, [](C c) { return M(c).AntennaHeight; });
// 0 25 065 and 0 25 066 are 11 bits wide in table B; 2 01 133 widens them by 5.
inline constexpr tTempElement kAzimuthCorrection =
    Number(D(0, 25, 65), 16, 2, -1000, [](C c) { return M(c).AzimuthCorrection; });
inline constexpr tTempElement kElevationCorrection =
    Number(D(0, 25, 66), 16, 2, -1000, [](C c) { return M(c).ElevationCorrection; });

// Latitude and longitude, of the station and displacements.
inline constexpr int32_t kLatReference = -9000000;
inline constexpr int32_t kLonReference = -18000000;
// Temperatures are kept in degrees Celsius; the message codes kelvin.
inline constexpr int32_t kKelvin = 27315;  // 273.15 K at scale 2

// ---- block A: the metadata sequence 3 01 128 ----------------------------------

inline constexpr uint16_t kBlockADescriptors[] = {D(3, 1, 128)};
inline constexpr tTempElement kBlockA[] = {
    kSerial,
    kAscentNumber,
    kReleaseNumber,
    kObserver,
    kCompleteness,
    kConfiguration,
    kHumidityCorrection,
    kGroundSystem,
    kFrequency,
    kBalloonMaker,
    kBalloonType,
    kBalloonWeight,
    Code(D(0, 2, 83), 4, [](C c) -> uint32_t { return M(c).BalloonShelter; }),
    kGasType,
    kGasAmount,
    kTrainLength,
    kPressureSensor,
    kTemperatureSensor,
    kHumiditySensor,
    kRadome,
    kGeopotentialCalc,
    kSoftware,
    // "BUFR I" ends at 100 hPa, not with the end of the ascent.
    Code(D(0, 35, 35), 5,
         [](C c) -> uint32_t { return c.Msg.Product.PartI ? 31u : M(c).TerminationReason; }),
};

// ---- the ground-system group ----------------------------------------------------

inline constexpr uint16_t kGroundDescriptors[] = {D(0, 7, 7),   D(0, 2, 102), D(2, 1, 133),
                                                  D(0, 25, 65), D(0, 25, 66), D(2, 1, 0)};
inline constexpr tTempElement kGround[] = {kGroundHeight, kAntennaHeight, kAzimuthCorrection,
                                           kElevationCorrection};

// ---- the level and wind-shear groups -------------------------------------------

// The level group 3 03 054.
inline constexpr tTempElement kLevelGroup[] = {
    Number(D(0, 4, 86), 15, 0, -8192, [](C c) { return SinceLaunch(L(c).Time); }),
    Code(D(0, 8, 42), 18,
         [](C c) {
           return SoundingSignificance(c.Prepared.Sig[static_cast<size_t>(c.Level)], L(c).RejFlags);
         }),
    Number(D(0, 7, 4), 14, 1, 0, [](C c) -> double { return L(c).Pressure; }),
    Number(D(0, 10, 9), 17, 0, -1000,
           [](C c) { return Unless(!TUAMessage::HeightUsable(L(c)), L(c).Height); }),
    Number(D(0, 5, 15), 25, 5, kLatReference,
           [](C c) { return Unless(L(c).RejFlags & rfPosition, L(c).LatShift); }),
    Number(D(0, 6, 15), 26, 5, kLonReference,
           [](C c) { return Unless(L(c).RejFlags & rfPosition, L(c).LonShift); }),
    // The kelvin offset is part of the value, so it is added before rounding:
    // round(T × 100 + 27315).  (Added after, every tie would land one unit
    // off, 27315 being odd.)
    Number(
        D(0, 12, 101), 16, 2, 0, [](C c) { return Unless(L(c).RejFlags & rfTemp, L(c).Temp); },
        kKelvin),
    Number(
        D(0, 12, 103), 16, 2, 0,
        [](C c) { return Unless(DewPointRejected(L(c).RejFlags), L(c).DewPoint); }, kKelvin),
    Number(D(0, 11, 1), 9, 0, 0, [](C c) { return Unless(!WindWritten(c), L(c).WindDir); }),
    Number(D(0, 11, 2), 12, 1, 0, [](C c) { return Unless(!WindWritten(c), L(c).WindSpeed); }),
};

// The wind-shear group 3 03 051.
inline constexpr tTempElement kShearGroup[] = {
    Number(D(0, 4, 86), 15, 0, -8192, [](C c) { return SinceLaunch(S(c).Time); }),
    Code(D(0, 8, 42), 18, [](C c) { return ShearSignificance(S(c).Sig); }),
    Number(D(0, 7, 4), 14, 1, 0, [](C c) -> double { return S(c).Pressure; }),
    Number(D(0, 5, 15), 25, 5, kLatReference, [](C c) -> double { return S(c).LatShift; }),
    Number(D(0, 6, 15), 26, 5, kLonReference, [](C c) -> double { return S(c).LonShift; }),
    Number(D(0, 11, 61), 12, 1, 0,
           [](C c) { return Unless(S(c).RejFlags & sfShearBelow, S(c).ShearBelow); }),
    Number(D(0, 11, 62), 12, 1, 0,
           [](C c) { return Unless(S(c).RejFlags & sfShearAbove, S(c).ShearAbove); }),
};

// The level group 3 03 056: 3 03 054 with pressure and geopotential height
// under 2 07 001 (scale +1, width +4 bits, reference ×10), so pressure is
// coded to 1 Pa and height to 0.1 gpm.
inline constexpr tTempElement kPreciseLevelGroup[] = {
    kLevelGroup[0],
    kLevelGroup[1],
    Precise(Number(D(0, 7, 4), 18, 2, 0, [](C c) -> double { return L(c).Pressure; })),
    Precise(Number(D(0, 10, 9), 21, 1, -10000,
                   [](C c) { return Unless(!TUAMessage::HeightUsable(L(c)), L(c).Height); })),
    kLevelGroup[4],
    kLevelGroup[5],
    kLevelGroup[6],
    kLevelGroup[7],
    kLevelGroup[8],
    kLevelGroup[9],
};

// A delayed replication of Group: its count in `width` bits, then the
// groups (kind Levels or Shears says which records are repeated).
template <const auto& Group>
inline constexpr tTempElement Replication(uint16_t d, uint16_t width, TTempValue kind) {
  return {.Descriptor = d,
          .Width = width,
          .Kind = kind,
          .Group = Group,
          .GroupSize = static_cast<uint16_t>(std::size(Group))};
}

// ---- the TEMP sequences 3 09 052 (block B) and 3 09 057 -------------------------

// Station identification 3 01 111.
inline constexpr tTempElement kIdentification[] = {
    // A block number above 255 cannot be coded at all: a range error.
    Number(D(0, 1, 1), 7, 0, 0,
           [](C c) { return static_cast<double>(c.Msg.Station.StationInd / 1000); }),
    Code(D(0, 1, 2), 10, [](C c) -> uint32_t { return c.Msg.Station.StationInd % 1000; }),
    Text(D(0, 1, 11), 9, [](C) -> std::string_view { return {}; }),
    Code(D(0, 2, 11), 8, [](C c) -> uint32_t { return M(c).RadiosondeType; }),
    Code(D(0, 2, 13), 4, [](C c) -> uint32_t { return M(c).SolarIRCorrection; }),
    Code(D(0, 2, 14), 7, [](C c) -> uint32_t { return M(c).TrackingTechnique; }),
    Code(D(0, 2, 3), 4, [](C c) -> uint32_t { return M(c).MeasuringEquipment; }),
};

// Launch time 3 01 113, position 3 01 114, clouds 3 02 049, sea temperature.
inline constexpr tTempElement kTimePlaceCloud[] = {
    Code(D(0, 8, 21), 5, [](C) -> uint32_t { return 18; }),  // launch time
    Number(D(0, 4, 1), 12, 0, 0, [](C c) { return double(c.Prepared.Launch.Year); }),
    Code(D(0, 4, 2), 4, [](C c) -> uint32_t { return c.Prepared.Launch.Month; }),
    Code(D(0, 4, 3), 6, [](C c) -> uint32_t { return c.Prepared.Launch.Day; }),
    Code(D(0, 4, 4), 5, [](C c) -> uint32_t { return c.Prepared.Launch.Hour; }),
    Code(D(0, 4, 5), 6, [](C c) -> uint32_t { return c.Prepared.Launch.Minute; }),
    Code(D(0, 4, 6), 6, [](C c) -> uint32_t { return c.Prepared.Launch.Second; }),
    Number(D(0, 5, 1), 25, 5, kLatReference, [](C c) { return c.Msg.Station.StationLat; }),
    Number(D(0, 6, 1), 26, 5, kLonReference, [](C c) { return c.Msg.Station.StationLon; }),
    Number(D(0, 7, 30), 17, 1, -4000, [](C c) { return c.Msg.Station.StationGroundHeight; }),
    Number(D(0, 7, 31), 17, 1, -4000, [](C c) { return c.Msg.Station.StationBarometerHeight; }),
    Number(D(0, 7, 7), 17, 0, -1000, [](C c) { return c.Msg.Station.StationRSReleaseHeight; }),
    Missing(D(0, 33, 24), 4),  // elevation quality mark
    Code(D(0, 8, 2), 6, [](C c) { return CloudCoding(c.Msg).Significance; }),
    Code(D(0, 20, 11), 4, [](C c) { return CloudCoding(c.Msg).Amount; }),
    Number(D(0, 20, 13), 11, -1, -40, [](C c) { return CloudCoding(c.Msg).BaseMetres; }),
    Code(D(0, 20, 12), 6, [](C c) { return CloudCoding(c.Msg).Low; }),
    Code(D(0, 20, 12), 6, [](C c) { return CloudCoding(c.Msg).Middle; }),
    Code(D(0, 20, 12), 6, [](C c) { return CloudCoding(c.Msg).High; }),
    Missing(D(0, 8, 2), 6),     // vertical significance
    Missing(D(0, 22, 43), 15),  // sea temperature
};

inline constexpr tTempElement kCounts052[] = {
    Replication<kLevelGroup>(D(0, 31, 2), 16, TTempValue::Levels),
    Replication<kShearGroup>(D(0, 31, 1), 8, TTempValue::Shears),
};
inline constexpr tTempElement kCounts057[] = {
    Replication<kPreciseLevelGroup>(D(0, 31, 2), 16, TTempValue::Levels),
    Replication<kShearGroup>(D(0, 31, 1), 8, TTempValue::Shears),
};

// The WIGOS station identifier 3 01 150, as the preparation pass read it.
inline constexpr tTempElement kWigosId[] = {
    Code(D(0, 1, 125), 4, [](C c) -> uint32_t { return c.Prepared.Wigos.Series; }),
    Code(D(0, 1, 126), 16, [](C c) -> uint32_t { return c.Prepared.Wigos.Issuer; }),
    Code(D(0, 1, 127), 16, [](C c) -> uint32_t { return c.Prepared.Wigos.IssueNumber; }),
    Text(D(0, 1, 128), 16, [](C c) -> std::string_view { return c.Prepared.Wigos.LocalId; }),
};

inline constexpr uint16_t kBlockBDescriptors[] = {D(3, 9, 52)};
inline constexpr auto kBlockB = Join(kIdentification, kTimePlaceCloud, kCounts052);

// 3 09 057 carries the metadata sequence 3 01 128 (block A) itself.
inline constexpr uint16_t kTemp309057Descriptors[] = {D(3, 9, 57)};
inline constexpr auto kTemp309057 =
    Join(kWigosId, kIdentification, kBlockA, kTimePlaceCloud, kCounts057);

// ---- blocks C to F: separate metadata elements (ExtMeta 1 and 2) ----------------

inline constexpr uint16_t kBlockC1Descriptors[] = {D(0, 1, 82)};
inline constexpr tTempElement kBlockC1[] = {kAscentNumber};
inline constexpr uint16_t kBlockC2Descriptors[] = {
    D(0, 1, 83),  D(0, 1, 95),  D(0, 2, 66),  D(0, 7, 7), D(0, 2, 102),
    D(2, 1, 133), D(0, 25, 65), D(0, 25, 66), D(2, 1, 0), D(0, 2, 103)};
inline constexpr tTempElement kBlockC2[] = {
    kReleaseNumber, kObserver,          kGroundSystem,        kGroundHeight,
    kAntennaHeight, kAzimuthCorrection, kElevationCorrection, kRadome};
inline constexpr uint16_t kBlockC3Descriptors[] = {D(0, 2, 191), D(0, 25, 61), D(0, 1, 81)};
inline constexpr tTempElement kBlockC3[] = {kGeopotentialCalc, kSoftware, kSerial};

inline constexpr uint16_t kBlockDDescriptors[] = {D(2, 5, 11)};
inline constexpr tTempElement kBlockD[] = {
    Text(D(2, 5, 11), 11, [](C c) -> std::string_view { return M(c).Group61616; })};

inline constexpr uint16_t kBlockE1Descriptors[] = {D(0, 2, 17), D(0, 2, 67), D(0, 2, 95),
                                                   D(0, 2, 96), D(0, 2, 97)};
inline constexpr tTempElement kBlockE1[] = {kHumidityCorrection, kFrequency, kPressureSensor,
                                            kTemperatureSensor, kHumiditySensor};
inline constexpr uint16_t kBlockE2Descriptors[] = {D(0, 2, 15), D(0, 2, 16), D(0, 2, 80)};
inline constexpr tTempElement kBlockE2[] = {kCompleteness, kConfiguration, kBalloonMaker};
inline constexpr uint16_t kBlockE3Descriptors[] = {D(0, 2, 81), D(0, 2, 82), D(0, 2, 84)};
inline constexpr tTempElement kBlockE3[] = {kBalloonType, kBalloonWeight, kGasType};
inline constexpr uint16_t kBlockE4Descriptors[] = {D(0, 2, 85), D(0, 2, 86)};
inline constexpr tTempElement kBlockE4[] = {kGasAmount, kTrainLength};

inline constexpr uint16_t kBlockF1Descriptors[] = {D(0, 35, 35)};
inline constexpr tTempElement kBlockF1[] = {
    Code(D(0, 35, 35), 5, [](C c) -> uint32_t { return M(c).TerminationReason; })};
inline constexpr uint16_t kBlockF2Descriptors[] = {D(2, 5, 60)};
inline constexpr tTempElement kBlockF2[] = {
    Text(D(2, 5, 60), 60, [](C c) -> std::string_view { return M(c).TerminationText; })};

// ---- when each block is sent ---------------------------------------------------

inline bool Always(const TUAMessage&) { return true; }
inline bool Sequence(const TUAMessage& m) {
  return m.Codes.ExtMeta == emSequence || m.Codes.ExtMeta == emSequenceWithGround;
}
inline bool WithGround(const TUAMessage& m) { return m.Codes.ExtMeta == emSequenceWithGround; }
inline bool Elements(const TUAMessage& m) {
  return m.Codes.ExtMeta == emShortList || m.Codes.ExtMeta == emFullList;
}
inline bool FullList(const TUAMessage& m) { return m.Codes.ExtMeta == emFullList; }
inline bool With61616(const TUAMessage& m) { return m.Meta.Include61616; }
inline bool FullListToTheEnd(const TUAMessage& m) { return FullList(m) && !m.Product.PartI; }
inline bool ElementsToTheEnd(const TUAMessage& m) { return Elements(m) && !m.Product.PartI; }
inline bool GroundGroup(const TUAMessage& m) {
  return m.Codes.ExtMeta == emSequenceWithGround || m.Codes.ExtMeta == emFullList;
}

inline constexpr tTempBlock kLayout[] = {
    {Sequence, kBlockADescriptors, kBlockA},
    {WithGround, kGroundDescriptors, kGround},
    {Always, kBlockBDescriptors, kBlockB},
    {Elements, kBlockC1Descriptors, kBlockC1},
    {FullList, kBlockC2Descriptors, kBlockC2},
    {Elements, kBlockC3Descriptors, kBlockC3},
    {With61616, kBlockDDescriptors, kBlockD},
    {Elements, kBlockE1Descriptors, kBlockE1},
    {FullList, kBlockE2Descriptors, kBlockE2},
    {Elements, kBlockE3Descriptors, kBlockE3},
    {FullList, kBlockE4Descriptors, kBlockE4},
    {FullListToTheEnd, kBlockF1Descriptors, kBlockF1},
    {ElementsToTheEnd, kBlockF2Descriptors, kBlockF2},
};

// 3 09 057 holds the identification, the metadata sequence and the levels at
// the finer precision.  What the metadata setting adds beyond 3 01 128 is
// the ground-system group and the termination text; the 61616 group is sent
// as with 3 09 052.
inline constexpr tTempBlock kLayout309057[] = {
    {GroundGroup, kGroundDescriptors, kGround},
    {Always, kTemp309057Descriptors, kTemp309057},
    {With61616, kBlockDDescriptors, kBlockD},
    {ElementsToTheEnd, kBlockF2Descriptors, kBlockF2},
};

}  // namespace temp_layout

// The blocks of the message's TEMP template in message order.
inline std::span<const tTempBlock> TempLayout(const TUAMessage& msg) {
  if (msg.Bufr.TempTemplate == ttTemp309057) return temp_layout::kLayout309057;
  return temp_layout::kLayout;
}
// The group a replication (Levels, Shears) repeats.
inline std::span<const tTempElement> GroupOf(const tTempElement& e) {
  return {e.Group, e.GroupSize};
}

// Bits of a run of elements, replications counted without their groups.
constexpr size_t ElementBits(std::span<const tTempElement> elements) {
  size_t bits = 0;
  for (const tTempElement& e : elements) bits += e.Width;
  return bits;
}
