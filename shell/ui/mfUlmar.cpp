#include "shell/ui/mfUlmar.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <exception>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Prompt.h"
#include "shell/AscentDetails.h"
#include "shell/ExitChecks.h"
#include "shell/MainWindowStartup.h"
#include "shell/OpenDialogFilter.h"
#include "shell/ui/GroupBox.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/SpinField.h"
#include "ui/DrawnIcon.h"
#include "ui/EnterPressesButton.h"
#include "ui/QtText.h"
#include "ui/RussianFileColumns.h"
#include "ui/WindowEventFilter.h"

namespace {

// Pixel sizes of the window's fonts.
constexpr int kWindowFont = kWindowFontPixels;
constexpr int kAscentFont = 19;
constexpr int kAscentButtonFont = 16;
constexpr int kInfoGroupFont = 13;
constexpr int kBBBGroupFont = 15;
constexpr int kProductFont = 13;
// The text of disabled controls.
const QColor kDisabledText(0x66, 0x66, 0x66);
// Room a push button needs besides its glyph and caption: the frame, the
// margins and the gap between glyph and caption.
constexpr int kCaptionRoom = 20;

QFont PixelFont(const QFont& base, int pixels, bool bold, bool strikeOut) {
  QFont f = base;
#ifdef Q_OS_WIN
  f.setFamily(QStringLiteral("MS Sans Serif"));
#endif
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStrikeOut(strikeOut);
  return f;
}

// The colour of the control's text; disabled controls keep the style's grey.
void Paint(QWidget* w, TColour colour) {
  const QColor c = QColor::fromRgb(ColourValue(colour));
  QPalette p = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(g, r, c);
  if (p != w->palette()) w->setPalette(p);
}

// The product buttons' glyph: a green arrow pointing right.
QIcon ArrowGlyph() {
  return DrawnIcon([](QPainter& painter) {
    painter.setPen(QPen(QColor(0, 96, 0), 1));
    painter.setBrush(QColor(0, 160, 0));
    const QPointF arrow[] = {{1.5, 5.5},  {8.5, 5.5},  {8.5, 1.5}, {14.5, 8},
                             {8.5, 14.5}, {8.5, 10.5}, {1.5, 10.5}};
    painter.drawPolygon(arrow, 7);
  });
}

QStringList ToQ(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << ::ToQ(s);
  return list;
}

QStringList ItemsOf(const QComboBox* combo) {
  QStringList list;
  for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
  return list;
}

void RenderCombo(QComboBox* combo, const TControlState& s) {
  const QSignalBlocker block(combo);
  const QStringList items = ToQ(s.Items);
  if (ItemsOf(combo) != items) {
    combo->clear();
    combo->addItems(items);
  }
  if (combo->currentIndex() != s.ItemIndex) combo->setCurrentIndex(s.ItemIndex);
  if (combo->isEditable() && combo->currentText() != ::ToQ(s.Text))
    combo->setEditText(::ToQ(s.Text));
}

// Text, check mark, list or value of one control as the presenter holds it.
void RenderContent(QWidget* w, const TControlState& s) {
  const QString text = ::ToQ(s.Text);
  if (auto* spin = qobject_cast<TSpinField*>(w)) {
    spin->ShowValue(s.Value);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    RenderCombo(combo, s);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // The filtered text goes back with the cursor at its end, nothing selected.
    if (edit->text() != text) edit->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text() != text) label->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    if (box->title() != text) box->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text() != text) button->setText(text);
    if (button->isCheckable() && button->isChecked() != s.Checked) {
      const QSignalBlocker block(button);
      button->setChecked(s.Checked);
    }
  }
}

}  // namespace

