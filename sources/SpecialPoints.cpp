#include "sources/SpecialPoints.h"

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"
#include "sources/ZefReaderSupport.h"

namespace {

// Free-format numbers over the whole file: blanks and line ends before a
// number are skipped, as the sounding software writes counts and points on
// lines of their own.
class TNumberReader {
 public:
  explicit TNumberReader(std::string text)
      : text_(std::move(text)), pos_(ByteOrderMarkLength(text_)) {}
  // The next word; false at the end of the file.
  bool Next(std::string& word) {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') ++pos_;
    if (pos_ >= text_.size()) return false;
    const size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') ++pos_;
    word = text_.substr(start, pos_ - start);
    return true;
  }
  void SkipLine() { FindLineEnd(text_, pos_, pos_); }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// The end of the file inside a block: the points read so far are kept.
struct TEndOfPoints {};

int ReadCount(TNumberReader& in) {
  std::string w;
  if (!in.Next(w)) throw TEndOfPoints{};
  int n = 0;
  if (!ParseInteger(w, n)) throw EZefConvertError(w);
  in.SkipLine();
  return n;
}

double ReadPoint(TNumberReader& in) {
  std::string h, second;
  if (!in.Next(h)) throw TEndOfPoints{};
  double height = 0, other = 0;
  if (!ParseReal(h, height)) throw EZefConvertError(h);
  if (!in.Next(second)) throw TEndOfPoints{};
  if (!ParseReal(second, other)) throw EZefConvertError(second);
  in.SkipLine();
  return height;
}

}  // namespace

bool ReadSpecialPoints(const TUAMessage& msg, const std::string& path, TSpecialPoints& points) {
  // Both questions: button 1 goes on without (all of) the special points.
  enum : int { kGoOn = 1 };
  points = {};
  if (!FileExists(path)) {
    const int answer = AskOperator(
        msg,
        txt("Нет файла особых точек SPoints!\rОсобые точки ветра могут быть учтены не полностью"),
        {txt("Продолжить"), txt("Отменить формирование BUFR")}, mcConfirmation, 2, 0);
    return answer == kGoOn;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) throw EFileUnreadable(txt("!Ошибка ввода SPoints"), path);
  TNumberReader in(std::move(bytes));
  bool directionBlock = false;
  int point = 0;  // the point being read, from 1; 0 while reading a count
  try {
    for (std::vector<double>* list : {&points.Speed, &points.Direction}) {
      directionBlock = list == &points.Direction;
      point = 0;
      const int n = ReadCount(in);
      for (point = 1; point <= n; ++point) list->push_back(ReadPoint(in));
    }
  } catch (const TEndOfPoints&) {
    // A short file: what was read is kept.
  } catch (const EZefConvertError&) {
    const int answer = AskOperator(
        msg,
        txt("SPoints - ошибка особых точек ") +
            txt(directionBlock ? "направления ветра" : "скорости ветра") + "(" +
            std::to_string(point) + ")" + txt("\rПерейти к вводу ТАЭ-3?"),
        {txt("Перейти к ТАЭ-3"), txt("Отменить формирование BUFR")}, mcConfirmation, 1, 2);
    points = {};
    return answer == kGoOn;
  } catch (const std::exception& e) {
    throw EFileContent(txt("SPoints - ошибка:") + e.what(), path, point);
  }
  return true;
}
