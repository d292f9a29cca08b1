#include "bufr/TempDataSection.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "bufr/BitWriter.h"
#include "model/CodePage.h"
#include "model/DateTime.h"
#include "model/Error.h"

namespace {

constexpr uint32_t AllOnes(int width) {
  return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

// Rounding of every coded value: to the nearest integer, ties to the even
// neighbour.  Adding and taking away 1.5 * 2^52 leaves only whole numbers
// (the addition rounds under the default mode, ties to even), which is what
// std::nearbyint does, without its library call on every field.
double RoundEven(double v) {
  constexpr double cShift = 6755399441055744.0;   // 1.5 * 2^52
  constexpr double cWhole = 2251799813685248.0;   // 2^51: beyond it every double is whole
  if (std::fabs(v) < cWhole) return (v + cShift) - cShift;
  return v;
}

std::string FormatNumber(double v) {
  char buf[64];
  // The shortest form of a double always fits; a failure would leave the
  // buffer undefined, so it is not trusted blindly.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string("?");
}

// Writes the elements of one message; remembers which level it is at so that
// a range error can say where the bad value is.
class TTempWriter {
 public:
  TTempWriter(TUAMessage& msg, TBitWriter& w) : msg_(msg), w_(w) {}
  void Write();

 private:
  [[noreturn]] void RangeError(std::string_view element, double coded) const {
    std::string text = txt("Значение вне допустимого диапазона BUFR: элемент ") +
                       std::string(element);
    if (level_ >= 0) text += txt(", уровень ") + std::to_string(level_ + 1);
    if (shear_ >= 0) text += txt(", сдвиг ветра ") + std::to_string(shear_ + 1);
    text += txt(", кодируемое значение ") + FormatNumber(coded);
    throw EAeroError(text);
  }

  void Missing(int width) { w_.Put(width, AllOnes(width)); }

  // A code figure held as an integer: written as missing when it does not
  // fit the width.
  void Code(int width, uint32_t value) {
    w_.Put(width, value > AllOnes(width) ? AllOnes(width) : value);
  }

  // A measured or computed number: coded = round(value * factor) + offset, or
  // round(value / divisor) + offset.  Missing values are written as all ones.
  // The intermediate integer must fit the path the width is written through
  // (0..255 up to 8 bits, 0..65535 up to 16, a 32-bit integer beyond), or the
  // encoding is refused; a value that fits there but not the width itself is
  // written as missing, never spilling into the next field.
  void Number(int width, std::string_view element, double value, double factor, double offset,
              bool divide = false) {
    if (IsMissing(value)) return Missing(width);
    const double coded = RoundEven(divide ? value / factor : value * factor) + offset;
    double lo = 0, hi = 65535;
    if (width <= 8) {
      hi = 255;
    } else if (width > 16) {
      lo = -2147483648.0;
      hi = 2147483647.0;
    }
    if (!(coded >= lo && coded <= hi)) RangeError(element, coded);
    if (coded < 0 || coded > AllOnes(width)) return Missing(width);
    w_.Put(width, static_cast<uint32_t>(coded));
  }

  // Character data: cut or filled with blanks to n characters; an empty text
  // is missing (all bytes 0xFF).
  void Chars(size_t n, std::string_view text) {
    if (text.empty()) {
      for (size_t i = 0; i < n; ++i) w_.Put(8, 0xFF);
      return;
    }
    for (size_t i = 0; i < n; ++i) w_.Put(8, i < text.size() ? static_cast<uint8_t>(text[i]) : ' ');
  }

  void BlockA();
  void GroundSystemGroup();
  void BlockB();
  void Clouds();
  void Level(int i);
  void Shear(int i);
  void BlockC();
  void BlockE();
  void BlockF();

  TUAMessage& msg_;
  TBitWriter& w_;
  int level_ = -1;
  int shear_ = -1;
};

void TTempWriter::Write() {
  const int ext = msg_.ExtMeta;
  if (ext == 3 || ext == 4) BlockA();
  if (ext == 4) GroundSystemGroup();
  BlockB();
  if (ext == 1 || ext == 2) BlockC();
  if (msg_.Meta.Include61616) Chars(11, msg_.Meta.Group61616);
  if (ext == 1 || ext == 2) BlockE();
  if ((ext == 1 || ext == 2) && !msg_.PartI) BlockF();
}

void TTempWriter::BlockA() {
  const tAscentMeta& m = msg_.Meta;
  Chars(20, m.SerialNumber);
  Code(14, m.AscentNumber);
  Code(3, m.ReleaseNumber);
  Chars(4, m.Observer);
  Code(4, m.Completeness);
  Code(5, m.Configuration);
  Code(5, m.HumidityCorrection);
  Code(6, m.GroundSystem);
  Number(15, "0 02 067", m.Frequency, 100000, 0, true);
  Code(6, m.BalloonMaker);
  Code(5, m.BalloonType);
  Number(12, "0 02 082", m.BalloonWeight, 1000, 0);
  Code(4, m.BalloonShelter);
  Code(4, m.GasType);
  Number(13, "0 02 085", m.GasAmount, 1000, 0);
  Number(10, "0 02 086", m.TrainLength, 10, 0);
  Code(5, m.PressureSensor);
  Code(5, m.TemperatureSensor);
  Code(5, m.HumiditySensor);
  Code(2, m.Radome);
  Code(4, m.GeopotentialCalc);
  Chars(12, m.SoftwareId);
  Code(5, msg_.PartI ? 31u : m.TerminationReason);
}

void TTempWriter::GroundSystemGroup() {
  const tAscentMeta& m = msg_.Meta;
  Number(17, "0 07 007", m.GroundHeight, 1, 1000);
  Number(8, "0 02 102", m.AntennaHeight, 1, 0);
  Number(16, "0 25 065", m.AzimuthCorrection, 100, 1000);
  Number(16, "0 25 066", m.ElevationCorrection, 100, 1000);
}

void TTempWriter::BlockB() {
  const tAscentMeta& m = msg_.Meta;
  if (msg_.StationInd >= 256000) RangeError("0 01 001", msg_.StationInd / 1000);
  Code(7, msg_.StationInd / 1000);
  Code(10, msg_.StationInd % 1000);
  Chars(9, "");
  Code(8, m.RadiosondeType);
  Code(4, m.SolarIRCorrection);
  Code(7, m.TrackingTechnique);
  Code(4, m.MeasuringEquipment);
  Code(5, 18);  // time significance: launch time
  // The launch time to the millisecond, then whole seconds.
  const TDateFields t = DecodeDateTime(msg_.LaunchTime);
  msg_.LaunchYear = static_cast<uint16_t>(t.Year);
  msg_.LaunchMonth = static_cast<uint16_t>(t.Month);
  msg_.LaunchDay = static_cast<uint16_t>(t.Day);
  msg_.LaunchHour = static_cast<uint16_t>(t.Hour);
  msg_.LaunchMinute = static_cast<uint16_t>(t.Minute);
  msg_.LaunchSecond = static_cast<uint16_t>(t.Second);
  Number(12, "0 04 001", t.Year, 1, 0);
  Code(4, msg_.LaunchMonth);
  Code(6, msg_.LaunchDay);
  Code(5, msg_.LaunchHour);
  Code(6, msg_.LaunchMinute);
  Code(6, msg_.LaunchSecond);
  Number(25, "0 05 001", msg_.StationLat, 100000, 9000000);
  Number(26, "0 06 001", msg_.StationLon, 100000, 18000000);
  Number(17, "0 07 030", msg_.StationGroundHeight, 10, 4000);
  Number(17, "0 07 031", msg_.StationBarometerHeight, 10, 4000);
  Number(17, "0 07 007", msg_.StationRSReleaseHeight, 1, 1000);
  Missing(4);  // 0 33 024 elevation quality mark
  Clouds();
  Missing(6);   // 0 08 002 vertical significance
  Missing(15);  // 0 22 043 sea temperature
  Code(16, msg_.EncodedLevelCount);
  for (int i = 0; i < msg_.LevelCount; ++i)
    if (LevelEncodable(msg_.Levels[i])) Level(i);
  level_ = -1;
  Code(8, msg_.EncodedShearCount);
  for (int i = 0; i < msg_.ShearCount; ++i)
    if (ShearEncodable(msg_.Shears[i])) Shear(i);
  shear_ = -1;
}

bool IsDigit1to9(char c) { return c >= '1' && c <= '9'; }

void TTempWriter::Clouds() {
  const bool invalid = msg_.CloudGroupInvalid || msg_.CloudGroup.size() != 5;
  if (invalid) {
    Code(6, 63);    // vertical significance
    Code(4, 15);    // cloud amount
    Missing(11);    // height of base
    Code(6, 63);    // low, middle, high cloud types
    Code(6, 63);
    Code(6, 63);
    return;
  }
  const std::string& g = msg_.CloudGroup;
  const char nh = g[0], cl = g[1], h = g[2], cm = g[3], ch = g[4];
  const bool noCloud = nh == '0' && cl == '0' && cm == '0' && ch == '0';

  uint32_t v = 63;
  if (noCloud) v = 62;
  else if (nh == '9') v = 5;
  else if (IsDigit1to9(cl)) v = 7;
  else if (IsDigit1to9(cm)) v = 8;
  else if (IsDigit1to9(ch)) v = 0;
  Code(6, v);

  Code(4, nh >= '0' && nh <= '9' ? static_cast<uint32_t>(nh - '0') : 15u);

  double metres = -1;
  if (!noCloud && h != '/') {
    static constexpr double cBase[9] = {25, 75, 150, 250, 450, 800, 1250, 1750, 2250};
    if (h >= '0' && h <= '8') {
      metres = cBase[h - '0'];
    } else if (h == '9') {
      if (nh == '0' && ch >= '1' && ch <= '8') metres = 8000;
      else if (cl != '0') metres = 2500;
      else if (cm != '0') metres = 4000;
    }
  }
  if (metres < 0) Missing(11);
  else Number(11, "0 20 013", metres, 10, 40, true);

  auto type = [&](char x, uint32_t k, uint32_t obscured) {
    if (nh == '0') return k;
    if (nh == '9' || x == '/') return obscured;
    return static_cast<uint32_t>(x - '0') + k;
  };
  Code(6, type(cl, 30, 62));
  Code(6, type(cm, 20, 61));
  Code(6, type(ch, 10, 60));
}

// Flag table 0 08 042 from the level's significance and reject flags.
uint32_t SoundingSignificance(const tAscentLevel& l) {
  const uint32_t s = l.Sig;
  const bool tempOk = !(l.RejFlags & rfTemp);
  const bool humOk = tempOk && !(l.RejFlags & rfHumidity);
  const bool windOk = !(l.RejFlags & rfWind);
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

void TTempWriter::Level(int i) {
  level_ = i;
  const tAscentLevel& l = msg_.Levels[i];
  const uint8_t rej = l.RejFlags;
  if (IsPresent(l.Time) && l.Time >= 0) Number(15, "0 04 086", l.Time, 1, 8192);
  else Missing(15);
  Code(18, SoundingSignificance(l));
  Number(14, "0 07 004", l.Pressure, 10, 0);
  if (TUAMessage::HeightUsable(l)) Number(17, "0 10 009", l.Height, 1, 1000);
  else Missing(17);
  if (rej & rfPosition) {
    Missing(25);
    Missing(26);
  } else {
    Number(25, "0 05 015", l.LatShift, 100000, 9000000);
    Number(26, "0 06 015", l.LonShift, 100000, 18000000);
  }
  if (rej & rfTemp) Missing(16);
  else Number(16, "0 12 101", l.Temp, 100, 27315);
  if (rej & (rfTemp | rfHumidity)) Missing(16);
  else Number(16, "0 12 103", l.DewPoint, 100, 27315);
  if (i <= msg_.LastWindLevel && IsPresent(l.WindDir) && IsPresent(l.WindSpeed) &&
      !(rej & rfWind)) {
    Number(9, "0 11 001", l.WindDir, 1, 0);
    Number(12, "0 11 002", l.WindSpeed, 10, 0);
  } else {
    Missing(9);
    Missing(12);
  }
}

void TTempWriter::Shear(int i) {
  shear_ = i;
  const tWindShearLevel& r = msg_.Shears[i];
  if (IsPresent(r.Time) && r.Time >= 0) Number(15, "0 04 086", r.Time, 1, 8192);
  else Missing(15);
  uint32_t f = 0;
  if (r.Sig & sigMaxWind) f |= 0x4800;
  if (r.Sig & (sigSignificantWind1 | sigSignificantWind2)) f |= 0x800;
  if (r.Sig & sigTopOfWind) f |= 0x10;
  Code(18, f);
  Number(14, "0 07 004", r.Pressure, 10, 0);
  Number(25, "0 05 015", r.LatShift, 100000, 9000000);
  Number(26, "0 06 015", r.LonShift, 100000, 18000000);
  if (r.RejFlags & sfShearBelow) Missing(12);
  else Number(12, "0 11 061", r.ShearBelow, 10, 0);
  if (r.RejFlags & sfShearAbove) Missing(12);
  else Number(12, "0 11 062", r.ShearAbove, 10, 0);
}

void TTempWriter::BlockC() {
  const tAscentMeta& m = msg_.Meta;
  const bool full = msg_.ExtMeta == 2;
  Code(14, m.AscentNumber);
  if (full) {
    Code(3, m.ReleaseNumber);
    Chars(4, m.Observer);
    Code(6, m.GroundSystem);
    GroundSystemGroup();
    Code(2, m.Radome);
  }
  Code(4, m.GeopotentialCalc);
  Chars(12, m.SoftwareId);
  Chars(20, m.SerialNumber);
}

void TTempWriter::BlockE() {
  const tAscentMeta& m = msg_.Meta;
  const bool full = msg_.ExtMeta == 2;
  Code(5, m.HumidityCorrection);
  Number(15, "0 02 067", m.Frequency, 100000, 0, true);
  Code(5, m.PressureSensor);
  Code(5, m.TemperatureSensor);
  Code(5, m.HumiditySensor);
  if (full) {
    Code(4, m.Completeness);
    Code(5, m.Configuration);
    Code(6, m.BalloonMaker);
  }
  Code(5, m.BalloonType);
  Number(12, "0 02 082", m.BalloonWeight, 1000, 0);
  Code(4, m.GasType);
  if (full) {
    Number(13, "0 02 085", m.GasAmount, 1000, 0);
    Number(10, "0 02 086", m.TrainLength, 10, 0);
  }
}

void TTempWriter::BlockF() {
  if (msg_.ExtMeta == 2) Code(5, msg_.Meta.TerminationReason);
  Chars(60, msg_.Meta.TerminationText);
}

// One quantity's run of rejected values: the last good level before the run
// gets the "beginning of missing" bit, the first good level after it the "end".
struct TGapTracker {
  bool open = false;
  int lastGood = -1;
  void Step(TUAMessage& msg, int i, bool rejected, uint32_t beginBit, uint32_t endBit) {
    if (rejected) {
      if (!open) {
        open = true;
        if (lastGood >= 0) {
          msg.Levels[lastGood].Sig |= beginBit;
          lastGood = -1;
        }
      }
    } else {
      if (open) {
        msg.Levels[i].Sig |= endBit;
        open = false;
      }
      lastGood = i;
    }
  }
};

}  // namespace

bool PressureCodable(double hPa) {
  if (IsMissing(hPa)) return false;
  const double coded = RoundEven(hPa * 10);
  return coded >= 0 && coded < 16383;  // 16383 (all ones) would read as missing
}

bool LevelEncodable(const tAscentLevel& level) {
  return TUAMessage::LevelUsable(level) && PressureCodable(level.Pressure);
}

bool ShearEncodable(const tWindShearLevel& record) {
  return TUAMessage::ShearUsable(record) && PressureCodable(record.Pressure);
}

int PrepareLevels(TUAMessage& msg) {
  if (msg.LevelCount > cMaxLevels || msg.ShearCount > cMaxShears)
    throw EAeroError("BUFR: " + std::to_string(msg.LevelCount) + " levels and " +
                     std::to_string(msg.ShearCount) + " wind-shear records exceed the model");
  msg.EncodedLevelCount = 0;
  msg.EncodedShearCount = 0;
  msg.LastWindLevel = -1;
  msg.LastLevel = -1;
  int omitted = 0;
  TGapTracker temp, hum, wind;
  for (int i = 0; i < msg.LevelCount; ++i) {
    tAscentLevel& l = msg.Levels[i];
    l.Sig &= ~static_cast<uint32_t>(sigMissingDataBits);
    // A level without a codable pressure is not written, so it takes no part
    // in the gap bits either (they must sit on levels the message carries).
    if (!PressureCodable(l.Pressure)) {
      if (TUAMessage::LevelUsable(l)) ++omitted;
      continue;
    }
    if (IsPresent(l.Temp))
      temp.Step(msg, i, l.RejFlags & rfTemp, sigBeginMissingTemp, sigEndMissingTemp);
    if (IsPresent(l.DewPoint))
      hum.Step(msg, i, l.RejFlags & (rfTemp | rfHumidity), sigBeginMissingHumidity,
               sigEndMissingHumidity);
    if (IsPresent(l.WindDir) && IsPresent(l.WindSpeed))
      wind.Step(msg, i, l.RejFlags & rfWind, sigBeginMissingWind, sigEndMissingWind);
    if (TUAMessage::LevelUsable(l)) {
      msg.LastLevel = i;
      ++msg.EncodedLevelCount;
      if (TUAMessage::WindUsable(l)) msg.LastWindLevel = i;
    }
  }
  if (msg.LastWindLevel >= 0) {
    if (msg.PartI) {
      if (msg.Levels[msg.LastLevel].Pressure > 100) msg.Levels[msg.LastLevel].Sig |= sigTopOfWind;
    } else {
      msg.Levels[msg.LastWindLevel].Sig |= sigTopOfWind;
    }
  }
  // Counted by the same rule the records are written by, so the replication
  // count always matches the groups that follow it.
  for (int i = 0; i < msg.ShearCount; ++i)
    if (ShearEncodable(msg.Shears[i])) ++msg.EncodedShearCount;
  return omitted;
}

std::vector<uint16_t> TempDescriptors(const TUAMessage& msg) {
  const int ext = msg.ExtMeta;
  std::vector<uint16_t> d;
  d.reserve(32);
  if (ext == 3 || ext == 4) {
    d.push_back(Descriptor(3, 1, 128));
    if (ext == 4)
      d.insert(d.end(), {Descriptor(0, 7, 7), Descriptor(0, 2, 102), Descriptor(2, 1, 133),
                         Descriptor(0, 25, 65), Descriptor(0, 25, 66), Descriptor(2, 1, 0)});
  }
  d.push_back(Descriptor(3, 9, 52));
  if (ext == 1 || ext == 2) {
    d.push_back(Descriptor(0, 1, 82));
    if (ext == 2)
      d.insert(d.end(), {Descriptor(0, 1, 83), Descriptor(0, 1, 95), Descriptor(0, 2, 66),
                         Descriptor(0, 7, 7), Descriptor(0, 2, 102), Descriptor(2, 1, 133),
                         Descriptor(0, 25, 65), Descriptor(0, 25, 66), Descriptor(2, 1, 0),
                         Descriptor(0, 2, 103)});
    d.insert(d.end(), {Descriptor(0, 2, 191), Descriptor(0, 25, 61), Descriptor(0, 1, 81)});
  }
  if (msg.Meta.Include61616) d.push_back(Descriptor(2, 5, 11));
  if (ext == 1 || ext == 2) {
    d.insert(d.end(), {Descriptor(0, 2, 17), Descriptor(0, 2, 67), Descriptor(0, 2, 95),
                       Descriptor(0, 2, 96), Descriptor(0, 2, 97)});
    if (ext == 2)
      d.insert(d.end(), {Descriptor(0, 2, 15), Descriptor(0, 2, 16), Descriptor(0, 2, 80)});
    d.insert(d.end(), {Descriptor(0, 2, 81), Descriptor(0, 2, 82), Descriptor(0, 2, 84)});
    if (ext == 2) d.insert(d.end(), {Descriptor(0, 2, 85), Descriptor(0, 2, 86)});
    if (!msg.PartI) {
      if (ext == 2) d.push_back(Descriptor(0, 35, 35));
      d.push_back(Descriptor(2, 5, 60));
    }
  }
  return d;
}

size_t TempDataBits(const TUAMessage& msg) {
  const int ext = msg.ExtMeta;
  size_t bits = cBlockBBits + cLevelGroupBits * msg.EncodedLevelCount +
                cShearGroupBits * msg.EncodedShearCount;
  if (ext == 3 || ext == 4) bits += cBlockABits;
  if (ext == 4) bits += cGroundGroupBits;
  if (ext == 1) bits += cBlockCEBits1;
  if (ext == 2) bits += cBlockCEBits2;
  if (msg.Meta.Include61616) bits += cBlockDBits;
  if ((ext == 1 || ext == 2) && !msg.PartI) bits += cBlockFBits + (ext == 2 ? 5 : 0);
  return bits;
}

void WriteTempData(TUAMessage& msg, TBitWriter& writer) {
  TTempWriter(msg, writer).Write();
}