TmfUlmar::TmfUlmar(TMainWindowCore& core, TPrompt& prompt, TSendServices& services, QWidget* parent)
    : QMainWindow(parent),
      core_(core),
      details_(*core.Details),
      prompt_(prompt),
      workflow_(*core.Details, core.Diro, core.Tasks, services) {
  setObjectName(kMainWindowClassName);
  // A fixed frame with the system menu and the minimise box, no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kMainWindowWidth, kMainWindowHeight);
  setFont(PixelFont(font(), kWindowFont, false, false));
  // Disabled texts readable: the style's grey (#B6B6B6 on the groups'
  // #EAEAEA, 1.9:1) becomes a darker one (4.8:1) that still reads as
  // disabled beside the black of the enabled ones.
  QPalette readable = palette();
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    readable.setColor(QPalette::Disabled, r, kDisabledText);
  setPalette(readable);
  setWindowTitle(::ToQ(core.Caption));
  // Message boxes without a caption of their own show the application title.
  QCoreApplication::setApplicationName(::ToQ(core.ApplicationTitle));

  CreateControls();
  ConnectControls();
  // The window sees key strokes before its controls (Esc, Alt + minus), its
  // own only.
  FilterWindowEvents(this, this);
  EnterPressesFocusedButton(this);
  Render();
}

TmfUlmar::~TmfUlmar() = default;

template <class W>
W* TmfUlmar::Place(QWidget* parent, const QRect& geometry, const TControlState& state,
                   int pixelSize) {
  auto* w = new W(parent);
  // The font first, so that the control lays its text out once.
  const QFont f = PixelFont(font(), pixelSize, state.Bold, state.StruckOut);
  if (w->font() != f) w->setFont(f);
  w->setGeometry(geometry);
  w->setToolTip(::ToQ(state.Hint));
  bindings_.push_back({w, &state, pixelSize});
  return w;
}

