// Encodes the same 3 000-level TEMP message (no metadata, no 61616 group:
// 3 09 052 alone) with our encoder, and the same ascent with 3 09 057 (the
// identifier, the metadata sequence, the finer levels) in the same run, with ecCodes (C API) and
// with wreport (C++ API), and prints the three times and the ratios.  Before timing, the data
// section of each peer's message is compared with ours.  Then the self-check of the same message
// ("BUFRII") with each of its two decoders, as a ratio to encoding it.
#include <benchmark/benchmark.h>
#include <eccodes.h>
#include <wreport/bulletin.h>
#include <wreport/subset.h>
#include <wreport/var.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "base/DateTime.h"
#include "bufr/BUFRDecoder.h"
#include "bufr/BUFRMessage.h"
#include "bufr/BUFRSelfCheck.h"
#include "bufr/TempDataSection.h"
#include "model/UAMessage.h"

namespace {

// Also the divisor of the per-level comparison printed at the end of main.
constexpr int kLevels = 3000;

// A plausible 3 000-level ascent with a few rejected values.
std::unique_ptr<TTestMessage> BuildMessage() {
  auto msg = std::make_unique<TTestMessage>(0xFFFF);
  msg->Codes.ExtMeta = emNone;
  msg->Meta.Include61616 = false;
  msg->Product.PartI = false;
  msg->Bufr.Centre = 4;
  msg->Bufr.SubCentre = 0;
  msg->Station.StationInd = 27612;
  msg->Station.StationLat = 55.75;
  msg->Station.StationLon = 37.6;
  msg->Station.StationGroundHeight = 147;
  msg->Station.StationBarometerHeight = 148.3;
  msg->Station.StationRSReleaseHeight = 149;
  msg->Ascent.NominalTime = EncodeDateTime(2024, 3, 5, 0, 0);
  msg->Ascent.LaunchTime = EncodeDateTime(2024, 3, 4, 23, 17, 42);
  msg->Ascent.CloudGroup = "75462";
  msg->ValidateCloudGroup();
  // A fixed seed, so every run builds the same ascent and so the same encoded message.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(0, 1);
  double lat = 0, lon = 0;
  for (int i = 0; i < kLevels; ++i) {
    tAscentLevel& l = msg->Profile.Levels[i];
    // Pressure falls geometrically from 1005 at level 0 to 5 at the last level (i = 2999).
    const double p = 1005 * std::pow(5.0 / 1005, static_cast<double>(i) / (kLevels - 1));
    // Height from the standard-atmosphere pressure formula plus 150: p = 1005 gives about 69 + 150
    // = 219.
    const double h = 44330.8 * (1 - std::pow(p / 1013.25, 0.190263)) + 150;
    l.Pressure = static_cast<float>(p);
    l.Height = static_cast<float>(h);
    // A steady rise: time is height divided by 5.1.
    l.Time = static_cast<float>(h / 5.1);
    // Temperature falls 6.5 per thousand below 11000 and rises 1 per thousand above it, both
    // branches meeting at -59.5 there, plus up to one degree of noise.
    l.Temp =
        static_cast<float>((h < 11000 ? 12 - 6.5e-3 * h : -59.5 + 1e-3 * (h - 11000)) + u(rng));
    // The dew point lies 2 to 12 degrees below the temperature.
    l.DewPoint = l.Temp - static_cast<float>(2 + 10 * u(rng));
    // Directions between 250 and 290; fmod keeps any sum under 360.
    l.WindDir = static_cast<float>(std::fmod(250 + 40 * u(rng), 360));
    l.WindSpeed = static_cast<float>(5 + h / 1000 + u(rng));
    // The shifts only accumulate, so the drift grows level by level.
    lat += 1e-4 * u(rng);
    lon += 2e-4 * u(rng);
    l.LatShift = lat;
    l.LonShift = lon;
    // Levels 5, 102, 199 and so on get flag 1, levels 7, 138 and so on get 8; a level matching
    // both keeps 8, since that store comes second.
    if (i % 97 == 5) l.RejFlags = 1;
    if (i % 131 == 7) l.RejFlags = 8;
  }
  msg->Profile.Levels[0].Sig = 1;
  // The loop writes Levels[0..kLevels-1]; the count set here makes all of them part of the
  // message.
  msg->Profile.LevelCount = kLevels;
  return msg;
}

// The values of our message as wreport decodes them, in message order: the
// data both peers are given to encode.
struct TValues {
  // Every decoded variable in order, for wreport to store back one by one.
  std::vector<wreport::Var> vars;
  // Only variables with an ecCodes key; an unset value becomes CODES_MISSING_DOUBLE so that
  // positions stay aligned with the levels.
  std::map<std::string, std::vector<double>> byKey;  // ecCodes key -> values in order
};

// The key ecCodes uses for a descriptor given as its XXYYY number; nullptr for any other, whose
// values ecCodes is then not given.
const char* EcCodesKey(int code) {
  static const std::map<int, const char*> keys = {
      {1001, "blockNumber"},
      {1002, "stationNumber"},
      {2011, "radiosondeType"},
      {2013, "solarAndInfraredRadiationCorrection"},
      {2014, "trackingTechniqueOrStatusOfSystem"},
      {2003, "measuringEquipmentType"},
      {8021, "timeSignificance"},
      {4001, "year"},
      {4002, "month"},
      {4003, "day"},
      {4004, "hour"},
      {4005, "minute"},
      {4006, "second"},
      {5001, "latitude"},
      {6001, "longitude"},
      {7030, "heightOfStationGroundAboveMeanSeaLevel"},
      {7031, "heightOfBarometerAboveMeanSeaLevel"},
      {7007, "height"},
      {33024, "stationElevationQualityMarkForMobileStations"},
      {8002, "verticalSignificanceSurfaceObservations"},
      {20011, "cloudAmount"},
      {20013, "heightOfBaseOfCloud"},
      {20012, "cloudType"},
      {22043, "oceanographicWaterTemperature"},
      {4086, "timePeriod"},
      {8042, "extendedVerticalSoundingSignificance"},
      {7004, "pressure"},
      {10009, "nonCoordinateGeopotentialHeight"},
      {5015, "latitudeDisplacement"},
      {6015, "longitudeDisplacement"},
      {12101, "airTemperature"},
      {12103, "dewpointTemperature"},
      {11001, "windDirection"},
      {11002, "windSpeed"}};
  auto k = keys.find(code);
  return k == keys.end() ? nullptr : k->second;
}

TValues ValuesOf(const std::string& message) {
  TValues v;
  auto b = wreport::BufrBulletin::decode(message);
  // Only subset 0 is read; at() throws when the message has no subset.
  for (const wreport::Var& var : b->subsets.at(0)) {
    v.vars.push_back(var);
    // The descriptor 0 12 101 gives 12 * 1000 + 101 = 12101.
    const int code = WR_VAR_X(var.code()) * 1000 + WR_VAR_Y(var.code());
    if (const char* key = EcCodesKey(code))
      v.byKey[key].push_back(var.isset() ? var.enqd() : CODES_MISSING_DOUBLE);
  }
  return v;
}

std::string EncodeWithEcCodes(const TValues& v, long levels) {
  // Header values here match those EncodeWithWreport sets, so that both peers produce comparable
  // messages.
  codes_handle* h = codes_bufr_handle_new_from_samples(nullptr, "BUFR4");
  codes_set_long(h, "masterTableNumber", 0);
  codes_set_long(h, "bufrHeaderCentre", 4);
  codes_set_long(h, "bufrHeaderSubCentre", 0);
  codes_set_long(h, "updateSequenceNumber", 0);
  codes_set_long(h, "dataCategory", 2);
  codes_set_long(h, "internationalDataSubCategory", 4);
  codes_set_long(h, "dataSubCategory", 255);
  codes_set_long(h, "masterTablesVersionNumber", 25);
  codes_set_long(h, "localTablesVersionNumber", 0);
  codes_set_long(h, "typicalYear", 2024);
  codes_set_long(h, "typicalMonth", 3);
  codes_set_long(h, "typicalDay", 5);
  codes_set_long(h, "typicalHour", 0);
  codes_set_long(h, "typicalMinute", 0);
  codes_set_long(h, "typicalSecond", 0);
  codes_set_long(h, "numberOfSubsets", 1);
  codes_set_long(h, "observedData", 1);
  codes_set_long(h, "compressedData", 0);
  // The extended delayed replication gets the level count and the delayed replication 0; both are
  // set before unexpandedDescriptors, whose expansion reads them.
  const long replication[2] = {levels, 0};
  codes_set_long_array(h, "inputExtendedDelayedDescriptorReplicationFactor", replication, 1);
  codes_set_long_array(h, "inputDelayedDescriptorReplicationFactor", replication + 1, 1);
  const long descriptors[1] = {309052};
  codes_set_long_array(h, "unexpandedDescriptors", descriptors, 1);
  // A key with one value is set as a scalar, a key with several as an array in message order.
  for (const auto& [key, values] : v.byKey) {
    if (values.size() == 1) codes_set_double(h, key.c_str(), values[0]);
    else codes_set_double_array(h, key.c_str(), values.data(), values.size());
  }
  // pack encodes the values; the buffer from codes_get_message belongs to the handle, so it is
  // copied into out before the handle is deleted.
  codes_set_long(h, "pack", 1);
  const void* buf = nullptr;
  size_t size = 0;
  codes_get_message(h, &buf, &size);
  std::string out(static_cast<const char*>(buf), size);
  codes_handle_delete(h);
  return out;
}

std::string EncodeWithWreport(const TValues& v) {
  // Same header values as the ecCodes path, so the messages differ only in what each library
  // encodes.
  auto b = wreport::BufrBulletin::create();
  b->edition_number = 4;
  b->master_table_number = 0;
  b->originating_centre = 4;
  b->originating_subcentre = 0;
  b->update_sequence_number = 0;
  b->data_category = 2;
  b->data_subcategory = 4;
  b->data_subcategory_local = 255;
  b->master_table_version_number = 25;
  b->master_table_version_number_local = 0;
  b->rep_year = 2024;
  b->rep_month = 3;
  b->rep_day = 5;
  b->compression = false;
  b->datadesc.push_back(WR_VAR(3, 9, 52));
  // Tables are loaded after the table version is set and before any variable is stored.
  b->load_tables();
  wreport::Subset& s = b->obtain_subset(0);
  for (const wreport::Var& var : v.vars) {
    // Unset variables are stored undefined, strings as text and every other value as a double.
    if (!var.isset()) s.store_variable_undef(var.code());
    else if (var.info()->type == wreport::Vartype::String)
      s.store_variable_c(var.code(), var.enqc());
    else s.store_variable_d(var.code(), var.enqd());
  }
  return b->encode();
}

// The section 4 octets of a BUFR edition 4 message (no section 2).
std::string Section4(const std::string& m) {
  auto octets = [&](size_t at) {
    return static_cast<size_t>(static_cast<uint8_t>(m[at])) << 16 |
           static_cast<size_t>(static_cast<uint8_t>(m[at + 1])) << 8 |
           static_cast<uint8_t>(m[at + 2]);
  };
  // Section 0 of edition 4 takes 8 octets and every later section begins with its 3-octet length,
  // so skipping sections 1 and 3 lands on section 4: a section 1 of 22 octets moves at to 30.
  size_t at = 8;
  at += octets(at);  // section 1
  at += octets(at);  // section 3
  return m.substr(at, octets(at));
}

// "identical", or where the first difference lies.
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "identical";
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // The position counts from 1 within the compared sections; when one is a prefix of the other it
  // is one past the shorter length.
  return "first difference at octet " + std::to_string(i + 1) + " of " + std::to_string(b.size());
}

