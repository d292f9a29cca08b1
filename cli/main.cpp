// aerosend-cli: makes any of the eight products of an ascent exactly as the
// desktop program does (same start-up, ascent details and send workflow),
// without a window, and says what became of each.
//
//   aerosend-cli [-C folder] [-AC] [-L log] [options] ASCENT PRODUCT...
//
// PRODUCT: TTAA TTBB TTCC TTDD SLOY PRIZ BUFR1 BUFR2 or the button captions
// СЛОЙ ПРИЗ "BUFR I" BUFRII (any letter case), or all.  ASCENT "-" takes the
// ascent the start-up reopened.  Exit code 0 when every product went out and
// was recorded, 1 when one did not go out, 2 when nothing could be tried, 3
// when everything went out but a send record could not be written.
//
//   aerosend-cli [-C folder] [-AC] [-L log] ASCENT QC
//
// runs the quality checks instead and prints the findings; exit code 0
// without one, 4 with some.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/AppFolders.h"
#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/ExecutableFolder.h"
#include "base/FileUtils.h"
#include "base/FsPath.h"
#include "base/InstalledFolders.h"
#include "base/Log.h"
#include "base/ProgramVersion.h"
#include "base/TextUtils.h"
#include "bulletins/Products.h"
#include "cli/ConsolePrompt.h"
#include "cli/QualityCheckCommand.h"
#include "cli/Utf8Console.h"
#include "delivery/Diro.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/HeadlessSendServices.h"
#include "shell/MainWindowStartup.h"
#include "shell/SendWorkflow.h"

