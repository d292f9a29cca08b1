#pragma once
// The column header above the profile table: the header text in the table's
// font, underlined, moved with the table's horizontal scrolling; navy with
// white text while the table has the focus, white with navy text otherwise.
#include <QWidget>

class TProfileHeaderStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TProfileHeaderStrip(QWidget* parent = nullptr);

  // The table's font; the strip is as high as the header text + 1.
  void SetTableFont(const QFont& font);
  // The table's horizontal scroll position in pixels.
  void SetScrollX(int x);
  void SetTableFocused(bool focused);

  int ScrollX() const { return scrollX_; }
  bool TableFocused() const { return tableFocused_; }
  QString Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int scrollX_ = 0;
  bool tableFocused_ = false;
};
