#include "BufrTestSupport.h"

#include <gtest/gtest.h>
#include <wreport/bulletin.h>
#include <wreport/error.h>
#include <wreport/subset.h>
#include <wreport/var.h>

#include <cmath>
#include <cstdlib>

#include "base/DateTime.h"
#include "bufr/BUFRDecoder.h"

// ---------------------------------------------------------------- ecCodes --

// The program's ecCodes decoder (the self-check's), its result in the
// tests' form.
TDecodedMessage DecodeWithEcCodes(const std::string& message) {
  TDecodedMessage d;
  const std::unique_ptr<TBUFRDecoder> decoder = MakeEcCodesBUFRDecoder();
  if (!decoder) {
    ADD_FAILURE() << "the build has no ecCodes";
    return d;
  }
  tDecodedBUFR m;
  try {
    m = decoder->Decode(message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return d;
  }
  d.edition = m.Edition;
  d.masterTable = m.MasterTable;
  d.centre = m.Centre;
  d.subCentre = m.SubCentre;
  d.updateSequence = m.UpdateSequence;
  d.category = m.Category;
  d.subCategory = m.SubCategory;
  d.localSubCategory = m.LocalSubCategory;
  d.masterVersion = m.MasterVersion;
  d.localVersion = m.LocalVersion;
  d.year = m.Year;
  d.month = m.Month;
  d.day = m.Day;
  d.hour = m.Hour;
  d.minute = m.Minute;
  d.second = m.Second;
  d.subsets = m.Subsets;
  d.descriptors = m.Descriptors;
  for (const tDecodedValue& v : m.Values) d.values.push_back({v.Code, v.Missing, v.Value, v.Text});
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