namespace {

const char kUsage[] =
    "usage: aerosend-cli [-C folder] [-AC] [-L log] [options] ASCENT PRODUCT...\n"
    "       aerosend-cli [-C folder] [-AC] [-L log] ASCENT QC\n"
    "  PRODUCT    TTAA TTBB TTCC TTDD SLOY PRIZ BUFR1 BUFR2, the button captions\n"
    "             СЛОЙ ПРИЗ \"BUFR I\" BUFRII (any letter case), or all\n"
    "  ASCENT     the ascent's main file; - for the ascent the start-up reopened\n"
    "  QC         instead of products: the quality checks of the whole ascent (values\n"
    "             flagged out in its saved check results left out), one finding a\n"
    "             line: level (from 1), pressure hPa, check, text, tab-separated;\n"
    "             nothing is written or recorded\n"
    "options (details default to the send record or ASCVAR.CNF, as in the window):\n"
    "  --bbb CCx|RRx            BBB indicator (x a letter A..Z)\n"
    "  --tlg-channel N, --bufr-channel N\n"
    "                           another channel than DIRO.CNF's [SPOOLING] (0 clipboard,\n"
    "                           1 spool folder, 2 FTP, 3 desktop mail, 4 SMTP)\n"
    "  --answer N               answer to the next question: its button number, or\n"
    "                           for a plain box 1 OK, 2 Cancel, 6 Yes, 7 No; repeat in\n"
    "                           question order;\n"
    "                           unanswered questions get their default button\n"
    "  --number N  --repeated 0|1  --observer INITIALS  --sonde INDEX  --serial TEXT\n"
    "  --balloon INDEX  --gas INDEX  --nozzle KG  --train M  --termination INDEX\n"
    "                           INDEX counts the list's entries from 0; INITIALS\n"
    "                           are the supervisor's, in Cyrillic letters\n"
    "  -C folder                the settings folder (see folders below)\n"
    "  -AC                      keep ASCVAR.CNF in the current folder\n"
    "  -L log                   append the start-up steps to this log file\n"
    "  -h, --help               this text\n"
    "  --version                the version\n"
    "exit code: 0 every product sent and recorded, 1 a product not sent, 2 nothing\n"
    "tried (bad arguments, start-up stopped, ascent refused), 3 every product sent\n"
    "but a send record not written; QC: 0 no finding, 4 findings, 2 ascent not loaded\n";

struct tOptions {
  std::vector<std::string> StartupArgs;  // -C, -AC, -L for the start-up
  std::string Ascent;
  std::vector<TProduct> Products;
  bool QualityCheck = false;  // QC instead of products
  std::string BBB;
  std::vector<int> Answers;
  int TLGChannel = -1, BUFRChannel = -1;                     // -1: as configured
  std::vector<std::pair<std::string, std::string>> Details;  // in command-line order
};

// A product by its name or by its button's caption, in any letter case.
std::optional<TProduct> ProductByName(const std::string& name) {
  const std::string text = Utf8ToCp1251(name);
  for (TProduct p : kAllProducts)
    if (SameTextCp1251(ProductName(p), text) || SameTextCp1251(ProductCaption(p), text)) return p;
  return std::nullopt;
}

// An error or refusal: on standard error and, when there is one, in the log;
// answers the exit code of a refusal.
int ReportError(const std::string& text, const std::string& logText) {
  std::cerr << "aerosend-cli: " << ConsoleText(text) << "\n";
  WriteLogLine("aerosend-cli: " + logText);
  return 2;
}
int ReportError(const std::string& text) { return ReportError(text, text); }

// An entry of a choice list: a whole number that indexes the list.
bool ListIndex(double number, const TControlState& list, int& index) {
  if (!(number >= 0 && number < static_cast<double>(list.Items.size())) ||
      number != std::floor(number))
    return false;
  index = static_cast<int>(number);
  return true;
}

bool ParseArgs(const std::vector<std::string>& args, tOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if ((a == "-C" || a == "-L") && hasValue) {
      // The start-up holds paths as Windows-1251 text, like the window's.
      std::string path;
      if (!CommandLinePathCp1251(args[++i], path))
        return error = a + " " + args[i] + ": not a path in UTF-8 of letters Windows-1251 has",
               false;
      o.StartupArgs.push_back(a);
      o.StartupArgs.push_back(path);
    } else if (a == "-AC") {
      o.StartupArgs.push_back(a);
    } else if (a == "--bbb" && hasValue) {
      o.BBB = args[++i];
    } else if ((a == "--tlg-channel" || a == "--bufr-channel") && hasValue) {
      int n = -1;
      if (!ParseInteger(args[++i], n) || n < 0 || n > 4)
        return error = "bad channel " + args[i], false;
      (a == "--tlg-channel" ? o.TLGChannel : o.BUFRChannel) = n;
    } else if (a == "--answer" && hasValue) {
      int n = 0;
      if (!ParseInteger(args[++i], n)) return error = "bad answer " + args[i], false;
      o.Answers.push_back(n);
    } else if (StartsWith(a, "--") && hasValue &&
               (a == "--number" || a == "--repeated" || a == "--observer" || a == "--sonde" ||
                a == "--serial" || a == "--balloon" || a == "--gas" || a == "--nozzle" ||
                a == "--train" || a == "--termination")) {
      o.Details.emplace_back(a.substr(2), args[++i]);
    } else if (StartsWith(a, "-") && a != "-") {
      return error = "unknown option " + a, false;
    } else if (o.Ascent.empty()) {
      o.Ascent = a;
    } else if (SameTextCp1251(a, "QC")) {
      o.QualityCheck = true;
    } else if (SameTextCp1251(a, "all")) {
      o.Products.assign(std::begin(kAllProducts), std::end(kAllProducts));
    } else if (const auto p = ProductByName(a)) {
      o.Products.push_back(*p);
    } else {
      return error = "unknown product " + a, false;
    }
  }
  if (o.QualityCheck && !o.Products.empty())
    return error = "QC is not a product: give it alone after the ascent", false;
  if (o.Ascent.empty() || (o.Products.empty() && !o.QualityCheck))
    return error = "ascent and products needed", false;
  return true;
}

