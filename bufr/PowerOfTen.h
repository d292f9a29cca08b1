#pragma once
// 10^n for the scales of table B, looked up instead of computed for every
// value: the encoder's self-check and our decoder handle tens of thousands
// of values per message.  The table holds std::pow's own results, so a value
// scaled through it is the value std::pow would give.
#include <array>
#include <cmath>

inline double PowerOfTen(int n) {
  constexpr int kMax = 12;
  static const std::array<double, 2 * kMax + 1> table = [] {
    std::array<double, 2 * kMax + 1> t{};
    for (int i = -kMax; i <= kMax; ++i) t[static_cast<size_t>(i + kMax)] = std::pow(10.0, i);
    return t;
  }();
  return n >= -kMax && n <= kMax ? table[static_cast<size_t>(n + kMax)] : std::pow(10.0, n);
}
