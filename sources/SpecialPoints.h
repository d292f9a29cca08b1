#pragma once
// The special wind points of a form-A TAE-3 ascent (.SPoints): the heights of
// the wind-speed points, then those of the wind-direction points.
#include <string>
#include <vector>

class TUAMessage;

struct TSpecialPoints {
  std::vector<double> Speed;  // heights, m, in file order
  std::vector<double> Direction;
};

// Reads the special-points file at path.  A missing file, or a count or
// number that cannot be read, is put to the operator (through msg.Prompt):
// going on leaves both lists empty.  False when the operator cancels.
// Raises EAeroError when the file cannot be read at all.
bool ReadSpecialPoints(const TUAMessage& msg, const std::string& path, TSpecialPoints& points);