void TmfUlmar::CreateControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  TAscentDetails& d = details_;

  btnAscent = Place<QPushButton>(client, QRect(8, 8, 104, 34), d.btnAscent, kAscentButtonFont);
  lblAscent = Place<QLabel>(client, QRect(120, 4, 424, 44), d.lblAscent, kAscentFont);
  lblAscent->setWordWrap(true);
  lblAscent->setBuddy(btnAscent);
  gbxInfo = Place<TGroupBox>(client, QRect(8, 52, 536, 236), d.gbxInfo, kInfoGroupFont);

  // Each detail: the control, then its label, whose accelerator and click
  // move the focus to the control.
  auto label = [&](const TControlState& s, const QRect& r, QWidget* control) {
    auto* l = Place<QLabel>(gbxInfo, r, s);
    l->setBuddy(control);
    labels_.emplace_back(l, control);
    return l;
  };
  auto spin = [&](const TControlState& s, const QRect& r) {
    auto* field = Place<TSpinField>(gbxInfo, r, s);
    field->setDecimals(s.Decimals);
    field->setRange(s.Minimum, s.Maximum);
    field->setSingleStep(s.Step);
    field->SetMaxLength(s.MaxLength > 0 ? s.MaxLength : 4);
    return field;
  };
  auto list = [&](const TControlState& s, const QRect& r) {
    auto* combo = Place<QComboBox>(gbxInfo, r, s);
    combo->setEditable(s.Editable);
    combo->setMaxVisibleItems(16);
    if (s.Editable) {
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->lineEdit()->setMaxLength(s.MaxLength);
    }
    return combo;
  };

  speAscentNumber = spin(d.speAscentNumber, QRect(32, 28, 62, 22));
  lblAscentNumber = label(d.lblAscentNumber, QRect(12, 30, 18, 20), speAscentNumber);

  // Below the details group's frame line (its caption stood on it), the
  // caption clear above the box's own frame.
  auto* repeated = Place<TGroupBox>(gbxInfo, QRect(108, 21, 150, 40), d.rdgRepeated);
  repeated->SetTitleGap(2);
  rdgRepeated = repeated;
  repeatedGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    rbtRepeated[i] = new QRadioButton(::ToQ(d.rdgRepeated.Items[i]), rdgRepeated);
    rbtRepeated[i]->setGeometry(10 + 70 * i, 17, 64, 20);
    rbtRepeated[i]->setFont(PixelFont(font(), kWindowFont, false, false));
    repeatedGroup_->addButton(rbtRepeated[i], i);
  }

  cmbObserver = list(d.cmbObserver, QRect(374, 28, 70, 22));
  lblObserver = label(d.lblObserver, QRect(276, 30, 96, 20), cmbObserver);
  btnDelObserver = Place<QPushButton>(gbxInfo, QRect(448, 28, 24, 22), d.btnDelObserver);
  btnDelObserver->setFocusPolicy(Qt::NoFocus);

  cmbRaRa = list(d.cmbRaRa, QRect(130, 64, 200, 22));
  lblRaRa = label(d.lblRaRa, QRect(12, 66, 116, 20), cmbRaRa);
  edtSondeId = Place<QLineEdit>(gbxInfo, QRect(388, 64, 138, 22), d.edtSondeId);
  edtSondeId->setMaxLength(d.edtSondeId.MaxLength);
  lblSondeId = label(d.lblSondeId, QRect(342, 66, 44, 20), edtSondeId);

  cmbBalloon = list(d.cmbBalloon, QRect(130, 98, 200, 22));
  lblBalloon = label(d.lblBalloon, QRect(12, 100, 116, 20), cmbBalloon);
  cmbGas = list(d.cmbGas, QRect(388, 98, 138, 22));
  lblGas = label(d.lblGas, QRect(342, 100, 44, 20), cmbGas);

  speNozzleLift = spin(d.speNozzleLift, QRect(130, 132, 70, 22));
  lblNozzleLift = label(d.lblNozzleLift, QRect(12, 134, 116, 20), speNozzleLift);
  speTrainLen = spin(d.speTrainLen, QRect(350, 132, 70, 22));
  lblTrainLen = label(d.lblTrainLen, QRect(240, 134, 108, 20), speTrainLen);

  cmbTerminationReason = list(d.cmbTerminationReason, QRect(130, 166, 396, 22));
  lblTerminationReason =
      label(d.lblTerminationReason, QRect(12, 168, 116, 20), cmbTerminationReason);

  lbl61616 = Place<QLabel>(gbxInfo, QRect(130, 200, 110, 22), d.lbl61616);
  lbl61616->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  lbl61616->setAlignment(Qt::AlignCenter);

  gbxBBB = Place<TGroupBox>(client, QRect(8, 296, 132, 133), d.gbxBBB, kBBBGroupFont);
  cbxBBB = Place<QCheckBox>(gbxBBB, QRect(10, 26, 40, 22), d.cbxBBB);
  rbtCCx = Place<QRadioButton>(gbxBBB, QRect(10, 52, 56, 22), d.rbtCCx);
  rbtRRx = Place<QRadioButton>(gbxBBB, QRect(10, 76, 56, 22), d.rbtRRx);
  cmbBBBChar = Place<QComboBox>(gbxBBB, QRect(72, 62, 48, 22), d.cmbBBBChar);
  lblBBB = Place<QLabel>(gbxBBB, QRect(10, 104, 110, 20), d.lblBBB);

  // Two rows of four product buttons, "Выход" below on the right.
  const QIcon glyph = ArrowGlyph();
  for (TProduct tag : kAllProducts) {
    const int i = tag - 1;
    Buttons[i] = Place<QPushButton>(client, QRect(150 + (i % 4) * 99, 304 + (i / 4) * 42, 93, 36),
                                    d.Button(tag), kProductFont);
    Buttons[i]->setIcon(glyph);
  }
  btnClose2 = Place<QPushButton>(client, QRect(447, 393, 93, 36), d.btnClose2);

  const char* const names[] = {"btnTTAA",  "btnTTBB", "btnTTCC",   "btnTTDD",
                               "btnLayer", "btnPriz", "btnBUFRAB", "btnBUFRCD"};
  for (int i = 0; i < 8; ++i) Buttons[i]->setObjectName(QLatin1String(names[i]));
  const std::pair<QObject*, const char*> named[] = {{lblAscent, "lblAscent"},
                                                    {btnAscent, "btnAscent"},
                                                    {gbxInfo, "gbxInfo"},
                                                    {lblAscentNumber, "lblAscentNumber"},
                                                    {speAscentNumber, "speAscentNumber"},
                                                    {rdgRepeated, "rdgRepeated"},
                                                    {lblObserver, "lblObserver"},
                                                    {cmbObserver, "cmbObserver"},
                                                    {btnDelObserver, "btnDelObserver"},
                                                    {lblRaRa, "lblRaRa"},
                                                    {cmbRaRa, "cmbRaRa"},
                                                    {lblSondeId, "lblSondeId"},
                                                    {edtSondeId, "edtSondeId"},
                                                    {lblBalloon, "lblBalloon"},
                                                    {cmbBalloon, "cmbBalloon"},
                                                    {lblGas, "lblGas"},
                                                    {cmbGas, "cmbGas"},
                                                    {lblNozzleLift, "lblNozzleLift"},
                                                    {speNozzleLift, "speNozzleLift"},
                                                    {lblTrainLen, "lblTrainLen"},
                                                    {speTrainLen, "speTrainLen"},
                                                    {lblTerminationReason, "lblTerminationReason"},
                                                    {cmbTerminationReason, "cmbTerminationReason"},
                                                    {lbl61616, "lbl61616"},
                                                    {gbxBBB, "gbxBBB"},
                                                    {cbxBBB, "cbxBBB"},
                                                    {rbtCCx, "rbtCCx"},
                                                    {rbtRRx, "rbtRRx"},
                                                    {cmbBBBChar, "cmbBBBChar"},
                                                    {lblBBB, "lblBBB"},
                                                    {btnClose2, "btnClose2"}};
  for (const auto& [object, name] : named) object->setObjectName(QLatin1String(name));

  actAbout = new QAction(::ToQ(txt("&О программе")), this);
  client->setContextMenuPolicy(Qt::ActionsContextMenu);
  client->addAction(actAbout);
  btnAscent->setFocus();
}

