/*
 * Checks ErrorLogText, which turns a caught exception into its log line: the message text, then in
 * parentheses the file, line, record, setting or product the text does not already name. Each case
 * raises one kind of error and compares the line logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"

namespace {

// The log line of an error: the operator's text, then what of the file and
// the place in it the text does not already say.
TEST(ErrorLogText, AddsTheFileAndPlaceTheTextLacks) {
  const std::string file = "/st/cnf/STATION.CNF";
  const std::string shown = DisplayPath(file);
  // Each case raises through a lambda so that the loop can catch it as std::exception; a text that
  // already holds the shown path gets only the place, or nothing, added.
  struct {
    const char* what;
    std::function<void()> raise;
    std::string logged;
  } const cases[] = {
      {"plain", [] { throw EAeroError("cause"); }, "cause"},
      {"not ours", [] { throw std::runtime_error("cause"); }, "cause"},
      {"a line", [&] { throw EFileContent("cause", file, 12); },
       "cause (" + shown + txt(", строка 12)")},
      {"a record", [&] { throw EFileContent("cause", file, 3, EFileContent::TUnit::Record); },
       "cause (" + shown + txt(", запись 3)")},
      {"the file already named", [&] { throw EFileContent(shown + ": cause", file, 2); },
       shown + txt(": cause (строка 2)")},
      {"a whole file", [&] { throw EFileUnreadable("cause", file); }, "cause (" + shown + ")"},
      {"a whole file already named", [&] { throw EFileUnreadable(shown + " cause", file); },
       shown + " cause"},
      {"a setting", [&] { throw ESettingValue("cause", file, "NIMB", "NIMB"); },
       "cause (" + shown + ", [NIMB] NIMB)"},
      {"a product", [] { throw EProductRefused("cause", "BUFR I"); }, "cause (BUFR I)"},
      {"told again",
       [&] {
         try {
           throw EFileContent("cause", file, 7);
         } catch (const EAeroError& e) {
           // Retold replaces the text but keeps the file and line of the caught EFileContent, so
           // these still follow the new text.
           throw e.Retold("prefix:" + std::string(e.what()));
         }
       },
       "prefix:cause (" + shown + txt(", строка 7)")},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
      // Reached only when a case returns without raising.
      ADD_FAILURE() << c.what << ": nothing raised";
    } catch (const std::exception& e) {
      EXPECT_EQ(ErrorLogText(e), c.logged) << c.what;
    }
  }
}

}  // namespace
