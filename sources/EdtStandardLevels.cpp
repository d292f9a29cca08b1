#include "sources/EdtStandardLevels.h"

#include <array>
#include <cmath>
#include <limits>

#include "model/StandardLevels.h"
#include "model/UAMessage.h"
#include "sources/AtmPhysics.h"
#include "sources/MathAux.h"
#include "sources/PEXEdtLib.h"

namespace {

constexpr int kLast = static_cast<int>(kStandardLevels.size()) - 1;
constexpr float kMissingValue = static_cast<float>(kMissing);

bool Missing(float v) { return v <= kEdtMissing; }
// A time is given when it is not negative ("negative when there is none").
bool NoTime(float v) { return v < 0.0f; }
// A pressure the log-pressure interpolation can work with.
bool UsablePressure(float p) { return p > 0.0f; }

float Interp(float a, float b, double f) {
  return Missing(a) || Missing(b) ? kMissingValue : static_cast<float>(Interpolate(a, b, f));
}

// Displacements are signed distances: -999 m or less is just a balloon far
// west or south.  Only the program's own missing marker (a damaged value in
// the file) is not a distance.
float InterpDisplacement(float a, float b, double f) {
  return IsMissing(a) || IsMissing(b) ? kMissingValue : static_cast<float>(Interpolate(a, b, f));
}

tEdtRecord StandardRecord(double pressure) {
  tEdtRecord r;
  r.Time = r.Temp = r.Humidity = r.Height = r.WindDir = r.WindSpeed = kMissingValue;
  r.East = r.North = r.Extra = kMissingValue;
  r.Pressure = static_cast<float>(pressure);
  r.FlagA = r.FlagB = efStandard;
  return r;
}

void Mark(TPEXEdtData& edt, int i) {
  tEdtRecord r = edt.Get(i);
  r.FlagA |= efStandard;
  r.FlagB |= efStandard;
  edt.Put(i, r);
}

int16_t Grown(int16_t word) {
  return word < std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(word + 1) : word;
}

// Whether p, rounded as the standard level s is written (whole hectopascals
// from 100 hPa on, tenths above), is s.
bool RoundsTo(float p, double s) {
  if (s >= 100) return std::nearbyint(p) == s;
  return std::nearbyint(p * 10.0) == std::nearbyint(s * 10.0);
}

class TCompleter {
 public:
  TCompleter(TPEXEdtData& edt, bool partI) : edt_(edt), partI_(partI) {}

  void Run() {
    if (edt_.Count() == 0) return;
    Surface();
    Above();
  }

 private:
  int16_t& LastWind() { return edt_.Header[kEdtLastWindWord]; }
  int16_t& PartIEnd() { return edt_.Header[kEdtPartIEndWord]; }

  // Record positions held in the header move with every record inserted at
  // or before them.
  void Inserted(int at, bool hasWind) {
    int16_t& w3 = LastWind();
    if (w3 >= 0 && at <= w3) w3 = Grown(w3);
    else if (hasWind && at == w3 + 1)
      w3 = Grown(w3);  // the new record carries wind and is now the last one with it
    int16_t& w6 = PartIEnd();
    if (w6 > 0 && at <= w6) w6 = Grown(w6);
  }

  // Step A: standard levels at the surface and, for a low station whose
  // surface lies between 900 and 1000 hPa, below it.
  void Surface() {
    const tEdtRecord r0 = edt_.Get(0);
    const float p0 = r0.Pressure;
    if (!UsablePressure(p0)) return;
    int inserted = 0;
    while (k_ < kLast && kStandardLevels[k_ + 1] >= p0) {
      ++k_;
      if (kStandardLevels[k_] == p0) {
        Mark(edt_, inserted);
        continue;
      }
      if (!(p0 > 900 && p0 < 1000 && r0.Height < 1000)) continue;
      if (Missing(r0.Temp) || Missing(r0.Humidity) || Missing(r0.Height)) continue;
      const double tv =
          (r0.Temp + 273.15) * (1 + 0.00378 * r0.Humidity * SaturationPressure(r0.Temp) / p0);
      const double h = r0.Height + 29.271246552084556 * (tv + 0.00325 * r0.Height) *
                                       std::log(p0 / kStandardLevels[k_]);
      if (std::nearbyint(h) < -498) continue;
      tEdtRecord r = StandardRecord(kStandardLevels[k_]);
      r.Height = static_cast<float>(h);
      edt_.Insert(inserted, r);
      Inserted(inserted, false);
      ++inserted;
    }
    surfaceIndex_ = inserted;
  }

