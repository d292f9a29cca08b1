#pragma once
// Writes a generated ascent as the Zef sounding software leaves it in its
// archive: the .info description, the coded TEMP text (KN4/KN04), the layer
// line (LAYER/LAYERS), the surface-layer table (GLAYER/GROUND), the TAE-3
// table in form A (with .SPoints) or form B, the raw series (RAWDATA/RAW,
// with .SP) and the profile file (.prof), each as the system number calls
// for.  Alongside the files it returns the levels a reader must find in them,
// with the values rounded as written.
#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "model/UAMessage.h"
#include "tools/ascentgen/AscentModel.h"

struct TZefAscentRequest {
  int SystemCode = 0;        // 0 .. 7
  std::string Folder;        // created when missing
  TDateTime LaunchTime = 0;  // whole minutes; 0: 5 March 2009 11:00
  uint32_t StationInd = 27612;
  double StationBarometerHeight = 147;  // m; the surface-layer heights count from it
  std::string CloudGroup = "26350";
  int RadioZondType = 90;
  TAscentModelParams Model;  // the atmosphere; its StationHeight is the launch point
  // 0: a table of the levels a station would report (surface, standard
  // levels, fixed heights, tropopause, significant and wind points).  N > 0:
  // every sample of an N-level profile becomes a table row (up to the 3000
  // limit and past it, for the limit's own tests).
  int TableRows = 0;
  bool WriteSPoints = true;  // form A: the special wind points file
  bool WriteSP = true;       // systems 2, 4, 6: the raw series' special points
  bool WriteGround = true;   // GLAYER / GROUND
  bool WriteRaw = true;      // RAWDATA / RAW (TAE-3 systems)
  bool UseTae03 = false;     // systems 2, 4, 6: name the table .tae03 instead of .tae3
  bool UseKN04 = false;      // systems 1 .. 6: name the TEMP text .KN04 instead of .KN4
};

// A level as a reader must load it from the files (values as written;
// missing values are kMissing).
struct TZefExpectedLevel {
  double Time = 0;      // s since launch (from the raw series / profile); missing
                        // where the reader finds none
  double Height = 0;    // m
  double Pressure = 0;  // hPa
  double Temp = 0;
  double Humidity = 0;
  double DewPoint = 0;
  double WindDir = 0;
  double WindSpeed = 0;
  double LatShift = 0;  // degrees, position of the matching raw record or
                        // profile row, from the written range and angles
  double LonShift = 0;
  uint32_t Sig = 0;  // significance bits the table gives the level
  int Sample = -1;   // index of the profile sample it was made from
};

struct TZefAscent {
  std::string InfoFile;            // path of the .info file
  std::vector<TGenLevel> Profile;  // the full-resolution ascent as written
  TAscentModelFacts Facts;
  // The main profile as LoadAscent reads it before the surface layer: the
  // TAE-3 rows with the times, positions and .SP bits of the raw series, or
  // (systems 1, 3, 5) every row of the profile file.  In file order.
  std::vector<TZefExpectedLevel> Table;
  std::vector<TZefExpectedLevel> Ground;  // surface-layer rows, in file order
  std::vector<bool> GroundMerged;         // per ground row: its pressure is new to the table
  std::vector<double> SpeedPoints, DirectionPoints;  // .SPoints heights, m
  std::vector<double> SPTimes;                       // .SP special wind point times, s
  // Raw records between table rows that would look like a table level to the
  // reader (same height class and temperature) are written 0.1 degree
  // warmer, and surface-layer rows that would look like a raw record 0.2
  // degree warmer, so that every level attaches to the record it was made from.
};

// Writes every file of the ascent for request.SystemCode and describes them.
// Raises std::runtime_error / EAeroError when the folder cannot be written.
TZefAscent WriteZefAscent(const TZefAscentRequest& request);

// Gives a message the sounding system and the station (index, barometer
// height, position) the ascent was generated for, as LoadStation would.
void SetGeneratedStation(TUAMessage& msg, const TZefAscentRequest& request);

// The TAE-3 table alone (form by system number) for the given rows; a test
// uses it to build a table with rows of its own.
std::string FormatTAE3(int systemCode, uint32_t stationInd, const std::string& cloudGroup,
                       const std::vector<TZefExpectedLevel>& rows,
                       const std::vector<std::string>& marks);