void TmfUlmar::ConnectControls() {
  connect(btnAscent, &QPushButton::clicked, this, &TmfUlmar::btnAscentClick);
  for (TProduct tag : kAllProducts)
    connect(Buttons[tag - 1], &QPushButton::clicked, this, [this, tag] { btnSendClick(tag); });
  connect(btnClose2, &QPushButton::clicked, this, &QWidget::close);
  connect(btnDelObserver, &QPushButton::clicked, this,
          [this] { Handle([this] { details_.btnDelObserverClick(); }); });
  connect(actAbout, &QAction::triggered, this, &TmfUlmar::ShowAbout);

  for (int tag : {dtAscentNumber, dtNozzleLift, dtTrainLength}) {
    auto* field = static_cast<TSpinField*>(DetailControl(tag));
    connect(field, &TSpinField::Changed, this,
            [this, tag](double value) { Handle([&] { details_.EnterValue(tag, value); }); });
  }
  connect(repeatedGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { Handle([&] { details_.ChooseItem(dtRepeated, id); }); });
  for (int tag : {dtObserver, dtSondeType, dtBalloon, dtGas, dtTermination}) {
    auto* combo = static_cast<QComboBox*>(DetailControl(tag));
    connect(combo, &QComboBox::activated, this,
            [this, tag](int index) { Handle([&] { details_.ChooseItem(tag, index); }); });
  }
  // Without ObserverOn the supervisor is only chosen from the list.
  if (QLineEdit* typed = cmbObserver->lineEdit())
    connect(typed, &QLineEdit::textEdited, this, [this](const QString& text) {
      Handle([&] { details_.EnterText(dtObserver, FromQ(text)); });
    });
  connect(edtSondeId, &QLineEdit::textEdited, this, [this](const QString& text) {
    Handle([&] { details_.EnterText(dtSerial, FromQ(text)); });
  });

  connect(cbxBBB, &QCheckBox::clicked, this, &TmfUlmar::BBBClick);
  connect(rbtCCx, &QRadioButton::clicked, this, &TmfUlmar::BBBClick);
  connect(rbtRRx, &QRadioButton::clicked, this, &TmfUlmar::BBBClick);
  connect(cmbBBBChar, &QComboBox::activated, this, &TmfUlmar::BBBClick);
}