// The operator's entries, through the same checks as the window's controls.
bool EnterDetails(const tOptions& o, TAscentDetails& d, std::string& error) {
  for (const auto& [key, value] : o.Details) {
    double number = 0;
    const bool numeric = ParseReal(value, number);
    int index = 0;
    const auto listIndex = [&](int tag) {
      if (ListIndex(number, d.Detail(tag), index)) return true;
      const size_t n = d.Detail(tag).Items.size();
      error = "--" + key + " " + value + ": no such entry; the list has " +
              (n == 0 ? std::string("no entries") : "entries 0 ... " + std::to_string(n - 1));
      return false;
    };
    if (key == "observer") {
      d.EnterText(dtObserver, Utf8ToCp1251(value));
      // The window keeps only Cyrillic capitals (and digits) of what is typed.
      if (!d.DetailValid(dtObserver))
        return error = "--observer " + value +
                       ": the supervisor's initials are at least three Cyrillic letters "
                       "(Latin letters are dropped), e.g. --observer АБВ",
               false;
    } else if (key == "serial") {
      d.EnterText(dtSerial, Utf8ToCp1251(value));
    } else if (!numeric) {
      return error = "not a number: --" + key + " " + value, false;
    } else if (key == "number") {
      d.EnterValue(dtAscentNumber, number);
    } else if (key == "repeated") {
      d.ChooseItem(dtRepeated, number != 0 ? 1 : 0);
    } else if (key == "sonde") {
      if (!listIndex(dtSondeType)) return false;
      d.ChooseItem(dtSondeType, index);
    } else if (key == "balloon") {
      if (!listIndex(dtBalloon)) return false;
      d.ChooseItem(dtBalloon, index);
    } else if (key == "gas") {
      if (!listIndex(dtGas)) return false;
      d.ChooseItem(dtGas, index);
    } else if (key == "termination") {
      if (!listIndex(dtTermination)) return false;
      d.ChooseItem(dtTermination, index);
    } else if (key == "nozzle") {
      d.EnterValue(dtNozzleLift, number);
    } else if (key == "train") {
      d.EnterValue(dtTrainLength, number);
    }
  }
  // The operator goes through the remaining fields and accepts what they
  // show (restored or last-used values); empty ones stay unaccepted.
  for (int tag = dtAscentNumber; tag <= dtTermination; ++tag)
    if (!d.DetailValid(tag)) d.OnInfoEnter(tag);
  if (!o.BBB.empty()) {
    const std::string& b = o.BBB;
    if (b.size() != 3 || (b.compare(0, 2, "CC") != 0 && b.compare(0, 2, "RR") != 0) || b[2] < 'A' ||
        b[2] > 'Z')
      return error = "bad BBB " + b, false;
    d.SetBBB(true, b[0] == 'C', b[2] - 'A');
    if (d.BBB != b) return error = "BBB " + b + " is not allowed by the settings", false;
  }
  return true;
}

