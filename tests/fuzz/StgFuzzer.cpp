// The ARM ascent description (.stg).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "sources/PEXStgLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tStgRecord record;
  Guarded([&] {
    // All four calls run under one guard. An EAeroError from DecodeStg ends the input before the
    // launch-time and sonde lookups run.
    DecodeStg(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.stg", record);
    (void)TryStgLaunchTime(record);
    (void)StgLaunchTime(record, "fuzz.stg");
    (void)StgSondeCode(record.Kind);
  });
  return 0;
}
