#include "shell/ui/mbxMC.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include "base/Prompt.h"
#include "ui/EnterPressesButton.h"
#include "ui/QtText.h"

namespace {

// The designed client area and controls, in pixels.
constexpr int kDesignedWidth = 463;
constexpr int kLabelLeft = 34;
constexpr int kLabelTop = 5;
constexpr int kRightMargin = 5;
// Between the question and the first button pushed below it, and below the
// fourth button.
constexpr int kGap = 5;
// The icon stands clear of the button area below it (its shadow reached the
// band's edge at 6) and of the window's left edge.
constexpr int kIconTop = 3;
constexpr int kIconLeft = 1;
// A question reaching below this pushes the buttons down.
constexpr int kDesignedIconBottom = 38;
constexpr int kIconSize = 32;
constexpr std::array<int, 4> kButtonTops{42, 71, 101, 130};
constexpr int kButtonHeight = 25;
// Inside a button, beside its widest caption (the designed 6, which left
// the caption touching the button's frame, and room on either side); and
// between buttons and window edges.
constexpr int kCaptionMargin = 6 + 2 * 8;
constexpr int kSideMargin = 6;
// The light band ends this far above the first button.
constexpr int kBandGap = 3;

// Font sizes of the window, the question and the buttons.
constexpr int kWindowFontPx = 11;
constexpr int kTextFontPx = 13;

// How the question is measured and drawn: centred lines, broken between words,
// tabs expanded.
constexpr int kQuestionFlags =
    Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

// The question label draws its text exactly as it was measured.
class TQueryLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), kQuestionFlags, text());
  }
};

// Lines of the program's texts end with CR (or CR LF); Qt breaks at LF.  A
// number keeps the word after it (its unit: "100 гПа") on its line: a line
// holding "гПа" alone reads as a different question.
QString Lines(const std::string& cp1251) {
  QString text = ToQ(cp1251);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  static const QRegularExpression numberAndWord(QStringLiteral("(\\d) (?=[^\\s\\d])"));
  text.replace(numberAndWord, QStringLiteral("\\1\u00A0"));
  return text;
}

QFont PixelFont(const QFont& base, int px, bool bold) {
  QFont font = base;
  font.setPixelSize(px);
  font.setBold(bold);
  return font;
}

QStyle::StandardPixmap IconPixmap(int icon) {
  switch (icon) {
    case mcWarning: return QStyle::SP_MessageBoxWarning;
    case mcError: return QStyle::SP_MessageBoxCritical;
    case mcInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
  }
}

}  // namespace

TmbxMC::TmbxMC(QWidget* owner, const std::vector<std::string>& texts, int icon, int defaultButton,
               int cancelButton)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      cancelButton_(cancelButton) {
  setObjectName("mbxMC");
  EnterPressesFocusedButton(this);
  setFont(PixelFont(font(), kWindowFontPx, false));
  // A caption may carry more after a zero byte; the title shows the line
  // before it.
  setWindowTitle(Lines(texts[0].substr(0, texts[0].find('\0'))).replace('\n', ' ').trimmed());

  imgIcon = new QLabel(this);
  imgIcon->setObjectName("imgIcon");
  imgIcon->setAlignment(Qt::AlignCenter);
  lblQuerry = new TQueryLabel(this);
  lblQuerry->setObjectName("lblQuerry");
  lblQuerry->setTextFormat(Qt::PlainText);
  lblQuerry->setFont(PixelFont(font(), kTextFontPx, true));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    QPushButton* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
    button->setFont(PixelFont(font(), kTextFontPx, false));
    connect(button, &QPushButton::clicked, this, [this, i] { done(static_cast<int>(i) + 1); });
    buttons_[i] = button;
  }
  Btn1 = buttons_[0];
  Btn2 = buttons_[1];
  Btn3 = buttons_[2];
  Btn4 = buttons_[3];
  LayOut(texts, icon, defaultButton);
}

void TmbxMC::LayOut(const std::vector<std::string>& texts, int icon, int defaultButton) {
  const int n = static_cast<int>(texts.size()) - 2;

  if (icon >= mcWarning && icon <= mcConfirmation)
    imgIcon->setPixmap(style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(kIconSize));
  else imgIcon->hide();

  // The buttons' width: the widest caption with a margin; the window holds it.
  const QFontMetrics buttonMetrics(buttons_[0]->font());
  int w = 0;
  for (int i = 0; i < n; ++i)
    w = std::max(w, buttonMetrics.size(Qt::TextShowMnemonic, ToQ(texts[i + 2])).width());
  w += kCaptionMargin;
  int clientWidth = std::max(kDesignedWidth, w + 2 * kSideMargin);

  // The question, broken into lines at the window's width.
  const QString question = Lines(texts[1]);
  const QRect measured = QFontMetrics(lblQuerry->font())
                             .boundingRect(QRect(0, 0, clientWidth, 1 << 20),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, question);
  lblQuerry->setText(question);
  int labelWidth = measured.width();
  const int labelHeight = measured.height();
  if (kLabelLeft + labelWidth > clientWidth - kRightMargin)
    clientWidth = kLabelLeft + labelWidth + kRightMargin;
  else labelWidth = clientWidth - kRightMargin - kLabelLeft;
  lblQuerry->setGeometry(kLabelLeft, kLabelTop, labelWidth, labelHeight);

  // A question taller than the icon pushes the buttons down; the icon is then
  // centred beside it.
  const int textBottom = kLabelTop + labelHeight;
  int shift = 0;
  int iconTop = kIconTop;
  if (kDesignedIconBottom < textBottom) {
    shift = textBottom - kButtonTops[0] + kGap;
    iconTop = (textBottom - kIconSize) / 2;
  }
  imgIcon->setGeometry(kIconLeft, iconTop, kIconSize, kIconSize);

  const int left = (clientWidth - w) / 2;
  for (int i = 0; i < 4; ++i) {
    QPushButton* button = buttons_[i];
    button->setGeometry(left, kButtonTops[i] + shift, w, kButtonHeight);
    button->setDefault(i + 1 == defaultButton);
    if (i < n) button->setText(ToQ(texts[i + 2]));
    else button->hide();
  }
  buttons_[defaultButton > 0 ? defaultButton - 1 : 0]->setFocus();

  const int clientHeight =
      n < 4 ? kButtonTops[n] + shift - 1 : kButtonTops[3] + shift + kButtonHeight + kGap;
  setFixedSize(clientWidth, clientHeight);
}

void TmbxMC::reject() {
  closedByCloseBox_ = true;
  done(kMCClosed);
}

void TmbxMC::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc presses the cancel button; without one it does nothing.
    if (cancelButton_ > 0) buttons_[cancelButton_ - 1]->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TmbxMC::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(0, 0, width(), Btn1->y() - kBandGap, palette().color(QPalette::Base));
}

int MCMessageBox(QWidget* owner, const std::vector<std::string>& texts, int icon, int defaultButton,
                 int cancelButton) {
  if (!TPrompt::ValidMCArguments(texts, icon, defaultButton, cancelButton)) return kMCNotAsked;
  TmbxMC box(owner, texts, icon, defaultButton, cancelButton);
  return box.exec();
}
