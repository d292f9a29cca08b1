/*
 * Holds fixed-size records back to back in one byte vector. Record i occupies bytes i*recordSize_
 * onward. Every indexed access goes through CheckIndex and copies whole records in or out with
 * memcpy.
 */
#include "sources/MyBaseArray.h"

#include <cstring>
#include <string>

#include "model/Error.h"

tMyBaseArray::tMyBaseArray(size_t initialCapacity, size_t recordSize)
    : recordSize_(recordSize == 0 ? 1 : recordSize) {
  data_.reserve(initialCapacity * recordSize_);
}

void tMyBaseArray::CheckIndex(int i, int limit) const {
  // The limit is inclusive. Reads, writes and deletes pass Count()-1, so on an empty list every
  // index fails. Insert passes Count(), which allows appending.
  if (i < 0 || i > limit)
    throw EAeroError("List index out of bounds (" + std::to_string(i) + ")");
}

void tMyBaseArray::GetRecord(int i, void* buffer) const {
  CheckIndex(i, Count() - 1);
  // The buffer must hold recordSize_ bytes.
  std::memcpy(buffer, data_.data() + static_cast<size_t>(i) * recordSize_, recordSize_);
}

void tMyBaseArray::PutRecord(int i, const void* record) {
  CheckIndex(i, Count() - 1);
  std::memcpy(data_.data() + static_cast<size_t>(i) * recordSize_, record, recordSize_);
}

void tMyBaseArray::AddRecord(const void* record) {
  const auto* p = static_cast<const unsigned char*>(record);
  // Appending needs no index check.
  data_.insert(data_.end(), p, p + recordSize_);
}

void tMyBaseArray::InsertRecord(int i, const void* record) {
  CheckIndex(i, Count());
  const auto* p = static_cast<const unsigned char*>(record);
  data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(i * recordSize_), p, p + recordSize_);
}

void tMyBaseArray::DeleteRecord(int i) {
  CheckIndex(i, Count() - 1);
  const auto first = data_.begin() + static_cast<std::ptrdiff_t>(i * recordSize_);
  data_.erase(first, first + static_cast<std::ptrdiff_t>(recordSize_));
}

void tMyBaseArray::Clear() { data_.clear(); }