// The same ascent with the WIGOS-ready template, cut to the levels that fit
// the message size limit at 176 bits a level (3 000 would need 66 165 octets).
constexpr int kLevels309057 = 2900;
// Same ascent as BuildMessage; the lower count keeps only its first kLevels309057 levels in the
// message.
std::unique_ptr<TTestMessage> BuildMessage309057() {
  auto msg = BuildMessage();
  msg->Profile.LevelCount = kLevels309057;
  msg->Bufr.TempTemplate = ttTemp309057;
  msg->Codes.MasterTableVersion = kMasterVersionFor309057;
  msg->Station.WigosIdText = "0-20000-0-27612";
  return msg;
}

// Members are built in declaration order: values decodes ours, which encodes msg, so reordering
// them would read unbuilt members.
struct TFixture {
  std::unique_ptr<TTestMessage> msg = BuildMessage();
  std::string ours = EncodeBUFRMessage(*msg);
  TValues values = ValuesOf(ours);
  std::unique_ptr<TTestMessage> msg057 = BuildMessage309057();
  std::string ours057 = EncodeBUFRMessage(*msg057);
};

// The function-local static builds the fixture once, on main's first call, so building, encoding
// and decoding it stay outside every timed loop.
TFixture& Fixture() {
  static TFixture f;
  return f;
}

