/*
 * Builds the files of one ascent: a binary .stg block and a binary .EDT record table, both laid
 * out as little-endian integers and floats at fixed byte offsets, plus optional text bulletins.
 * WriteArmAscent puts the .stg under RAW and the .EDT under RESULT, in year-month subfolders of
 * DataRoot, and writes every file with WriteFileAtomic. SyntheticArmProfile produces records for
 * EncodeArmEdt, and StandardLevelsPassed counts the standard levels that a prefix of those records
 * crosses.
 */
#include "tools/ascentgen/ARMAscentWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "model/StandardLevels.h"

namespace {

// These little-endian writers do nothing when the value would run past the end of the buffer, so a
// short buffer keeps its size.
void PutU16(std::string& b, size_t at, uint16_t v) {
  if (at + 2 > b.size()) return;
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void PutU32(std::string& b, size_t at, uint32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

void PutF32(std::string& b, size_t at, float v) { PutU32(b, at, std::bit_cast<uint32_t>(v)); }

// Keeps the last two digits, zero-padded: 7 gives 07 and 123 gives 23.
std::string Two(int n) { return ZeroPad(n % 100, 2); }

// Gives root/sub/YYMM/, with a trailing delimiter, where YY and MM are the year and month of t as
// two digits each.
std::string Folder(const std::string& root, const char* sub, TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  return IncludeTrailingDelim(IncludeTrailingDelim(root) + sub) + Two(f.Year) + Two(f.Month) +
         PathDelim();
}

std::string YyMmDdHh(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  return Two(f.Year) + Two(f.Month) + Two(f.Day) + Two(f.Hour);
}

}  // namespace

std::string EncodeArmStg(const TArmAscent& a) {
  // A negative StgSize yields an empty buffer. Every later write is bounds-checked, so nothing is
  // written in that case.
  std::string b(static_cast<size_t>(std::max(a.StgSize, 0)), '\0');
  // Unused bytes carry a pattern so that a reader using the wrong offsets
  // picks up nonsense rather than zeros.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(0xA5 ^ i);
  PutU32(b, 20, static_cast<uint32_t>(a.StationIndex));
  if (b.size() > 55) b[55] = static_cast<char>(a.StgKindByte);
  // The trailing fields start at 120 for a 166-byte block and at 140 for any other size. With 166,
  // the cloud length goes to byte 140, the date words to 146..151, and the hour float to 152..155.
  const size_t third = a.StgSize == 166 ? 120 : 140;
  const std::string cloud = a.CloudGroup.substr(0, 5);
  // The cloud group, cut to 5 characters, is written only when its length byte and 5 text bytes
  // fit. A short buffer gets neither.
  if (third + 26 <= b.size()) {
    b[third + 20] = static_cast<char>(cloud.size());
    std::memcpy(b.data() + third + 21, cloud.data(), cloud.size());
  }
  // A zero LaunchTime falls back to the nominal time, here and in the text and folder code.
  const TDateTime launch = a.LaunchTime != 0 ? a.LaunchTime : a.NominalTime;
  const TDateFields f = DecodeDateTime(launch);
  PutU16(b, third + 26, static_cast<uint16_t>(f.Day));
  PutU16(b, third + 28, static_cast<uint16_t>(f.Month));
  PutU16(b, third + 30, static_cast<uint16_t>(f.Year));
  // The hour is the day fraction times 24, so a fraction of 0.75 stores 18.0, with minutes kept as
  // the decimal part.
  const double hours = (launch - std::floor(launch)) * 24.0;
  PutF32(b, third + 32, static_cast<float>(hours));
  return b;
}

std::string EncodeArmEdt(const TArmAscent& a) {
  std::string b(32 + 44 * a.Records.size(), '\0');
  std::array<int16_t, 11> header = a.ExtraHeader;
  // A negative LastWindRecord means the last record: with 5 records, word 2 becomes 4. Bytes
  // 22..31 of the 32-byte header stay zero.
  header[2] = static_cast<int16_t>(a.LastWindRecord < 0 ? static_cast<int>(a.Records.size()) - 1
                                                        : a.LastWindRecord);
  header[5] = static_cast<int16_t>(a.PartIEndRecord);
  for (size_t w = 0; w < header.size(); ++w) PutU16(b, 2 * w, static_cast<uint16_t>(header[w]));
  for (size_t i = 0; i < a.Records.size(); ++i) {
    const TArmRecord& r = a.Records[i];
    // Each record takes 44 bytes: the ten floats in the order listed, then FlagA and FlagB as
    // 16-bit words.
    const size_t o = 32 + 44 * i;
    const float values[] = {r.Time,    r.Pressure,  r.Temp, r.Humidity, r.Height,
                            r.WindDir, r.WindSpeed, r.East, r.North,    r.Extra};
    for (size_t v = 0; v < 10; ++v) PutF32(b, o + 4 * v, values[v]);
    PutU16(b, o + 40, r.FlagA);
    PutU16(b, o + 42, r.FlagB);
  }
  return b;
}

std::string ArmProductText(const TArmAscent& a, int file) {
  const TDateFields f = DecodeDateTime(a.NominalTime);
  // Only the TTBB launch hour and minute come from l; everything else uses the nominal time.
  const TDateFields l = DecodeDateTime(a.LaunchTime != 0 ? a.LaunchTime : a.NominalTime);
  const std::string dd = Two(f.Day), hh = Two(f.Hour);
  const std::string knots = Two(f.Day + 50);  // wind in knots: day + 50
  const std::string index = ZeroPad(a.StationIndex, 5);
  switch (file) {
    case 0:
      return "TTAA " + knots + hh + "1 " + index +
             " 99012 15150 27005 00143 14756 27506\r\n"
             "92812 09556 28510 85512 06157 29015 70154 04358 29520\r\n"
             "50582 17160 29530 40747 28359 29535 30945 43558 29540\r\n"
             "25065 51157 29545 20209 55958 29550 15392 57557 29045\r\n"
             "10649 62158 28535 88181 62958 29550 77999=\r\n";
    case 1:
      return "TTBB " + knots + hh + "0 " + index +
             " 00012 15150 11985 13356 22940 10158\r\n"
             "33850 06157 44700 04358 55500 17160 66300 43558\r\n"
             "77181 62958 88100 62158\r\n"
             "21212 00012 27005 11850 29015 22700 29520\r\n"
             "31313 58003 8" +
             Two(l.Hour) + Two(l.Minute) + "=\r\n";
    case 2:
      return "TTCC " + knots + hh + "1 " + index +
             " 70850 65959 28522 50052 65559 28020\r\n"
             "30388 61958 27513 20640 57558 26011 10921 53557 25508\r\n"
             "88999 77999=\r\n";
    case 3:
      return "TTDD " + knots + hh + "/ " + index +
             " 11975 65559 22850 63358\r\n"
             "21212 11975 28522 22850 26011=\r\n";
    case 4:
      return Utf8ToCp1251("СЛОЙ ") + index + " " + dd + hh +
             "1 00150 27005 01250 28510 02750 29520=\r\n";
    case 5:
      return Utf8ToCp1251("ПРИЗЕМНЫЙ СЛОЙ ") + index + " " + dd + "." + Two(f.Month) + "." +
             std::to_string(f.Year) + " " + hh +
             "\r\n"
             "  H(m)  P(hPa)   T(C)  U(%)  dd  ff\r\n"
             "------------------------------------\r\n"
             "     0  1013.0   15.0    70  270   5\r\n"
             "    50  1007.1   14.7    69  272   6\r\n"
             "   100  1001.2   14.4    68  275   7 =\r\n";
    default: return {};
  }
}

TArmAscentFiles WriteArmAscent(const TArmAscent& a) {
  TArmAscentFiles files;
  const TDateTime launch = a.LaunchTime != 0 ? a.LaunchTime : a.NominalTime;
  const std::string raw = Folder(a.DataRoot, "RAW", launch);
  const std::string result = Folder(a.DataRoot, "RESULT", a.NominalTime);
  ForceFolders(raw);
  ForceFolders(result);
  // Both names use the nominal time, while the RAW folder follows the launch time. A launch in the
  // month before the nominal hour therefore puts the .stg in that earlier month's folder.
  files.StgFile = raw + YyMmDdHh(a.NominalTime) + ".stg";
  files.EdtFile = result + YyMmDdHh(a.NominalTime) + ".EDT";
  WriteFileAtomic(files.StgFile, EncodeArmStg(a));
  WriteFileAtomic(files.EdtFile, EncodeArmEdt(a));
  if (a.WriteTexts) {
    const std::string folder =
        IncludeTrailingDelim(a.TextFolder.empty() ? a.DataRoot : a.TextFolder);
    ForceFolders(folder);
    const char* names[] = {"ttaa", "ttbb", "ttcc", "ttdd", "sloy", "priz"};
    for (int i = 0; i < 6; ++i) {
      const std::string path = folder + names[i] + (a.UseTxtExt ? ".txt" : "");
      // A non-empty Texts entry replaces the generated bulletin. Paths are collected in the order
      // ttaa to priz.
      WriteFileAtomic(path, a.Texts[i].empty() ? ArmProductText(a, i) : a.Texts[i]);
      files.TextFiles.push_back(path);
    }
  }
  return files;
}

std::vector<TArmRecord> SyntheticArmProfile(const TArmProfileParams& p) {
  std::vector<TArmRecord> out;
  const double sign = p.DriftNorthEast ? 1.0 : -1.0;
  double pressure = p.SurfacePressure, east = 0, north = 0, prevTemp = p.SurfaceTemp;
  // The loop ends only when pressure drops below TopPressure, so a surface pressure already below
  // it yields no records.
  for (int i = 0;; ++i) {
    TArmRecord r;
    const double t = i * p.Step;
    // Height rises by 5 per unit of Time. Temperature falls 6.5 per 1000 above the surface and
    // stays fixed beyond 11000: with Step 1 and SurfaceTemp 15, record 200 gets 8.5.
    const double h = p.SurfaceHeight + 5.0 * t;
    const double above = h - p.SurfaceHeight;
    const double temp = p.SurfaceTemp - 6.5 * std::min(above, 11000.0) / 1000.0;
    if (i > 0) {
      // Hypsometric step over the last 5 * step metres with the layer's
      // mean temperature.
      const double tMean = (prevTemp + temp) / 2 + 273.15;
      pressure *= std::exp(-5.0 * p.Step / (29.271246552084556 * tMean));
    }
    prevTemp = temp;
    if (pressure < p.TopPressure) break;
    const double speed = 2.0 + above / 1000.0 * 1.5;
    // Drift starts at record 1, so the first record sits at the origin.
    if (i > 0) {
      east += sign * speed * 0.8 * p.Step;
      north += sign * speed * 0.6 * p.Step;
    }
    r.Time = static_cast<float>(t);
    r.Pressure = static_cast<float>(pressure);
    r.Temp = static_cast<float>(temp);
    r.Humidity = static_cast<float>(std::max(5.0, p.SurfaceHumidity - above / 300.0));
    r.Height = static_cast<float>(h);
    r.WindDir = p.DriftNorthEast ? 233.13f : 53.13f;  // blowing towards the drift
    r.WindSpeed = static_cast<float>(speed);
    r.East = static_cast<float>(east);
    r.North = static_cast<float>(north);
    r.Extra = static_cast<float>(i);
    r.FlagB = i == 0 ? 0x1 : 0;
    out.push_back(r);
  }
  return out;
}

// Counts the standard levels below the first record's pressure and down to record n-1's pressure
// inclusive. The records must be non-empty, and n must lie between 1 and their size.
int StandardLevelsPassed(const std::vector<TArmRecord>& records, size_t n) {
  int count = 0;
  for (const int s : kStandardLevels)
    if (s < records.front().Pressure && s >= records[n - 1].Pressure) ++count;
  return count;
}