QWidget* TmfUlmar::DetailControl(int tag) const {
  const TControlState* state = &details_.Detail(tag);
  for (const tBinding& b : bindings_)
    if (b.State == state) return b.Widget;
  return nullptr;
}

int TmfUlmar::DetailTag(QObject* widget) const {
  for (QObject* o = widget; o != nullptr && o != this; o = o->parent())
    for (int tag = dtAscentNumber; tag <= dtTermination; ++tag)
      if (o == DetailControl(tag)) return tag;
  return 0;
}

template <class F>
void TmfUlmar::Handle(F&& action) {
  if (busy_) return;
  busy_ = true;
  try {
    action();
  } catch (const std::exception& e) {
    // The application's general error message; the log also names the file
    // and the place the error points at.
    WriteLogLine(ErrorLogText(e));
    prompt_.MessageBox(e.what(), "", TMsgButtons::OK, mcError);
  }
  busy_ = false;
  Render();
}

void TmfUlmar::Render() {
  for (const tBinding& b : bindings_) {
    const TControlState& s = *b.State;
    if (b.Widget->isEnabled() != s.Enabled) b.Widget->setEnabled(s.Enabled);
    Paint(b.Widget, s.Colour);
    QFont f = PixelFont(font(), b.PixelSize, s.Bold, s.StruckOut);
    RenderContent(b.Widget, s);
    // A product caption with its BBB ("BUFR I-RRB") is wider than the
    // button's own font allows next to the glyph: it is written smaller
    // rather than cut.
    if (auto* button = qobject_cast<QPushButton*>(b.Widget); button && !button->icon().isNull())
      while (f.pixelSize() > kWindowFont &&
             QFontMetrics(f).horizontalAdvance(button->text().remove(QLatin1Char('&'))) +
                     button->iconSize().width() + kCaptionRoom >
                 button->width())
        f.setPixelSize(f.pixelSize() - 1);
    if (b.Widget->font() != f) b.Widget->setFont(f);
  }
  const int repeated = details_.rdgRepeated.ItemIndex;
  for (int i = 0; i < 2; ++i)
    if (rbtRepeated[i]->isChecked() != (repeated == i)) {
      const QSignalBlocker block(rbtRepeated[i]);
      // An exclusive group cannot uncheck its checked button by itself.
      repeatedGroup_->setExclusive(false);
      rbtRepeated[i]->setChecked(repeated == i);
      repeatedGroup_->setExclusive(true);
    }
}

void TmfUlmar::BBBClick() {
  Handle([this] {
    details_.SetBBB(cbxBBB->isChecked(), rbtCCx->isChecked(),
                    cmbBBBChar->currentIndex() < 0 ? 0 : cmbBBBChar->currentIndex());
  });
}