void BM_Ours(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    std::string m = EncodeBUFRMessage(*f.msg);
    benchmark::DoNotOptimize(m.data());
  }
  // Every iteration encodes the same message, so the fixture's size stands for each of them.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.ours.size()));
}

void BM_Ours309057(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    std::string m = EncodeBUFRMessage(*f.msg057);
    benchmark::DoNotOptimize(m.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.ours057.size()));
}

void BM_EcCodes(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    // PrepareLevels runs inside the loop, so its time counts in the ecCodes figure; its level
    // count is the replication factor our encoder wrote.
    std::string m = EncodeWithEcCodes(f.values, PrepareLevels(*f.msg).EncodedLevelCount);
    benchmark::DoNotOptimize(m.data());
  }
}

void BM_Wreport(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    std::string m = EncodeWithWreport(f.values);
    benchmark::DoNotOptimize(m.data());
  }
}

// The self-check as WriteBUFR runs it: decode, then compare with the levels.
void Check(benchmark::State& state, const TBUFRDecoder& decoder, const TUAMessage& msg,
           const std::string& message) {
  // Prepared once outside the loop, so only the decoding and the comparison are timed.
  const tPreparedTemp prepared = PrepareLevels(msg);
  for (auto _ : state) {
    std::string fault = CheckBUFRFile(msg, prepared, message, decoder);
    // A fault ends the benchmark as failed, so a message that does not check out yields no timing.
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
    benchmark::DoNotOptimize(fault.data());
  }
}