  // Step B: standard levels between the records above the surface.
  void Above() {
    // prevIdx: the last record before I with a usable pressure; at the start
    // the surface record, which sits after anything Surface() put before it.
    int prevIdx = UsablePressure(edt_.Get(surfaceIndex_).Pressure) ? surfaceIndex_ : -1;
    for (int i = surfaceIndex_ + 1; i < edt_.Count(); ++i) {
      tEdtRecord rec = edt_.Get(i);
      if (!UsablePressure(rec.Pressure)) continue;
      while (k_ < kLast && kStandardLevels[k_ + 1] >= rec.Pressure) {
        ++k_;
        const double s = kStandardLevels[k_];
        if (s == rec.Pressure) {
          Mark(edt_, i);
          continue;
        }
        if (prevIdx < 0 || !UsablePressure(edt_.Get(prevIdx).Pressure)) continue;
        const tEdtRecord prev = edt_.Get(prevIdx);
        const double f = std::log(s / prev.Pressure) / std::log(rec.Pressure / prev.Pressure);
        tEdtRecord r = StandardRecord(s);
        r.Time = NoTime(prev.Time) || NoTime(rec.Time)
                     ? kMissingValue
                     : static_cast<float>(Interpolate(prev.Time, rec.Time, f));
        r.Temp = Interp(prev.Temp, rec.Temp, f);
        r.Humidity = Interp(prev.Humidity, rec.Humidity, f);
        r.Height = Interp(prev.Height, rec.Height, f);
        r.Extra = Interp(prev.Extra, rec.Extra, f);
        r.East = InterpDisplacement(prev.East, rec.East, f);
        r.North = InterpDisplacement(prev.North, rec.North, f);
        const int w3 = LastWind();
        if (i <= w3) {
          if (!Missing(prev.WindDir) && !Missing(prev.WindSpeed) && !Missing(rec.WindDir) &&
              !Missing(rec.WindSpeed)) {
            const TWindDS w =
                InterpolateWind(prev.WindDir, prev.WindSpeed, rec.WindDir, rec.WindSpeed, f);
            r.WindDir = w.Dir;
            r.WindSpeed = w.Speed;
          }
        } else if (i == w3 + 1 && RoundsTo(prev.Pressure, s) && !Missing(prev.WindDir) &&
                   !Missing(prev.WindSpeed)) {
          r.WindDir = prev.WindDir;
          r.WindSpeed = prev.WindSpeed;
        }
        const bool hasWind = !Missing(r.WindDir) && !Missing(r.WindSpeed);
        edt_.Insert(i, r);
        Inserted(i, hasWind);
        if (s == 100) PartIEnd() = static_cast<int16_t>(i);
        prevIdx = i;
        ++i;
      }
      prevIdx = i;
      // The check comes after every standard level down to this record's
      // pressure is in place, so a gap spanning 150 and 100 hPa still gets
      // the 100 hPa level that closes the data for BUFR I.
      if (k_ == kLast) return;
      if (partI_ && rec.Pressure <= 100) return;
    }
  }

  TPEXEdtData& edt_;
  bool partI_;
  int k_ = -1;
  int surfaceIndex_ = 0;  // position of the original first record
};

}  // namespace

void CompleteStandardLevels(TPEXEdtData& edt, bool partI) { TCompleter(edt, partI).Run(); }
