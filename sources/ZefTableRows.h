#pragma once
// The row loop of the Zef tables (surface layer, TAE-3, profile, raw data):
// every line from where the file stands to its end is one row, and a row
// that cannot be read is put to the operator the same way in every table.
#include <functional>
#include <string>

#include "base/Error.h"

class TTextFile;
class TUAMessage;

// What the loop does after a row.
enum class TRowStep { Next, Stop };

// The file itself cannot be read (not one row of it): the error passes the
// loop as it stands, without the table's name in front.
class EZefInputError : public EFileContent {
 public:
  using EFileContent::EFileContent;
};

// How a table names itself in its messages.
struct tZefTableTexts {
  std::string RowError;               // opens the question about a row that cannot be read
  std::string Failure;                // goes before the text of any other error
  size_t Quoted = std::string::npos;  // how much of a row the question shows at most
};

// Reads one row.  `quoted` (empty when called) is what the operator's
// question shows of the row if the reader puts its fields there; left empty,
// the question shows the line as read.
using TZefRowReader = std::function<TRowStep(const std::string& line, std::string& quoted)>;

// Hands every remaining line of file to readRow until the end of the file or
// a row that says Stop.  A row with a field that is not a number
// (EZefConvertError) asks the operator: "Продолжить" goes on with the next
// row, "Прервать" ends the reading with what was read (true), "Отменить"
// gives false.  EZefInputError passes unchanged; any other error becomes
// EAeroError(texts.Failure + its text).
bool ReadZefTableRows(const TUAMessage& msg, TTextFile& file, const tZefTableTexts& texts,
                      const TZefRowReader& readRow);