void BM_CheckOwnDecoder(benchmark::State& state) {
  Check(state, *MakeOwnBUFRDecoder(), *Fixture().msg, Fixture().ours);
}
void BM_CheckEcCodes(benchmark::State& state) {
  Check(state, *MakeEcCodesBUFRDecoder(), *Fixture().msg, Fixture().ours);
}
void BM_CheckOwnDecoder309057(benchmark::State& state) {
  Check(state, *MakeOwnBUFRDecoder(), *Fixture().msg057, Fixture().ours057);
}
void BM_CheckEcCodes309057(benchmark::State& state) {
  Check(state, *MakeEcCodesBUFRDecoder(), *Fixture().msg057, Fixture().ours057);
}

// Benchmarks run in the order they are registered here.
BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours309057)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckOwnDecoder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckEcCodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckOwnDecoder309057)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckEcCodes309057)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EcCodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Wreport)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per message for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds, cpuSeconds;
  // Only iteration runs are kept, not aggregates, each as real and CPU seconds per message under
  // its benchmark name.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) {
        seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        cpuSeconds[r.benchmark_name()] = r.cpu_accumulated_time / static_cast<double>(r.iterations);
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TFixture& f = Fixture();
  // Each peer encodes once before timing, to print the sizes and compare the data sections.
  const std::string byEcCodes =
      EncodeWithEcCodes(f.values, PrepareLevels(*f.msg).EncodedLevelCount);
  const std::string byWreport = EncodeWithWreport(f.values);
  std::printf("message: %d levels written, %zu octets (ecCodes %zu, wreport %zu)\n",
              PrepareLevels(*f.msg).EncodedLevelCount, f.ours.size(), byEcCodes.size(),
              byWreport.size());
  // AERO_BENCH_SAVE=folder keeps the three messages there for a closer look
  // (bufrdump, bufr_compare).
  if (const char* folder = std::getenv("AERO_BENCH_SAVE")) {
    const std::pair<const char*, const std::string*> saved[] = {
        {"ours", &f.ours}, {"eccodes", &byEcCodes}, {"wreport", &byWreport}};
    for (const auto& [name, m] : saved) {
      // A file that cannot be opened is skipped without a message.
      std::FILE* out = std::fopen((std::string(folder) + "/" + name + ".bufr").c_str(), "wb");
      if (out) {
        std::fwrite(m->data(), 1, m->size(), out);
        std::fclose(out);
      }
    }
  }
  // Each peer's section 4 is compared with ours, so octet positions count within section 4.
  std::printf("section 4 compared with ours: ecCodes %s, wreport %s\n",
              Difference(Section4(byEcCodes), Section4(f.ours)).c_str(),
              Difference(Section4(byWreport), Section4(f.ours)).c_str());
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // operator[] gives 0 for a benchmark that did not run, such as one filtered out; only ours is
  // checked before dividing.
  const double ours = reporter.seconds["BM_Ours"];
  const double ec = reporter.seconds["BM_EcCodes"];
  const double wr = reporter.seconds["BM_Wreport"];
  if (ours > 0) {
    std::printf("\nper message: ours %.1f us, ecCodes %.1f us, wreport %.1f us\n", ours * 1e6,
                ec * 1e6, wr * 1e6);
    std::printf("ecCodes / ours = %.0f (goal >= 100), wreport / ours = %.0f (goal >= 10)\n",
                ec / ours, wr / ours);
    const double oursCpu = reporter.cpuSeconds["BM_Ours"];
    const double ecCpu = reporter.cpuSeconds["BM_EcCodes"];
    const double wrCpu = reporter.cpuSeconds["BM_Wreport"];
    std::printf("CPU time: ours %.1f us, ecCodes %.1f us, wreport %.1f us; ratios %.0f and %.0f\n",
                oursCpu * 1e6, ecCpu * 1e6, wrCpu * 1e6, ecCpu / oursCpu, wrCpu / oursCpu);
    const double own = reporter.seconds["BM_CheckOwnDecoder"];
    const double checkEc = reporter.seconds["BM_CheckEcCodes"];
    std::printf("self-check / encoding: own decoder %.1f (%.1f us), ecCodes %.1f (%.1f us)\n",
                own / ours, own * 1e6, checkEc / ours, checkEc * 1e6);
    // The last ratio compares time per level: 2900 levels in 580 us against 3000 in 500 us gives
    // 0.2 / 0.1667 = 1.20.
    const double ours057 = reporter.seconds["BM_Ours309057"];
    std::printf(
        "3 09 057 (%d levels): %zu octets, %.1f us per message, %.2f times 3 09 052 per "
        "level; self-check own decoder %.1f us, ecCodes %.1f us\n",
        kLevels309057, f.ours057.size(), ours057 * 1e6,
        (ours057 / kLevels309057) / (ours / kLevels),
        reporter.seconds["BM_CheckOwnDecoder309057"] * 1e6,
        reporter.seconds["BM_CheckEcCodes309057"] * 1e6);
  }
  benchmark::Shutdown();
  return 0;
}
