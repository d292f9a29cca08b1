/*
 * Loads a checksum-verified code-list file into a message: BUFR table settings, the station's
 * ground-system and sonde codes, balloons, gases and terminations. Each list loader clears its
 * target, builds into a local, and replaces the target only when every key is present and in
 * range. Otherwise it returns false and leaves the target cleared. Sections are linked by number:
 * a NIMB entry names a ground system and a sonde set, each set entry names an rs section, and each
 * rs section names an rsmeta section.
 */
#include "model/CodeLists.h"

#include <cstdlib>
#include <optional>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "model/BUFRMagnitude.h"

namespace {

// An integer key within lo..hi (the default -1 of a missing or unreadable key
// is outside every range used here).
std::optional<int> ReadCode(const TMyIniFile& ini, std::string_view section, std::string_view key,
                            int lo = 0, int hi = 255) {
  // The default -1 for a missing or unreadable key falls below every lower bound used here, which
  // are 0 or 1.
  const int v = ini.ReadInteger(section, key, -1);
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// A name that must be present ("?" is the mark of a missing key).
std::optional<std::string> ReadName(const TMyIniFile& ini, std::string_view section,
                                    std::string_view key) {
  std::string v = ini.ReadString(section, key, "?");
  // A key whose stored value really is "?" is also treated as missing.
  if (v == "?") return std::nullopt;
  return v;
}

std::string Numbered(std::string_view name, int n) { return std::string(name) + std::to_string(n); }

// The count N of a list section: 1 to 255.
std::optional<int> ReadCount(const TMyIniFile& ini, std::string_view section) {
  // A count of 0, above 255, or missing refuses the whole list.
  return ReadCode(ini, section, "N", 1, 255);
}

}  // namespace

bool LoadSondeType(const TMyIniFile& ini, int n, tRsSystemCodes& sonde) {
  // Reset first, so a false return leaves a default sonde rather than a half-filled one.
  sonde = tRsSystemCodes{};
  const std::string section = Numbered("rs", n);
  if (!ini.SectionExists(section)) return false;
  const auto code = ReadCode(ini, section, "code");
  if (!code) return false;
  const auto type = ReadName(ini, section, "type");
  if (!type) return false;
  tRsSystemCodes s;
  s.code = static_cast<uint16_t>(*code);
  s.type = *type;
  // Maker and model go into the 61616 group; both or neither.
  if (ini.ValueExists(section, "manuf") && ini.ValueExists(section, "model")) {
    const auto manuf = ReadCode(ini, section, "manuf");
    if (!manuf) return false;
    const auto model = ReadCode(ini, section, "model");
    if (!model) return false;
    s.manuf = static_cast<uint16_t>(*manuf);
    s.model = static_cast<uint16_t>(*model);
  }
  // rsmeta picks the numbered metadata section: rsmeta=3 reads [rsmeta3]. Any value of 0 or more
  // passes as long as that section exists.
  const int k = ini.ReadInteger(section, "rsmeta", -1);
  if (k < 0) return false;
  const std::string meta = Numbered("rsmeta", k);
  if (!ini.SectionExists(meta)) return false;

  const auto radcor = ReadCode(ini, meta, "radcor");
  if (!radcor) return false;
  const auto trackt = ReadCode(ini, meta, "trackt");
  if (!trackt) return false;
  const auto windeq = ReadCode(ini, meta, "windeq");
  if (!windeq) return false;
  const double freq = ini.ReadFloat(meta, "freq", -1);
  // The frequency is the only fractional value; anything from 0 to 2000 inclusive passes.
  if (freq < 0 || freq > 2000) return false;
  s.radcor = static_cast<uint8_t>(*radcor);
  s.trackt = static_cast<uint8_t>(*trackt);
  s.windeq = static_cast<uint8_t>(*windeq);
  s.freq = freq;
  // The field pointers and restKeys are kept in the same order, so each field is filled from the
  // key at the same index.
  uint16_t* const rest[] = {&s.complet, &s.conf,   &s.psensor, &s.tsensor,
                            &s.usensor, &s.humcor, &s.geopcalc};
  const char* const restKeys[] = {"complet", "conf",   "psensor", "tsensor",
                                  "usensor", "humcor", "geopcalc"};
  for (size_t i = 0; i < std::size(rest); ++i) {
    const auto v = ReadCode(ini, meta, restKeys[i]);
    if (!v) return false;
    *rest[i] = static_cast<uint16_t>(*v);
  }
  sonde = std::move(s);
  return true;
}

bool LoadSystemCodes(const TMyIniFile& ini, int c, tGSSystemCodes& system) {
  // Reset first, so a false return leaves no sondes.
  system.Sondes.clear();
  system.N = 0;
  tGSSystemCodes s;
  const auto title = ReadName(ini, "NIMB", Numbered("Title", c));
  if (!title) return false;
  // HiRes is a flag and accepts only 0 or 1.
  const auto hiRes = ReadCode(ini, "NIMB", Numbered("HiRes", c), 0, 1);
  if (!hiRes) return false;
  const auto g = ReadCode(ini, "NIMB", Numbered("GroundSys", c));
  const auto r = ReadCode(ini, "NIMB", Numbered("RSSet", c));
  if (!g || !r) return false;
  // The NIMB entry's number indexes [GroundSys]: GroundSys2=5 in [NIMB] reads GroundSys5 in
  // [GroundSys].
  const auto groundSys = ReadCode(ini, "GroundSys", Numbered("GroundSys", *g));
  if (!groundSys) return false;
  const std::string set = Numbered("RSSet", *r);
  const auto n = ReadCount(ini, set);
  if (!n) return false;
  s.Title = *title;
  s.HiRes = static_cast<uint8_t>(*hiRes);
  s.GroundSys = static_cast<uint16_t>(*groundSys);
  s.N = static_cast<uint16_t>(*n);
  // One slot per listed sonde, read from keys rs0 to rs(N-1) of the set section.
  s.Sondes.resize(static_cast<size_t>(*n));
  for (int i = 0; i < *n; ++i) {
    // The set entry's value picks the rs section: rs0=4 loads [rs4].
    const auto rs = ReadCode(ini, set, Numbered("rs", i));
    if (!rs) return false;
    tRsSystemCodes& sonde = s.Sondes[static_cast<size_t>(i)];
    if (!LoadSondeType(ini, *rs, sonde)) return false;
    // The ARM-family systems report the AVK-MRZ sonde under its ARMA code.
    if ((c == 8 || c == 9) && sonde.code == 27) sonde.code = 75;
  }
  system = std::move(s);
  return true;
}

bool LoadBalloons(const TMyIniFile& ini, tBalloonCodesArray& balloons) {
  balloons.clear();
  const auto n = ReadCount(ini, "balloon");
  if (!n) return false;
  tBalloonCodesArray list;
  for (int i = 0; i < *n; ++i) {
    const std::string section = Numbered("balloon", i);
    const auto m = ReadCode(ini, section, "manuf");
    if (!m) return false;
    const double weight = ini.ReadFloat(section, "weight", -1);
    // Weights from 0.05 to 5 pass; the default -1 of a missing key fails.
    if (weight < 0.05 || weight > 5) return false;
    const auto type = ReadCode(ini, section, "type");
    if (!type) return false;
    // The balloon's manuf number selects a maker section, whose code and type become the maker
    // code and the balloon's name.
    const std::string maker = Numbered("manuf", *m);
    const auto makerCode = ReadCode(ini, maker, "code");
    if (!makerCode) return false;
    const auto name = ReadName(ini, maker, "type");
    if (!name) return false;
    tBalloonCodes b;
    b.TypeCode = static_cast<uint16_t>(*type);
    b.MakerCode = static_cast<uint16_t>(*makerCode);
    b.Name = *name;
    b.Weight = weight;
    list.push_back(std::move(b));
  }
  balloons = std::move(list);
  return true;
}

bool LoadGases(const TMyIniFile& ini, tGasCodesArray& gases) {
  gases.clear();
  const auto n = ReadCount(ini, "gas");
  if (!n) return false;
  tGasCodesArray list;
  for (int i = 0; i < *n; ++i) {
    const std::string section = Numbered("gas", i);
    const auto code = ReadCode(ini, section, "code");
    if (!code) return false;
    const auto name = ReadName(ini, section, "type");
    if (!name) return false;
    list.push_back(tGasCodes{static_cast<uint16_t>(*code), *name});
  }
  gases = std::move(list);
  return true;
}

bool LoadTerminations(const TMyIniFile& ini, tTerminationCodesArray& terminations) {
  terminations.clear();
  const auto n = ReadCount(ini, "Termination");
  if (!n) return false;
  // Termination entries are filled in three passes over the same N: codes from [Termination], then
  // BUFR texts from [eterm], then names from [rterm], all matched by index i.
  tTerminationCodesArray list(static_cast<size_t>(*n));
  for (int i = 0; i < *n; ++i) {
    const auto code = ReadCode(ini, "Termination", Numbered("code", i));
    if (!code) return false;
    list[static_cast<size_t>(i)].Code = static_cast<uint16_t>(*code);
  }
  for (int i = 0; i < *n; ++i) {
    const auto text = ReadName(ini, "eterm", Numbered("ecod", i));
    if (!text) return false;
    list[static_cast<size_t>(i)].BUFRText = *text;
  }
  for (int i = 0; i < *n; ++i) {
    const auto name = ReadName(ini, "rterm", Numbered("rcod", i));
    if (!name) return false;
    list[static_cast<size_t>(i)].Name = *name;
  }
  terminations = std::move(list);
  return true;
}

std::string CodeListVersionWarning(uint32_t current, long long recorded) {
  // Parts of the warning are separated by carriage returns, with both versions printed in decimal.
  return txt("ВНИМАНИЕ!\rВозможен конфликт версий BUFRCODES.CNF:\rАктуальная версия-") +
         std::to_string(current) + txt("\rИспользовалась версия-") + std::to_string(recorded) +
         txt("\rКодовые цифры могли измениться!");
}

void LoadCodeListBUFRSettings(const TMyIniFile& ini, TUAMessage& m) {
  // Only the low byte of ExtMeta is kept.
  m.Codes.ExtMeta = static_cast<TExtMeta>(ini.ReadInteger("BUFR", "ExtMeta", 2) & 0xFF);
  long long master = ReadBUFRMagnitude(ini, "TablesVer", 25, 255);
  // The metadata elements need newer tables than the plain profile.
  const long long minimum = m.Codes.ExtMeta == emNone ? 13 : 22;
  if (master < minimum) master = minimum;
  m.Codes.MasterTableVersion = static_cast<uint8_t>(master);
  m.Codes.LocalTableVersion = static_cast<uint8_t>(ReadBUFRMagnitude(ini, "LocTablesVer", 0, 255));
  // CnfVer is taken as an absolute value with no upper bound check.
  m.Codes.CnfVer = static_cast<uint32_t>(
      std::llabs(static_cast<long long>(ini.ReadInteger("BUFR", "CnfVer", 0))));
  m.Meta.Include61616 = ini.ReadBool("BUFR", "61616", true);
}

bool TUAMessage::LoadCodeLists(const std::string& file) {
  // Every list is cleared before the checksum test, so a refused file leaves none of an earlier
  // file's codes.
  Codes.SystemCodes.Sondes.clear();
  Codes.SystemCodes.N = 0;
  Codes.Balloons.clear();
  Codes.Gases.clear();
  Codes.Terminations.clear();
  // A file that does not match its checksum is never read.
  if (!FileExists(file) || !VerifyCodeListChecksum(file)) return false;
  const TMyIniFile ini(file);
  // Table settings load before the lists and stay set even when a later list fails.
  LoadCodeListBUFRSettings(ini, *this);
  // The chain stops at the first failing loader, and the lists after it stay empty.
  return LoadSystemCodes(ini, Station.SystemCode, Codes.SystemCodes) &&
         LoadBalloons(ini, Codes.Balloons) && LoadGases(ini, Codes.Gases) &&
         LoadTerminations(ini, Codes.Terminations);
}