// The details the window would still show as not accepted, by option name.
std::string MissingDetails(const TAscentDetails& d) {
  static const char* const kNames[] = {"",       "number", "repeated",   "observer",
                                       "sonde",  "serial", "balloon",    "gas",
                                       "nozzle", "train",  "termination"};
  std::string out;
  for (int tag = dtAscentNumber; tag <= dtTermination; ++tag)
    if (!d.DetailValid(tag)) out += std::string(" --") + kNames[tag];
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  UseUtf8Console();
  const std::vector<std::string> args = ProgramArgumentsUtf8(argc, argv);
  if (HelpRequested(args)) {
    std::cout << kUsage << FolderRulesHelp();
    return 0;
  }
  if (VersionRequested(args)) {
    std::cout << VersionText("aerosend-cli");
    return 0;
  }
  tOptions options;
  std::string error;
  if (!ParseArgs(args, options, error)) {
    std::cerr << "aerosend-cli: " << error << "\n" << kUsage;
    return 2;
  }

  TConsolePrompt prompt(std::cout);
  for (int answer : options.Answers) prompt.Answer(answer);
  TSystemClock clock;
  TMainWindowStartup startup(options.StartupArgs, ExecutableFolder(), prompt, clock);
  switch (startup.Run()) {
    case TStartupOutcome::Ready: break;
    case TStartupOutcome::Ended: return ReportError(startup.EndText);
    case TStartupOutcome::Stopped:
      // The fatal stop has logged both; the operator's text, then which file
      // and why.
      std::cerr << "aerosend-cli: " << ConsoleText(startup.FatalText) << "\n";
      if (!startup.FatalDetail.empty())
        std::cerr << "aerosend-cli: " << ConsoleText(startup.FatalDetail) << "\n";
      return 2;
  }
  TMainWindowCore& core = *startup.Core;
  TAscentDetails& details = *core.Details;

  try {
    SelectChannels(SettingsFolder(), options.TLGChannel, options.BUFRChannel, prompt, core.Diro,
                   core.Tasks);
    if (options.Ascent != "-") {
      const std::string path =
          FromFsPath(std::filesystem::absolute(FsPath(Utf8ToCp1251(options.Ascent))));
      if (!FileExists(path)) return ReportError(DisplayPath(path) + ": no such file");
      if (!details.OpenAscent(path))
        return ReportError(DisplayPath(path) + ": not an ascent file of sounding system " +
                           std::to_string(core.SystemNumber) + " (" +
                           core.Message->GetFileFilter(core.ReferenceTime) + ")");
    } else if (!details.Loaded) {
      return ReportError("the start-up reopened no ascent");
    }
    if (options.QualityCheck) return RunQualityCheckCommand(*core.Message, std::cout);
    std::cout << "ascent: " << ConsoleText(details.lblAscent.Text) << "\n";
    if (!EnterDetails(options, details, error)) return ReportError(Utf8ToCp1251(error));

    auto print = [](const std::string& line) { std::cout << ConsoleText(line) << "\n"; };
    THeadlessSendServices services(prompt, print);
    TSendWorkflow workflow(details, core.Diro, core.Tasks, services);
    std::vector<tSendResult> results;
    for (TProduct product : options.Products) {
      std::cout << "--- " << ProductName(product) << "\n";
      if (!details.Button(product).Enabled) {
        // The window would not let the operator press it.
        tSendResult r;
        r.Product = product;
        r.Error = "button disabled; details to complete:" + MissingDetails(details);
        std::cout << "> " << r.Error << "\n";
        results.push_back(r);
        continue;
      }
      results.push_back(workflow.Send(product));
    }
    if (details.AscvarChanged) details.SaveAscentDefaults();

    bool all = true, recorded = true;
    std::cout << "--- summary\n";
    for (const tSendResult& r : results) {
      // Handed on is sent, recorded or not: sending it again would send it twice.
      const bool sent = r.Fate != TSendFate::Stopped;
      all = all && sent;
      recorded = recorded && r.Fate != TSendFate::HandedOn;
      std::cout << ProductName(r.Product) << "\t" << (sent ? "sent" : "NOT SENT") << "\t"
                << (r.File.empty() ? "-" : ConsoleText(DisplayPath(r.File)));
      if (!r.SpoolCopy.empty())
        std::cout << "\tspool copy " << ConsoleText(DisplayPath(r.SpoolCopy));
      if (!r.Error.empty()) std::cout << "\t" << ConsoleText(r.Error);
      if (!r.RecordError.empty()) std::cout << "\tNOT RECORDED: " << ConsoleText(r.RecordError);
      std::cout << "\n";
      if (!r.RecordError.empty()) (void)ReportError(r.RecordError);
    }
    return !all ? 1 : recorded ? 0 : 3;
  } catch (const EAeroError& e) {
    return ReportError(e.what(), ErrorLogText(e));
  }
}
