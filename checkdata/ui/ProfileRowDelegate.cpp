/*
 * Paints one profile row straight from the presenter's state on each paint. It picks colours from
 * whether the level has any flag and whether the row is selected, then draws the level's text
 * line. It strikes out the spans StrikeSpans gives for the flagged items, then frames the cells
 * the quality findings point at. SetMetrics must run before painting, because the font and column
 * boundaries start empty and zero. The delegate keeps a reference to the presenter, which must
 * outlive it.
 */
#include "checkdata/ui/ProfileRowDelegate.h"

#include <QPainter>

#include "checkdata/CheckDataPresenter.h"
#include "checkdata/LevelLine.h"
#include "checkdata/ui/SuspectFrame.h"
#include "qc/QcFinding.h"
#include "ui/QtText.h"

namespace {

// Row colours by flagged and selected.
QColor TextColour(bool flagged, bool selected) {
  if (flagged) return selected ? QColor(0, 255, 255) : QColor(128, 0, 0);
  return selected ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor BackColour(bool flagged, bool selected) {
  if (flagged) return selected ? QColor(112, 112, 112) : QColor(248, 248, 248);
  return selected ? QColor(0, 0, 255) : QColor(255, 255, 255);
}

}  // namespace

TProfileRowDelegate::TProfileRowDelegate(const TCheckDataPresenter& check, QObject* parent)
    : QStyledItemDelegate(parent), check_(check) {}

void TProfileRowDelegate::SetMetrics(const QFont& font, const std::array<int, 11>& columnX,
                                     int rowWidth) {
  font_ = font;
  columnX_ = columnX;
  rowWidth_ = rowWidth;
}

void TProfileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const auto level = static_cast<size_t>(index.row());
  // A row index past the presenter's rows draws nothing, not even a background.
  if (level >= check_.Rows.size()) return;
  // Any nonzero flag byte counts as flagged for the colours; the separate bits choose which spans
  // are struck below.
  const uint8_t flags = check_.LevelFlags[level];
  const bool flagged = flags != 0;
  const bool selected = option.state & QStyle::State_Selected;
  const QRect& r = option.rect;
  const QColor text = TextColour(flagged, selected);

  // The font, pen and brush change below; save and restore keep them from leaking into the view's
  // next row.
  painter->save();
  painter->fillRect(r, BackColour(flagged, selected));
  painter->setFont(font_);
  painter->setPen(text);
  // Drawn from the row's left edge without clipping, in the same font the column boundaries were
  // measured in, so the text lines up with columnX_.
  painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    ToQ(check_.Rows[level]));
  if (flagged) {
    // One pixel high, half the row height minus one from the row's top.
    const int y = r.top() + r.height() / 2 - 1;
    // For a row with top 36 and height 18, y = 36 + 9 - 1 = 44; each span runs from r.left() +
    // From for To - From pixels.
    for (const tStrikeSpan& s : StrikeSpans(check_.Message.Profile.Levels[level], flags, columnX_))
      painter->fillRect(QRect(r.left() + s.From, y, s.To - s.From, 1), text);
  }
  // The cells a finding of the quality checks is about: framed.
  const std::vector<uint8_t>& suspect = check_.Quality.Suspect;
  // Suspect may be shorter than Rows, for example empty before the checks have run; then no
  // frames. Its byte is a bit set of items.
  if (level < suspect.size() && suspect[level]) {
    const uint8_t items = suspect[level];
    // Takes the first boundary as 13 characters: with columnX_[0] = 104, w = 8 and the pressure
    // cell spans 48 to 96.
    const int w = columnX_[0] / 13;  // one character
    struct tCell {
      uint8_t Item;
      int From, To;
    };
    // Each entry pairs an item bit with a pixel span; pressure is placed by character positions,
    // the rest by pairs of column boundaries.
    const tCell cells[] = {
        {kQcPressure, 6 * w, 12 * w},           {rfTemp, columnX_[0], columnX_[1]},
        {rfHumidity, columnX_[2], columnX_[3]}, {rfHeight, columnX_[4], columnX_[5]},
        {rfWind, columnX_[6], columnX_[7]},     {rfPosition, columnX_[8], columnX_[9]}};
    painter->setPen(QPen(SuspectFrameColour(), 2));
    painter->setBrush(Qt::NoBrush);
    for (const tCell& c : cells)
      if (items & c.Item)
        painter->drawRect(
            QRect(r.left() + c.From - 1, r.top() + 1, c.To - c.From + 2, r.height() - 2));
  }
  painter->restore();
}

QSize TProfileRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // Every row is the same fixed height; the width, zero until SetMetrics, sets the list's
  // horizontal scroll extent.
  return {rowWidth_, kRowHeight};
}
