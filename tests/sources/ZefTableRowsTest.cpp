// The row loop every Zef table reader runs: where the rows end, what a row
// that cannot be read asks, and which errors leave the loop with which text.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"
#include "sources/ZefReaderSupport.h"
#include "sources/ZefTableRows.h"

namespace {

const tZefTableTexts kTexts{"ROWS - bad row:\r", "ROWS -error:"};

// A reader that records each row; "bad" is a field that is not a number,
// "stop" ends the table, "fail" and "input" raise the other two errors.
class ZefTableRows : public ::testing::Test {
 protected:
  ZefTableRows() {
    msg_.Ascent.SourceFile = "x.info";
    msg_.Prompt = &prompt_;
  }
  bool Read(const std::string& text) {
    TTextFile file;
    file.Assign(text);
    seen_.clear();
    return ReadZefTableRows(msg_, file, kTexts, [&](const std::string& line, std::string& quoted) {
      seen_.push_back(line);
      if (line == "stop") return TRowStep::Stop;
      if (line.starts_with("bad")) {
        quoted = "<" + line + ">";
        throw EZefConvertError(line);
      }
      if (line == "fail") throw std::runtime_error("went wrong");
      if (line == "input") throw EZefInputError("cannot read the file", "table", 1);
      return TRowStep::Next;
    });
  }
  TUAZefMessage msg_;
  TScriptedPrompt prompt_;
  std::vector<std::string> seen_;
};

TEST_F(ZefTableRows, EveryLineToTheEndOfTheFile) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  } const cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\r\nb\r\nc", {"a", "b", "c"}},  // the last row without its line end
      {"a\n\nc", {"a", "", "c"}},        // a blank row is still a row
      {"a\r\nstop\r\nc\r\n", {"a", "stop"}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Read(c.text)) << c.text;
    EXPECT_EQ(seen_, c.rows) << c.text;
  }
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(ZefTableRows, AnUnreadableRowIsPutToTheOperator) {
  struct Case {
    std::string text;
    int answer;
    bool result;
    std::vector<std::string> rows;
  } const cases[] = {
      {"a\nbad 1\nc\n", 1, true, {"a", "bad 1", "c"}},  // "Продолжить"
      {"a\nbad 1\nc\n", 2, true, {"a", "bad 1"}},       // "Прервать"
      {"a\nbad 1\nc\n", 3, false, {"a", "bad 1"}},      // "Отменить"
      {"a\nbad 1", 1, true, {"a", "bad 1"}},            // the last row, no line end
      {"bad 1", 2, true, {"bad 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.answer));
    prompt_.Clear();
    prompt_.Answer(c.answer);
    EXPECT_EQ(Read(c.text), c.result);
    EXPECT_EQ(seen_, c.rows);
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    const TAskedQuestion& q = prompt_.Asked()[0];
    EXPECT_EQ(q.texts,
              (std::vector<std::string>{txt("Запрос ") + "x.info",
                                        "ROWS - bad row:\r<bad 1>" + txt("\rПродолжить ввод?"),
                                        txt("Продолжить"), txt("Прервать"), txt("Отменить")}));
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 3);
  }
}

// Without the reader's own quotation the question shows the line, as much of
// it as the table allows.
TEST_F(ZefTableRows, TheQuestionQuotesTheLineUpToTheTablesLimit) {
  struct Case {
    size_t limit;
    std::string quoted;
  } const cases[] = {{std::string::npos, "raw 123456789"}, {5, "raw 1"}, {100, "raw 123456789"}};
  for (const Case& c : cases) {
    prompt_.Clear();
    prompt_.Answer(1);
    TTextFile file;
    file.Assign("raw 123456789\r\n");
    const tZefTableTexts texts{"ROWS - bad row:\r", "ROWS -error:", c.limit};
    EXPECT_TRUE(ReadZefTableRows(msg_, file, texts, [](const std::string& line, std::string&) {
      throw EZefConvertError(line);
      return TRowStep::Next;
    }));
    ASSERT_EQ(prompt_.Asked().size(), 1u);
    EXPECT_EQ(prompt_.Asked()[0].texts[1],
              "ROWS - bad row:\r" + c.quoted + txt("\rПродолжить ввод?"))
        << c.limit;
  }
}

// Any other error ends the reading, also in the last row of the file: it is
// never taken for the end of the table.
TEST_F(ZefTableRows, OtherErrorsEndTheReading) {
  struct Case {
    std::string text, error;
    std::vector<std::string> rows;
  } const cases[] = {
      {"a\nfail\nc\n", "ROWS -error:went wrong", {"a", "fail"}},
      {"a\nfail", "ROWS -error:went wrong", {"a", "fail"}},
      {"a\ninput\nc\n", "cannot read the file", {"a", "input"}},
      {"a\ninput", "cannot read the file", {"a", "input"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorText([&] { Read(c.text); }), c.error) << c.text;
    EXPECT_EQ(seen_, c.rows) << c.text;
  }
  EXPECT_TRUE(prompt_.Asked().empty());
}

}  // namespace
