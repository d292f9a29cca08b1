#include "BufrTestSupport.h"

#include <eccodes.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <wreport/bulletin.h>
#include <wreport/error.h>
#include <wreport/subset.h>
#include <wreport/var.h>

#include "model/DateTime.h"

// ---------------------------------------------------------------- ecCodes --

namespace {

int CodeOfDescriptor(long fxy) { return static_cast<int>(fxy); }

// Debian's ecCodes finds its definitions by itself; a machine that keeps them
// elsewhere can say so without touching the shell.
void PointEcCodesAtDefinitions() {
  static const bool done = [] {
    if (!std::getenv("ECCODES_DEFINITION_PATH")) {
      const char* debian = "/usr/share/eccodes/definitions";
      if (FILE* f = std::fopen((std::string(debian) + "/boot.def").c_str(), "r")) {
        std::fclose(f);
        setenv("ECCODES_DEFINITION_PATH", debian, 0);
      }
    }
    return true;
  }();
  (void)done;
}

long GetLong(codes_handle* h, const char* key) {
  long v = 0;
  EXPECT_EQ(codes_get_long(h, key, &v), 0) << "ecCodes key " << key;
  return v;
}

}  // namespace

TDecodedMessage DecodeWithEcCodes(const std::string& message) {
  PointEcCodesAtDefinitions();
  TDecodedMessage d;
  codes_handle* h = codes_handle_new_from_message(nullptr, message.data(), message.size());
  if (!h) {
    ADD_FAILURE() << "ecCodes cannot read the message";
    return d;
  }
  d.edition = static_cast<int>(GetLong(h, "edition"));
  d.masterTable = static_cast<int>(GetLong(h, "masterTableNumber"));
  d.centre = static_cast<int>(GetLong(h, "bufrHeaderCentre"));
  d.subCentre = static_cast<int>(GetLong(h, "bufrHeaderSubCentre"));
  d.updateSequence = static_cast<int>(GetLong(h, "updateSequenceNumber"));
  d.category = static_cast<int>(GetLong(h, "dataCategory"));
  d.subCategory = static_cast<int>(GetLong(h, "internationalDataSubCategory"));
  d.localSubCategory = static_cast<int>(GetLong(h, "dataSubCategory"));
  d.masterVersion = static_cast<int>(GetLong(h, "masterTablesVersionNumber"));
  d.localVersion = static_cast<int>(GetLong(h, "localTablesVersionNumber"));
  d.year = static_cast<int>(GetLong(h, "typicalYear"));
  d.month = static_cast<int>(GetLong(h, "typicalMonth"));
  d.day = static_cast<int>(GetLong(h, "typicalDay"));
  d.hour = static_cast<int>(GetLong(h, "typicalHour"));
  d.minute = static_cast<int>(GetLong(h, "typicalMinute"));
  d.second = static_cast<int>(GetLong(h, "typicalSecond"));
  d.subsets = static_cast<int>(GetLong(h, "numberOfSubsets"));
  size_t n = 0;
  codes_get_size(h, "unexpandedDescriptors", &n);
  std::vector<long> desc(n);
  codes_get_long_array(h, "unexpandedDescriptors", desc.data(), &n);
  for (long x : desc) d.descriptors.push_back(static_cast<int>(x));

  const int err = codes_set_long(h, "unpack", 1);
  if (err != 0) {
    ADD_FAILURE() << "ecCodes cannot unpack the data: " << codes_get_error_message(err);
    codes_handle_delete(h);
    return d;
  }
  // Every data key in message order; those with a descriptor code are data
  // elements (header keys have none).
  codes_bufr_keys_iterator* it = codes_bufr_keys_iterator_new(h, 0);
  const bool trace = std::getenv("AERO_TRACE_ECCODES") != nullptr;
  while (codes_bufr_keys_iterator_next(it)) {
    const std::string name = codes_bufr_keys_iterator_get_name(it);
    long code = 0;
    const bool characters = name.size() > 4 && name.compare(name.size() - 5, 5, "#text") == 0;
    if (characters) {
      code = 205000;  // operator 2 05 YYY; ecCodes does not say which Y
    } else if (codes_get_long(h, (name + "->code").c_str(), &code) != 0) {
      continue;
    }
    TDecodedValue v;
    v.code = CodeOfDescriptor(code);
    int type = 0;
    codes_get_native_type(h, name.c_str(), &type);
    if (type == CODES_TYPE_STRING) {
      char buf[1024];
      size_t len = sizeof buf;
      codes_get_string(h, name.c_str(), buf, &len);
      v.text.assign(buf, strnlen(buf, len));
      int e = 0;
      v.missing = codes_is_missing(h, name.c_str(), &e) == 1;
    } else {
      double x = 0;
      codes_get_double(h, name.c_str(), &x);
      v.missing = x == CODES_MISSING_DOUBLE;
      v.value = x;
    }
    if (trace)
      std::fprintf(stderr, "%s %06d %s %g [%s]\n", name.c_str(), v.code,
                   v.missing ? "missing" : "", v.value, v.text.c_str());
    d.values.push_back(v);
  }
  codes_bufr_keys_iterator_delete(it);
  codes_handle_delete(h);
  return d;
}

// ---------------------------------------------------------------- wreport --

TDecodedMessage DecodeWithWreport(const std::string& message) {
  TDecodedMessage d;
  std::unique_ptr<wreport::BufrBulletin> b;
  try {
    b = wreport::BufrBulletin::decode(message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wreport cannot decode the message: " << e.what();
    return d;
  }
  d.edition = b->edition_number;
  d.masterTable = b->master_table_number;
  d.centre = b->originating_centre;
  d.subCentre = b->originating_subcentre;
  d.updateSequence = b->update_sequence_number;
  d.category = b->data_category;
  d.subCategory = b->data_subcategory;
  d.localSubCategory = b->data_subcategory_local;
  d.masterVersion = b->master_table_version_number;
  d.localVersion = b->master_table_version_number_local;
  d.year = b->rep_year;
  d.month = b->rep_month;
  d.day = b->rep_day;
  d.hour = b->rep_hour;
  d.minute = b->rep_minute;
  d.second = b->rep_second;
  d.subsets = static_cast<int>(b->subsets.size());
  for (wreport::Varcode c : b->datadesc)
    d.descriptors.push_back(WR_VAR_F(c) * 100000 + WR_VAR_X(c) * 1000 + WR_VAR_Y(c));
  if (b->subsets.empty()) {
    ADD_FAILURE() << "wreport found no subset";
    return d;
  }
  const bool trace = std::getenv("AERO_TRACE_WREPORT") != nullptr;
  for (const wreport::Var& var : b->subsets[0]) {
    TDecodedValue v;
    const wreport::Varcode c = var.code();
    v.code = WR_VAR_F(c) * 100000 + WR_VAR_X(c) * 1000 + WR_VAR_Y(c);
    v.missing = !var.isset();
    if (!v.missing) {
      if (var.info()->type == wreport::Vartype::String) v.text = var.enqc();
      else v.value = var.enqd();
    }
    // wreport hands inserted characters (2 05 YYY) over as they stand; all
    // bytes 0xFF is BUFR's missing text.
    if (WR_VAR_F(c) == 2 && !v.text.empty() &&
        v.text.find_first_not_of('\xFF') == std::string::npos)
      v.missing = true;
    if (trace)
      std::fprintf(stderr, "%06d %s %g [%s]\n", v.code, v.missing ? "missing" : "", v.value,
                   v.text.c_str());
    d.values.push_back(v);
  }
  return d;
}
