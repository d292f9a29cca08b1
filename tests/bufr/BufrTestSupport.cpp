/*
 * Runs an encoded message through ecCodes or wreport and turns the result into the program's
 * tDecodedBUFR record, so that one set of expectations can check both decoders. Decoding errors
 * become gtest failures, not exceptions, and the functions then return whatever part of the record
 * was already filled in.
 */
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

// The program's ecCodes decoder (the self-check's choice where built in).
tDecodedBUFR DecodeWithEcCodes(const std::string& message) {
  tDecodedBUFR d;
  const std::unique_ptr<TBUFRDecoder> decoder = MakeEcCodesBUFRDecoder();
  // A null decoder means the build has no ecCodes; the test fails and an empty record is returned.
  if (!decoder) {
    ADD_FAILURE() << "the build has no ecCodes";
    return d;
  }
  try {
    d = decoder->Decode(message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  return d;
}

// ---------------------------------------------------------------- wreport --

tDecodedBUFR DecodeWithWreport(const std::string& message) {
  tDecodedBUFR d;
  std::unique_ptr<wreport::BufrBulletin> b;
  try {
    b = wreport::BufrBulletin::decode(message);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wreport cannot decode the message: " << e.what();
    return d;
  }
  d.Edition = b->edition_number;
  d.MasterTable = b->master_table_number;
  d.Centre = b->originating_centre;
  d.SubCentre = b->originating_subcentre;
  d.UpdateSequence = b->update_sequence_number;
  d.Category = b->data_category;
  d.SubCategory = b->data_subcategory;
  d.LocalSubCategory = b->data_subcategory_local;
  d.MasterVersion = b->master_table_version_number;
  d.LocalVersion = b->master_table_version_number_local;
  d.Year = b->rep_year;
  d.Month = b->rep_month;
  d.Day = b->rep_day;
  d.Hour = b->rep_hour;
  d.Minute = b->rep_minute;
  d.Second = b->rep_second;
  d.Subsets = static_cast<int>(b->subsets.size());
  for (wreport::Varcode c : b->datadesc)
    d.Descriptors.push_back(WR_VAR_F(c) * 100000 + WR_VAR_X(c) * 1000 + WR_VAR_Y(c));
  if (b->subsets.empty()) {
    ADD_FAILURE() << "wreport found no subset";
    return d;
  }
  // When this environment variable is set, every decoded value of the first subset is printed to
  // stderr.
  const bool trace = std::getenv("AERO_TRACE_WREPORT") != nullptr;
  // Only the first subset is converted; CheckHeader expects exactly one.
  for (const wreport::Var& var : b->subsets[0]) {
    tDecodedValue v;
    const wreport::Varcode c = var.code();
    v.Code = WR_VAR_F(c) * 100000 + WR_VAR_X(c) * 1000 + WR_VAR_Y(c);
    v.Missing = !var.isset();
    if (!v.Missing) {
      // String elements come back as text, every other type as a double.
      if (var.info()->type == wreport::Vartype::String) v.Text = var.enqc();
      else v.Value = var.enqd();
    }
    // wreport hands inserted characters (2 05 YYY) over as they stand; all
    // bytes 0xFF is BUFR's missing text.
    if (WR_VAR_F(c) == 2 && !v.Text.empty() &&
        v.Text.find_first_not_of('\xFF') == std::string::npos)
      v.Missing = true;
    if (trace)
      std::fprintf(stderr, "%06d %s %g [%s]\n", v.Code, v.Missing ? "missing" : "", v.Value,
                   v.Text.c_str());
    d.Values.push_back(v);
  }
  return d;
}
