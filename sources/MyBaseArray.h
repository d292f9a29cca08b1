#pragma once
// An ordered list of fixed-size records.  The list owns a copy of every
// record; callers hand records in and get copies out through their own
// buffers, so nothing outside ever points into the list's storage.
#include <cstddef>
#include <vector>

class tMyBaseArray {
 public:
  // initialCapacity records are reserved; every record is recordSize bytes.
  tMyBaseArray(size_t initialCapacity, size_t recordSize);
  virtual ~tMyBaseArray() = default;

  size_t RecordSize() const { return recordSize_; }
  int Count() const { return static_cast<int>(data_.size() / recordSize_); }

  // Copies record i into buffer (RecordSize() bytes).  An index outside the
  // list raises EAeroError.
  void GetRecord(int i, void* buffer) const;
  // Overwrites record i with a copy of the buffer.
  void PutRecord(int i, const void* record);
  // Appends a copy of the record.
  void AddRecord(const void* record);
  // Inserts a copy before position i (i == Count() appends).
  void InsertRecord(int i, const void* record);
  // Removes record i.
  void DeleteRecord(int i);
  // Removes every record.
  virtual void Clear();

 private:
  void CheckIndex(int i, int limit) const;
  size_t recordSize_;
  std::vector<unsigned char> data_;
};
