/*
 * Implements the row loop: each line goes to readRow, and only EZefConvertError becomes a question
 * to the operator.
 */
#include "sources/ZefTableRows.h"

#include "base/FileUtils.h"
#include "sources/ZefReaderSupport.h"

bool ReadZefTableRows(const TUAMessage& msg, TTextFile& file, const tZefTableTexts& texts,
                      const TZefRowReader& readRow) {
  while (!file.Eof()) {
    const std::string line = file.ReadTextLine();
    std::string quoted;
    try {
      if (readRow(line, quoted) == TRowStep::Stop) break;
    } catch (const EZefConvertError&) {
      // A row the reader did not quote is shown cut to texts.Quoted characters; npos shows it
      // whole.
      if (quoted.empty()) quoted = line.substr(0, texts.Quoted);
      const TRowErrorAnswer answer = AskRowError(msg, texts.RowError, quoted);
      if (answer == TRowErrorAnswer::Continue) continue;
      if (answer == TRowErrorAnswer::Stop) break;
      return false;
    } catch (const EZefInputError&) {
      // Caught ahead of EAeroError, which it also is, so that it passes without the table's
      // Failure text.
      throw;
    } catch (const EAeroError& e) {
      throw e.Retold(texts.Failure + e.what());
    } catch (const std::exception& e) {
      // Errors from outside the program get the file and the line being read.
      throw EFileContent(texts.Failure + e.what(), file.Path(), file.LineNumber());
    }
  }
  return true;
}
