// The self-check's decoder through the ecCodes C library, in the builds that
// find it (Linux); elsewhere there is none.
#include "bufr/BUFRDecoder.h"

#ifdef AERO_WITH_ECCODES
#include <eccodes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/Error.h"

namespace {

// Debian's ecCodes finds its definitions by itself; a machine that keeps them
// elsewhere sets ECCODES_DEFINITION_PATH.
void PointAtDefinitions() {
  // The lambda runs once per process, at the first decode. It sets the path only when
  // ECCODES_DEFINITION_PATH is unset and boot.def exists under the Debian directory.
  static const bool done = [] {
    if (!std::getenv("ECCODES_DEFINITION_PATH")) {
      const char* debian = "/usr/share/eccodes/definitions";
      if (FILE* f = std::fopen((std::string(debian) + "/boot.def").c_str(), "r")) {
        std::fclose(f);
        // The last argument 0 leaves an existing value in place.
        setenv("ECCODES_DEFINITION_PATH", debian, 0);
      }
    }
    return true;
  }();
  (void)done;
}

// Lets unique_ptr release the ecCodes handle on every exit from Decode, including the throws.
struct tHandleDeleter {
  void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
struct tIteratorDeleter {
  void operator()(codes_bufr_keys_iterator* it) const { codes_bufr_keys_iterator_delete(it); }
};

// Every ecCodes error code becomes an EAeroError that names the key and carries ecCodes' own text
// for the code.
[[noreturn]] void Fail(const std::string& what, int err) {
  throw EAeroError("ecCodes: " + what + ": " + codes_get_error_message(err));
}

// Reads one integer key and narrows it to int. Any ecCodes error throws through Fail, so the
// header fields are either all read or none are returned.
int Long(codes_handle* h, const char* key) {
  long v = 0;
  if (const int err = codes_get_long(h, key, &v)) Fail(key, err);
  return static_cast<int>(v);
}

class TEcCodesBUFRDecoder final : public TBUFRDecoder {
 public:
  std::string Name() const override { return "ecCodes"; }

  tDecodedBUFR Decode(std::string_view message) const override {
    PointAtDefinitions();
    tDecodedBUFR d;
    // A null handle means ecCodes could not parse the bytes as a message.
    std::unique_ptr<codes_handle, tHandleDeleter> handle(
        codes_handle_new_from_message(nullptr, message.data(), message.size()));
    if (!handle) throw EAeroError("ecCodes: the message cannot be read");
    codes_handle* h = handle.get();
    // Header keys from sections 0, 1 and 3, read before unpacking because they do not need the
    // data section.
    d.Edition = Long(h, "edition");
    d.MasterTable = Long(h, "masterTableNumber");
    d.Centre = Long(h, "bufrHeaderCentre");
    d.SubCentre = Long(h, "bufrHeaderSubCentre");
    d.UpdateSequence = Long(h, "updateSequenceNumber");
    d.Category = Long(h, "dataCategory");
    d.SubCategory = Long(h, "internationalDataSubCategory");
    d.LocalSubCategory = Long(h, "dataSubCategory");
    d.MasterVersion = Long(h, "masterTablesVersionNumber");
    d.LocalVersion = Long(h, "localTablesVersionNumber");
    d.Year = Long(h, "typicalYear");
    d.Month = Long(h, "typicalMonth");
    d.Day = Long(h, "typicalDay");
    d.Hour = Long(h, "typicalHour");
    d.Minute = Long(h, "typicalMinute");
    d.Second = Long(h, "typicalSecond");
    d.Subsets = Long(h, "numberOfSubsets");
    // The size is asked for first so the array can be allocated. The second call then sets n to
    // the count actually written.
    size_t n = 0;
    if (const int err = codes_get_size(h, "unexpandedDescriptors", &n))
      Fail("unexpandedDescriptors", err);
    std::vector<long> descriptors(n);
    if (const int err = codes_get_long_array(h, "unexpandedDescriptors", descriptors.data(), &n))
      Fail("unexpandedDescriptors", err);
    for (size_t i = 0; i < n; ++i) d.Descriptors.push_back(static_cast<int>(descriptors[i]));

    // The data keys and their ->code attributes exist only after unpacking.
    if (const int err = codes_set_long(h, "unpack", 1)) Fail("unpack", err);
    // Every data key in message order; those with a descriptor code are data
    // elements (header keys have none).
    std::unique_ptr<codes_bufr_keys_iterator, tIteratorDeleter> it(
        codes_bufr_keys_iterator_new(h, 0));
    if (!it) throw EAeroError("ecCodes: no data keys");
    std::string codeKey;
    while (codes_bufr_keys_iterator_next(it.get())) {
      const char* name = codes_bufr_keys_iterator_get_name(it.get());
      const size_t length = std::strlen(name);
      tDecodedValue v;
      long code = 0;
      // Character keys carry no code attribute, so each gets the placeholder 205000 to keep its
      // place in the value list.
      if (length > 5 && std::strcmp(name + length - 5, "#text") == 0) {
        code = 205000;  // characters of 2 05 YYY; ecCodes does not say which Y
      } else {
        codeKey.assign(name, length).append("->code");
        // A key without a readable ->code is a header key, not a data element, and is skipped.
        if (codes_get_long(h, codeKey.c_str(), &code) != 0) continue;
      }
      v.Code = static_cast<int>(code);
      int type = 0;
      // The result is not checked: if the call fails, type stays 0 and the value is read as a
      // number.
      codes_get_native_type(h, name, &type);
      if (type == CODES_TYPE_STRING) {
        char buf[1024];
        size_t len = sizeof buf;
        // len goes in as the buffer size. strnlen then cuts the text at the first NUL within what
        // was returned.
        if (const int err = codes_get_string(h, name, buf, &len)) Fail(name, err);
        v.Text.assign(buf, strnlen(buf, len));
        int err = 0;
        v.Missing = codes_is_missing(h, name, &err) == 1;
      } else {
        double x = 0;
        if (const int err = codes_get_double(h, name, &x)) Fail(name, err);
        // A missing number is recognised by exact equality with ecCodes' missing sentinel.
        v.Missing = x == CODES_MISSING_DOUBLE;
        v.Value = x;
      }
      d.Values.push_back(std::move(v));
    }
    return d;
  }
};

}  // namespace

std::unique_ptr<TBUFRDecoder> MakeEcCodesBUFRDecoder() {
  return std::make_unique<TEcCodesBUFRDecoder>();
}

#else

// Without ecCodes there is no decoder, so callers must expect a null pointer.
std::unique_ptr<TBUFRDecoder> MakeEcCodesBUFRDecoder() { return nullptr; }

#endif