void TmfUlmar::btnAscentClick() {
  Handle([this] {
    QFileDialog odlInfo(this, ::ToQ(txt("Выберите выпуск")), ::ToQ(core_.InitialFolder));
    odlInfo.setObjectName(QStringLiteral("odlInfo"));
    // Sizes, types and dates in Russian, none of them cut.
    RussianFileColumns(odlInfo);
    odlInfo.resize(720, 420);
    odlInfo.setAcceptMode(QFileDialog::AcceptOpen);
    odlInfo.setFileMode(QFileDialog::ExistingFile);
    odlInfo.setDefaultSuffix(QStringLiteral("info"));
    const QStringList filters = ToQ(OpenDialogFilters(core_.FileFilter));
    odlInfo.setNameFilters(filters);
    if (core_.FilterIndex >= 1 && core_.FilterIndex <= filters.size())
      odlInfo.selectNameFilter(filters[core_.FilterIndex - 1]);

    const QString file = ExecOpenDialog(odlInfo);
    if (!file.isEmpty()) details_.OpenAscent(FromQ(QDir::toNativeSeparators(file)));
  });
}

QString TmfUlmar::ExecOpenDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TmfUlmar::btnSendClick(TProduct product) {
  Handle([this, product] { workflow_.Send(product); });
}

void TmfUlmar::ShowAbout() { prompt_.ShowMessage(core_.AboutText()); }

void TmfUlmar::ShowFirst() {
  if (const QScreen* s = screen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  // Minimised once the window is on the screen: a window manager ignores a
  // minimise request for a window it has not mapped yet, and the request
  // is lost (twm keeps the window open).
  if (core_.Minimise) {
    QWindow* handle = windowHandle();
    if (handle != nullptr && !handle->isExposed()) {
      minimiseOnExpose_ = true;
      handle->installEventFilter(this);
    } else {
      QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
    }
  }
}

void TmfUlmar::BringToFront() {
  const bool minimised = isMinimized();
  if (minimised) showNormal();
  raise();
  activateWindow();
  // A question or preview open over the window comes first: the window
  // itself takes no clicks while it is open.
  RaiseActiveModal();
  // A window manager maps the restored window later and puts it on top of
  // what was raised just now; the open question comes forward again once
  // the window is back on the screen.
  if (minimised && QApplication::activeModalWidget() != nullptr && windowHandle() != nullptr) {
    raiseModalOnExpose_ = true;
    windowHandle()->installEventFilter(this);
  }
}

void TmfUlmar::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!FormCloseQuery(details_)) {
    BringToFront();
    return;
  }
  try {
    if (!FormClose(details_)) return;
  } catch (const std::exception& e) {
    // ASCVAR.CNF could not be written: the window stays, so that the
    // counters are not lost and the operator can try again.
    prompt_.MessageBox(e.what(), "", TMsgButtons::OK, mcError);
    return;
  }
  event->accept();
}

bool TmfUlmar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    if (minimiseOnExpose_) {
      minimiseOnExpose_ = false;
      QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
    } else if (raiseModalOnExpose_) {
      raiseModalOnExpose_ = false;
      QMetaObject::invokeMethod(qApp, &RaiseActiveModal, Qt::QueuedConnection);
    }
    windowHandle()->removeEventFilter(this);
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        btnClose2->click();
        return true;
      }
      if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::AltModifier)) {
        btnDelObserver->click();
        return true;
      }
      return false;
    }
    case QEvent::FocusIn: {
      // Entering a detail from another control, not the window coming back
      // to the front or a list closing.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      const int tag = DetailTag(watched);
      if (tag != 0 && widget == DetailControl(tag) &&
          (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason))
        Handle([&] { details_.OnInfoEnter(tag); });
      return false;
    }
    case QEvent::FocusOut: {
      // Leaving the supervisor box finishes the name typed into it; a list
      // of completions opening is not leaving it.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
          DetailTag(watched) == dtObserver)
        Handle([this] { details_.CommitObserver(); });
      return false;
    }
    case QEvent::MouseButtonPress: {
      for (const auto& [label, control] : labels_)
        if (watched == label) {
          control->setFocus(Qt::OtherFocusReason);
          return false;
        }
      if (const int tag = DetailTag(watched)) Handle([&] { details_.OnInfoClick(tag); });
      return false;
    }
    default: return false;
  }
}
