// The open dialog's filter of the ascent sources as a file dialog lists it.
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "shell/OpenDialogFilter.h"

namespace {

TEST(OpenDialogFilter, PairsBecomeNamedPatternLists) {
  struct tCase {
    const char* filter;
    std::vector<const char*> entries;
  };
  const tCase cases[] = {
      {"Последние выпуски|20240514*.info;20240515*.info|Все выпуски|*.info",
       {"Последние выпуски (20240514*.info 20240515*.info)", "Все выпуски (*.info)"}},
      {"Выпуски ARM|*.stg", {"Выпуски ARM (*.stg)"}},
      {"", {}},
      // A name without its patterns is left out.
      {"Все выпуски|*.info|Лишнее", {"Все выпуски (*.info)"}},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::string> expected;
    for (const char* e : c.entries) expected.push_back(txt(e));
    EXPECT_EQ(OpenDialogFilters(txt(c.filter)), expected);
  }
}

}  // namespace
