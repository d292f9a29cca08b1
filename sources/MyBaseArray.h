#pragma once
// An ordered list of records of one type, with checked indexes: an index
// outside the list raises EAeroError instead of reading or writing past it.
#include <string>
#include <vector>

#include "base/Error.h"

template <class T>
class tMyBaseArray {
 public:
  explicit tMyBaseArray(size_t initialCapacity = 0) { items_.reserve(initialCapacity); }

  int Count() const { return static_cast<int>(items_.size()); }

  // A copy: nothing outside points into the list, which moves as it grows.
  T Get(int i) const { return items_[Checked(i, Count() - 1)]; }
  void Put(int i, const T& record) { items_[Checked(i, Count() - 1)] = record; }
  void Add(const T& record) { items_.push_back(record); }
  // Inserts before position i (i == Count() appends).
  void Insert(int i, const T& record) {
    items_.insert(items_.begin() + Checked(i, Count()), record);
  }
  void Delete(int i) { items_.erase(items_.begin() + Checked(i, Count() - 1)); }
  void Clear() { items_.clear(); }

 private:
  static size_t Checked(int i, int limit) {
    if (i < 0 || i > limit)
      throw EAeroError("List index out of bounds (" + std::to_string(i) + ")");
    return static_cast<size_t>(i);
  }
  std::vector<T> items_;
};
