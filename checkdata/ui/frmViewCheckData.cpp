/*
 * Builds and runs the modal check window around a TCheckDataPresenter that owns all the state. A
 * tool bar sits above one horizontal splitter holding the profile table, a hidden findings list
 * and three chart pages. Each operator action calls a presenter method, then redraws what changed
 * through RowsChanged, UpdateCaptions, ShowSelection or RenderAll. Selection flows both ways, and
 * syncing_ keeps the copy from presenter to table from echoing back. The window's event filter
 * hands keys to HandleKey before the focused control; the table viewport's filter tracks visible
 * rows and Ctrl+clicks.
 */
#include "checkdata/ui/frmViewCheckData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "checkdata/CheckDataPresenter.h"
#include "checkdata/LevelLine.h"
#include "checkdata/ui/DVChart.h"
#include "checkdata/ui/ProfileHeaderStrip.h"
#include "checkdata/ui/ProfileListModel.h"
#include "checkdata/ui/ProfileRowDelegate.h"
#include "checkdata/ui/SuspectFrame.h"
#include "checkdata/ui/THChart.h"
#include "checkdata/ui/XYChart.h"
#include "ui/DrawnIcon.h"
#include "ui/EnterPressesButton.h"
#include "ui/FixedPitchFont.h"
#include "ui/QtText.h"
#include "ui/WindowEventFilter.h"

namespace {

// FocusChanged swaps between these two: the second while the focus is inside the tool bar.
const QColor kToolBarColour(255, 255, 255);
const QColor kToolBarFocusColour(238, 238, 238);

// The window's own font.
QFont WindowFont(const QFont& base) {
  // Copies the base font so other settings survive; the style hint gives a sans serif fallback
  // where the named family is missing.
  QFont font = base;
  font.setFamily(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(10);
  return font;
}

// The table's fixed-pitch font; where "System" is no fixed-pitch face (on
// Linux there is none, on Windows it is the proportional raster font) a
// fixed-pitch face stands in.
QFont TableFont() {
  QFont font(QStringLiteral("System"));
  font.setPixelSize(15);
  // Whole-pixel advances keep the characters on the column boundaries.
  font.setHintingPreference(QFont::PreferFullHinting);
  return FixedPitchFont(font);
}

// The pictures of F8 and F9: a magnifying glass with a plus or a minus.
QIcon MagnifierIcon(bool plus) {
  // A lens circle, a thick round-capped handle and a minus bar; only the plus picture adds the
  // vertical bar.
  return DrawnIcon([plus](QPainter& painter) {
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.setBrush(QColor(224, 238, 255));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    painter.setPen(QPen(QColor(64, 64, 64), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus) painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
  });
}

// The picture of the quality checks: a table cell framed as a suspicious one
// is, with a magnifying glass over it.
QIcon QualityIcon() {
  return DrawnIcon([](QPainter& painter) {
    painter.setPen(QPen(SuspectFrameColour(), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(1.5, 3.5, 10, 7));
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.drawLine(QPointF(4, 7), QPointF(9, 7));
    painter.setPen(QPen(QColor(64, 64, 64), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11, 10.5), QPointF(14.5, 14.5));
  });
}

// With auto-default off, a focused push button never becomes the dialog's default, so btnSend
// stays the default button.
QPushButton* ToolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}

// The zero-margin layout is the one BuildCharts later reaches through
// chart->parentWidget()->layout().
QWidget* ChartPage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

}  // namespace

TfrmViewCheckData::TfrmViewCheckData(QWidget* owner, TCheckDataPresenter& check)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinMaxButtonsHint),
      check_(check) {
  setObjectName("frmViewCheckData");
  EnterPressesFocusedButton(this);
  setFont(WindowFont(font()));
  setModal(true);

  // Order matters: the splitter below needs pnlTable and pgcCharts, SetTableMetrics needs
  // lbxProfile and delegate_, and UpdateCaptions needs FlagButtons and cmbToggleMode.
  BuildToolBar();
  BuildTable();
  BuildCharts();
  lbxFindings = new QListWidget(this);
  lbxFindings->setObjectName("lbxFindings");
  lbxFindings->setToolTip(
      QStringLiteral("Подозрительные значения: Enter или двойной щелчок выделяет уровень"));
  lbxFindings->setWordWrap(true);
  // Stays hidden until btnQCClick fills and shows it.
  lbxFindings->setHidden(true);
  connect(lbxFindings, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { lbxFindingsActivate(lbxFindings->row(item)); });

  splLbxCharts = new QSplitter(Qt::Horizontal, this);
  splLbxCharts->setObjectName("splLbxCharts");
  splLbxCharts->setHandleWidth(4);
  splLbxCharts->setChildrenCollapsible(false);
  splLbxCharts->addWidget(pnlTable);
  splLbxCharts->addWidget(lbxFindings);
  splLbxCharts->addWidget(pgcCharts);
  // Only the charts stretch, so a resized window widens or narrows the charts and leaves the
  // table's width alone.
  splLbxCharts->setStretchFactor(2, 1);
  splLbxCharts->handle(1)->setToolTip(
      QStringLiteral("Передвиньте влево-вправо для удобного просмотра"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(pnlTools);
  layout->addWidget(splLbxCharts, 1);

  SetTableMetrics();
  UpdateCaptions();
  // A check that may not change the data says so: nothing that would
  // change a flag can be pressed.
  if (check_.ReadOnly) {
    // HandleKey and ClickFlagRej check ReadOnly as well, because F2 to F7 do not go through the
    // disabled buttons.
    for (QPushButton* b : FlagButtons) b->setEnabled(false);
    cmbToggleMode->setEnabled(false);
    btnReset->setEnabled(false);
  }

  // 7/8 of the screen, in its middle; on a screen too small for that the
  // tool bar still fits.
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  const QSize size =
      QSize(area.width() * 7 / 8, area.height() * 7 / 8).expandedTo(minimumSizeHint());
  // On a 1024 by 768 screen the window is 896 by 672, unless minimumSizeHint asks for more.
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));

  // The window sees its own keys before its controls do.
  FilterWindowEvents(this, this);
  // The connection is kept so the destructor can cut it before the child widgets go.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { FocusChanged(now); });
  // Copies the presenter's selection, focused row and top row into the table and renders the
  // charts before the first show.
  ShowSelection();
  lbxProfile->setFocus();
}

// Without these steps, deleting the children could fire focusChanged into FocusChanged, or
// viewport events into eventFilter, after this object's members have gone.
TfrmViewCheckData::~TfrmViewCheckData() {
  // The controls go before this object does, and each may hand the focus on.
  disconnect(focusWatch_);
  StopFilteringWindowEvents(this, this);
  lbxProfile->viewport()->removeEventFilter(this);
}

void TfrmViewCheckData::BuildToolBar() {
  pnlTools = new QFrame(this);
  pnlTools->setObjectName("pnlTools");
  pnlTools->setFixedHeight(28);
  pnlTools->setAutoFillBackground(true);
  QPalette palette = pnlTools->palette();
  palette.setColor(QPalette::Window, kToolBarColour);
  pnlTools->setPalette(palette);

  // The & makes Alt+1 a shortcut; with the combo box as buddy, it moves the focus there.
  Label1 = new QLabel(QStringLiteral("F&1->"), pnlTools);
  Label1->setObjectName("Label1");
  cmbToggleMode = new QComboBox(pnlTools);
  cmbToggleMode->setObjectName("cmbToggleMode");
  // The item order is the index that SetMode takes and that ModeIndex holds.
  cmbToggleMode->addItems({QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("±")});
  cmbToggleMode->setToolTip(
      QStringLiteral("Выбор режима (F1):\n-брак\n+хорошие данные\n± - переключить"));
  Label1->setBuddy(cmbToggleMode);

  // Same order as FlagButtons and as F2 to F7: HandleKey passes key - Key_F2 as the button index.
  const char* names[6] = {"btnLevRej", "btnTRej", "btnTdRej", "btnHRej", "btnWRej", "btnXYRej"};
  const QString hints[6] = {QStringLiteral("Брак всего уровня"),
                            QStringLiteral("Брак T"),
                            QStringLiteral("Брак Td"),
                            QStringLiteral("Брак H"),
                            QStringLiteral("Брак W"),
                            QStringLiteral("Брак XY")};
  for (int i = 0; i < 6; ++i) {
    // Captions start empty; UpdateCaptions fills them from the presenter's ButtonCaptions.
    FlagButtons[i] = ToolButton(pnlTools, names[i], QString(), hints[i]);
    connect(FlagButtons[i], &QPushButton::clicked, this,
            [this, i] { ClickFlagRej(i, QGuiApplication::keyboardModifiers()); });
  }
  btnLevRej = FlagButtons[0];
  btnTRej = FlagButtons[1];
  btnTdRej = FlagButtons[2];
  btnHRej = FlagButtons[3];
  btnWRej = FlagButtons[4];
  btnXYRej = FlagButtons[5];
  btnReset =
      ToolButton(pnlTools, "btnReset", QStringLiteral("Сброс"), QStringLiteral("Сброс изменений"));
  // A picture alone: the tool bar fits an 800-pixel screen.
  btnQC = new QToolButton(pnlTools);
  btnQC->setObjectName("btnQC");
  btnQC->setIcon(QualityIcon());
  btnQC->setAccessibleName(QStringLiteral("Контроль"));
  btnQC->setToolTip(QStringLiteral(
      "Контроль качества (Ctrl+K): найти подозрительные значения; ничего не бракует"));

  cbxScaleRej = new QCheckBox(QStringLiteral("&?"), pnlTools);
  cbxScaleRej->setObjectName("cbxScaleRej");
  cbxScaleRej->setToolTip(
      QStringLiteral("Включает масштабирование без учета забракованных данных"));
  cbxScaleRej->setLayoutDirection(Qt::RightToLeft);  // the text left of the box
  QFont bold = cbxScaleRej->font();
  bold.setBold(true);
  cbxScaleRej->setFont(bold);

  auto zoomButton = [this](const char* name, const QString& caption, const QString& hint,
                           bool plus) {
    auto* b = new QToolButton(pnlTools);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(MagnifierIcon(plus));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
  };
  // Alt+8 and Alt+9 are the mnemonics; plain F8 and F9 arrive through HandleKey.
  bbtnZoom = zoomButton("bbtnZoom", QStringLiteral("F&8"),
                        QStringLiteral("Увеличить до выделенного слоя"), true);
  bbtnUnzoom = zoomButton("bbtnUnzoom", QStringLiteral("F&9"),
                          QStringLiteral("Вернуться к исходному масштабу"), false);

  btnSend = ToolButton(pnlTools, "btnSend", QStringLiteral("ОК"),
                       QStringLiteral("Завершить проверку и отправить"));
  btnSend->setDefault(true);
  btnCancel = ToolButton(pnlTools, "btnCancel", QStringLiteral("Отмена"),
                         QStringLiteral("Отмена отправки"));

  // Buttons as wide as their captions: the whole tool bar fits a window of
  // 7/8 of a 1024-pixel screen.
  const QFontMetrics metrics(font());
  // All six buttons take the width of one wide caption plus 10, so they keep their width when
  // UpdateCaptions changes the text.
  const int flagWidth = metrics.horizontalAdvance(QStringLiteral("±Урвн(F2)")) + 10;
  for (QPushButton* b : FlagButtons) b->setFixedWidth(flagWidth);
  for (QPushButton* b : {btnReset, btnSend, btnCancel})
    b->setFixedWidth(std::max(metrics.horizontalAdvance(b->text()) + 18, 44));

  auto* row = new QHBoxLayout(pnlTools);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(3);
  row->addWidget(Label1);
  row->addWidget(cmbToggleMode);
  for (QPushButton* b : FlagButtons) row->addWidget(b);
  row->addSpacing(4);
  row->addWidget(btnReset);
  row->addWidget(btnQC);
  row->addSpacing(4);
  row->addWidget(cbxScaleRej);
  row->addWidget(bbtnZoom);
  row->addWidget(bbtnUnzoom);
  // The stretch pushes OK and Cancel to the right end.
  row->addStretch(1);
  row->addWidget(btnSend);
  row->addWidget(btnCancel);

  // UpdateCaptions blocks this combo's signals when it sets the index from the presenter, so only
  // the operator's choices reach cmbToggleModeChange.
  connect(cmbToggleMode, &QComboBox::currentIndexChanged, this,
          &TfrmViewCheckData::cmbToggleModeChange);
  connect(btnReset, &QPushButton::clicked, this, &TfrmViewCheckData::btnResetClick);
  connect(btnQC, &QToolButton::clicked, this, &TfrmViewCheckData::btnQCClick);
  connect(cbxScaleRej, &QCheckBox::toggled, this, &TfrmViewCheckData::cbxScaleRejClick);
  connect(bbtnZoom, &QToolButton::clicked, this, &TfrmViewCheckData::bbtnZoomClick);
  connect(bbtnUnzoom, &QToolButton::clicked, this, &TfrmViewCheckData::bbtnUnzoomClick);
  connect(btnSend, &QPushButton::clicked, this, &TfrmViewCheckData::btnSendClick);
  // Goes through the reject override, which asks the presenter before closing.
  connect(btnCancel, &QPushButton::clicked, this, &TfrmViewCheckData::reject);
}

void TfrmViewCheckData::BuildTable() {
  pnlTable = new QWidget(this);
  pnlTable->setObjectName("pnlTable");
  pnlTable->setMinimumWidth(150);
  pbxHeader = new TProfileHeaderStrip(pnlTable);

  model_ = new TProfileListModel(check_, this);
  delegate_ = new TProfileRowDelegate(check_, this);
  lbxProfile = new QListView(pnlTable);
  lbxProfile->setObjectName("lbxProfile");
  lbxProfile->setToolTip(QStringLiteral("F10 - Данные выпуска с признаками недостоверных данных"));
  // Every row has the delegate's fixed height, so the view can size all rows from one.
  lbxProfile->setUniformItemSizes(true);
  lbxProfile->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbxProfile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbxProfile->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Per-item scrolling makes the vertical scroll bar's value a row index, which is stored as
  // TopRow and set back in ShowSelection.
  lbxProfile->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  lbxProfile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lbxProfile->setModel(model_);
  lbxProfile->setItemDelegate(delegate_);
  // The viewport filter keeps VisibleRows current on resize and takes Ctrl+left clicks; see
  // eventFilter.
  lbxProfile->viewport()->installEventFilter(this);

  auto* column = new QVBoxLayout(pnlTable);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(pbxHeader);
  column->addWidget(lbxProfile, 1);

  connect(lbxProfile->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TfrmViewCheckData::lbxProfileSelectionChanged);
  // The header strip scrolls sideways with the rows so its titles stay over their columns.
  connect(lbxProfile->horizontalScrollBar(), &QScrollBar::valueChanged, pbxHeader,
          &TProfileHeaderStrip::SetScrollX);
  connect(lbxProfile->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int top) { check_.Table.TopRow = top; });
}

void TfrmViewCheckData::BuildCharts() {
  pgcCharts = new QTabWidget(this);
  pgcCharts->setObjectName("pgcCharts");
  tsTH = ChartPage("tsTH");
  tsDV = ChartPage("tsDV");
  tsXY = ChartPage("tsXY");
  pgcCharts->addTab(tsTH, QStringLiteral("&TH(F11)"));
  pgcCharts->addTab(tsDV, QStringLiteral("&DV(F12)"));
  pgcCharts->addTab(tsXY, QStringLiteral("&XY(Alt+F12)"));
  // Without a trajectory the XY tab is hidden, and ShowPage then ignores Alt+F12.
  pgcCharts->setTabVisible(pgcCharts->indexOf(tsXY), check_.HasTrajectory);
  ChrtTemp = new TTHChart(check_, tsTH);
  ChrtWind = new TDVChart(check_, tsDV);
  ChrtXY = new TXYChart(check_, tsXY);
  for (TCheckChartView* chart :
       {static_cast<TCheckChartView*>(ChrtTemp), static_cast<TCheckChartView*>(ChrtWind),
        static_cast<TCheckChartView*>(ChrtXY)}) {
    // The parent is the page built by ChartPage; its layout makes the chart fill it.
    chart->parentWidget()->layout()->addWidget(chart);
    // A band, a click or a zoom on a chart changed the check: the table and
    // every chart show it.
    connect(chart, &TCheckChartView::Changed, this, &TfrmViewCheckData::ShowSelection);
  }
}

void TfrmViewCheckData::SetTableMetrics() {
  const QFont font = TableFont();
  lbxProfile->setFont(font);
  const QFontMetrics metrics(font);
  // The width of the 12 characters "+-0123456789" in the table font is the unit ColumnPositions
  // builds the boundaries from.
  columnX_ = ColumnPositions(metrics.horizontalAdvance(QStringLiteral("+-0123456789")));
  const int rowWidth =
      metrics.horizontalAdvance(ToQ(LevelTableHeader())) + metrics.horizontalAdvance("   ");
  delegate_->SetMetrics(font, columnX_, rowWidth);
  pbxHeader->SetTableFont(font);
  // The columns through "dLon" in view: the table's client area as wide as
  // ColumnX[9], plus its frame and vertical scroll bar.
  const int scrollBar = lbxProfile->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                         lbxProfile->verticalScrollBar());
  // With columnX_[9] = 300, a 1-pixel frame and a 16-pixel scroll bar, tableWidth_ = 318.
  tableWidth_ = columnX_[9] + 2 * lbxProfile->frameWidth() + scrollBar;
}

void TfrmViewCheckData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show sets the splitter, so a later show keeps the operator's layout.
  if (widened_) return;
  widened_ = true;
  const int total = splLbxCharts->width() - splLbxCharts->handleWidth();
  // A 904-pixel splitter with a 4-pixel handle and tableWidth_ 318 gives table 318, findings 0 and
  // charts 582.
  splLbxCharts->setSizes({tableWidth_, 0, std::max(total - tableWidth_, 0)});
  // Run again once shown: the scroll bar's range and the charts' sizes are now those of the
  // laid-out window.
  ShowSelection();
}

// --- the check's state on the screen ---------------------------------------------

void TfrmViewCheckData::RenderAll() {
  ChrtTemp->Render();
  ChrtWind->Render();
  ChrtXY->Render();
}

void TfrmViewCheckData::ShowSelection() {
  const std::vector<bool>& rows = check_.Table.RowSelected;
  QItemSelection selection;
  const int n = static_cast<int>(rows.size());
  // Turns runs of selected rows into ranges: [no, yes, yes, no, yes] gives rows 1 to 2 and 4 to 4.
  for (int i = 0; i < n;) {
    if (!rows[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && rows[j + 1]) ++j;
    selection.select(model_->index(i), model_->index(j));
    i = j + 1;
  }
  // select and setCurrentIndex emit selectionChanged; the flag makes lbxProfileSelectionChanged
  // ignore it, so the presenter's state is not written back over itself.
  syncing_ = true;
  QItemSelectionModel* model = lbxProfile->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current row without changing the selection; a FocusedRow of -1 or past the
  // end leaves the current row as it is.
  if (check_.Table.FocusedRow >= 0 && check_.Table.FocusedRow < n)
    model->setCurrentIndex(model_->index(check_.Table.FocusedRow), QItemSelectionModel::NoUpdate);
  syncing_ = false;
  // Set after the current row, so the presenter's top row wins over any scrolling the view did to
  // show that row.
  lbxProfile->verticalScrollBar()->setValue(check_.Table.TopRow);
  RenderAll();
}

void TfrmViewCheckData::UpdateCaptions() {
  setWindowTitle(ToQ(check_.Caption()));
  // One caption for each of the six flag buttons, in FlagButtons order.
  const std::array<std::string, 6> captions = check_.ButtonCaptions();
  for (size_t i = 0; i < captions.size(); ++i) FlagButtons[i]->setText(ToQ(captions[i]));
  if (cmbToggleMode->currentIndex() != check_.ModeIndex) {
    // Blocked so that setting the index from the presenter does not call SetMode again through
    // cmbToggleModeChange.
    const QSignalBlocker quiet(cmbToggleMode);
    cmbToggleMode->setCurrentIndex(check_.ModeIndex);
  }
}

QColor TfrmViewCheckData::ToolBarColour() const {
  return pnlTools->palette().color(QPalette::Window);
}

void TfrmViewCheckData::FocusChanged(QWidget* now) {
  // now is null when the focus leaves the application; then neither the tool bar nor the pages
  // count as focused.
  const bool inTools = now && pnlTools->isAncestorOf(now);
  QPalette palette = pnlTools->palette();
  palette.setColor(QPalette::Window, inTools ? kToolBarFocusColour : kToolBarColour);
  pnlTools->setPalette(palette);
  pbxHeader->SetTableFocused(now == lbxProfile);
  // The page control shows that it has the focus by its tabs' bold font.
  const bool inPages = now && (now == pgcCharts || pgcCharts->isAncestorOf(now));
  QFont tabs = pgcCharts->tabBar()->font();
  // The tab bar's font is set only when the bold state really changes.
  if (tabs.bold() != inPages) {
    tabs.setBold(inPages);
    pgcCharts->tabBar()->setFont(tabs);
  }
}

// --- keys and mouse -------------------------------------------------------------------

bool TfrmViewCheckData::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbxProfile->viewport()) {
    if (event->type() == QEvent::Resize)
      check_.Table.VisibleRows =
          std::max(1, lbxProfile->viewport()->height() / TProfileRowDelegate::kRowHeight);
    // Ctrl with the left button leaves only the clicked row selected.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
        const int row = lbxProfile->indexAt(mouse->position().toPoint()).row();
        if (row >= 0) {
          lbxProfile->setFocus(Qt::MouseFocusReason);
          check_.TableCtrlClick(row);
          ShowSelection();
        }
        // Any Ctrl+left press or double click is swallowed, even below the last row, so the view's
        // own Ctrl toggling never runs; the presenter decides the selection and ShowSelection
        // copies it in.
        return true;
      }
    }
    return false;
  }
  // Beyond the viewport, only key presses matter here.
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only keys meant for this window, not for a question it asks.
  if (!widget || widget->window() != this || QApplication::activeModalWidget() != this)
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // true swallows the key before the focused control sees it.
  return HandleKey(key->key(), key->modifiers());
}

bool TfrmViewCheckData::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
  switch (key) {
    // Swallowing Esc keeps QDialog's own Esc handling from calling reject.
    case Qt::Key_Escape: return true;  // does nothing here
    case Qt::Key_F1:
      check_.KeyF1(shift, ctrl);
      // KeyF1 can change the mode and so the captions; UpdateCaptions puts both on screen.
      UpdateCaptions();
      cmbToggleMode->setFocus(Qt::ShortcutFocusReason);
      return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    // F2 to F7 give button indexes 0 to 5: F4 is 2, btnTdRej.
    case Qt::Key_F7: ClickFlagRej(key - Qt::Key_F2, modifiers); return true;
    case Qt::Key_F8: bbtnZoomClick(); return true;
    case Qt::Key_F9: bbtnUnzoomClick(); return true;
    case Qt::Key_F10: lbxProfile->setFocus(Qt::ShortcutFocusReason); return true;
    case Qt::Key_F11: ShowPage(tsTH); return true;
    case Qt::Key_F12: ShowPage(modifiers & Qt::AltModifier ? tsXY : tsDV); return true;
    case Qt::Key_K:
      // Plain K goes on to the focused control.
      if (!(modifiers & Qt::ControlModifier)) return false;
      btnQCClick();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter counts only in the findings list; elsewhere it is left for the dialog's buttons.
      if (QApplication::focusWidget() != lbxFindings) return false;
      lbxFindingsActivate(lbxFindings->currentRow());
      return true;
    default: return false;
  }
}

void TfrmViewCheckData::ShowPage(QWidget* page) {
  const int index = pgcCharts->indexOf(page);
  // A hidden tab, XY without a trajectory, is never brought up.
  if (!pgcCharts->isTabVisible(index)) return;
  pgcCharts->setCurrentIndex(index);
  // The page's chart takes the focus; an empty page takes it itself.
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(page)) {
      child->setFocus(Qt::ShortcutFocusReason);
      return;
    }
  }
  // With no focusable visible child, the page itself is made focusable so the focus still lands on
  // it.
  page->setFocusPolicy(Qt::StrongFocus);
  page->setFocus(Qt::ShortcutFocusReason);
}

// --- the operator's actions -------------------------------------------------------------

void TfrmViewCheckData::ClickFlagRej(int button, Qt::KeyboardModifiers modifiers) {
  // Guards the F2 to F7 path, which does not go through the disabled buttons.
  if (check_.ReadOnly) return;
  check_.ClickFlagRej(static_cast<TFlagButton>(button), modifiers & Qt::ShiftModifier,
                      modifiers & Qt::ControlModifier);
  // Repaints only the rows from the presenter's SelFirst to SelLast, where the flags may have
  // changed.
  model_->RowsChanged(check_.Selection.SelFirst, check_.Selection.SelLast);
  UpdateCaptions();
  ShowSelection();
}

void TfrmViewCheckData::lbxProfileSelectionChanged() {
  // Set while ShowSelection copies the presenter's selection in; the change came from the
  // presenter and must not go back to it.
  if (syncing_) return;
  std::vector<bool> rows(check_.Rows.size(), false);
  for (const QItemSelectionRange& range : lbxProfile->selectionModel()->selection())
    for (int i = range.top(); i <= range.bottom(); ++i) rows[i] = true;
  // currentIndex gives -1 when the view has no current row.
  check_.Table.FocusedRow = lbxProfile->currentIndex().row();
  check_.TableSelectionChanged(rows);
  RenderAll();
}

void TfrmViewCheckData::cmbToggleModeChange(int index) {
  check_.SetMode(index);
  UpdateCaptions();
}

void TfrmViewCheckData::btnResetClick() {
  check_.Reset();
  // A reset can touch every level's flags, so all rows repaint.
  model_->RowsChanged(0, model_->rowCount() - 1);
  ShowSelection();
}

void TfrmViewCheckData::btnQCClick() {
  check_.RunQualityCheck();
  lbxFindings->clear();
  for (const tQcFinding& f : check_.Quality.Findings)
    lbxFindings->addItem(
        QStringLiteral("%1  %2 гПа  ").arg(f.Level + 1).arg(f.Pressure, 0, 'f', 1) + ToQ(f.Text));
  if (check_.Quality.Findings.empty()) {
    auto* none = new QListWidgetItem(QStringLiteral("Подозрительных значений не найдено"));
    // Only enabled, not selectable, so the list shows that the checks found nothing.
    none->setFlags(Qt::ItemIsEnabled);
    lbxFindings->addItem(none);
  }
  if (lbxFindings->isHidden()) {
    lbxFindings->setHidden(false);
    QList<int> sizes = splLbxCharts->sizes();
    // Wide enough to read a finding: taken from the charts down to 150
    // pixels, then from the table down to 300.
    const int width = std::clamp(sizes[2] * 2 / 5, 220, 360);
    const int fromCharts = std::min(width, std::max(0, sizes[2] - 150));
    const int fromTable = std::min(width - fromCharts, std::max(0, sizes[0] - 300));
    sizes[0] -= fromTable;
    sizes[1] = fromCharts + fromTable;
    sizes[2] -= fromCharts;
    splLbxCharts->setSizes(sizes);
  }
  // Every row may gain or lose suspect frames, and the charts' frames change too.
  model_->RowsChanged(0, model_->rowCount() - 1);
  RenderAll();
  // The first finding becomes current, so Enter selects its level at once.
  if (!check_.Quality.Findings.empty()) lbxFindings->setCurrentRow(0);
  lbxFindings->setFocus(Qt::ShortcutFocusReason);
}

void TfrmViewCheckData::lbxFindingsActivate(int row) {
  const std::vector<tQcFinding>& findings = check_.Quality.Findings;
  // Covers -1, and row 0 when the list holds only the "none found" line.
  if (row < 0 || row >= static_cast<int>(findings.size())) return;
  // The presenter selects the finding's level; ShowSelection copies it into the table and charts.
  check_.SelectLevel(findings[static_cast<size_t>(row)].Level);
  ShowSelection();
}

void TfrmViewCheckData::cbxScaleRejClick(bool on) {
  // The presenter rescales with or without the rejected data; the charts then redraw at the new
  // ranges.
  check_.SetScaleWithoutRejected(on);
  RenderAll();
}

void TfrmViewCheckData::bbtnZoomClick() {
  check_.ZoomToSelection();
  RenderAll();
}

void TfrmViewCheckData::bbtnUnzoomClick() {
  check_.Unzoom();
  RenderAll();
}

void TfrmViewCheckData::btnSendClick() {
  // Closes only when the presenter agrees; otherwise the window stays open and the focus returns
  // to the table.
  if (check_.Confirm()) {
    accept();
    return;
  }
  lbxProfile->setFocus();
}

void TfrmViewCheckData::reject() {
  // When the presenter refuses, the window stays open and the focus returns to the table.
  if (check_.RequestClose()) {
    done(QDialog::Rejected);
    return;
  }
  lbxProfile->setFocus();
}

bool ShowCheckDataWindow(QWidget* owner, TUAMessage& message, bool readOnly, TPrompt& prompt) {
  // The presenter is built before the window and outlives it, as the window, the delegate and the
  // charts keep references to it.
  TCheckDataPresenter check(message, readOnly, prompt);
  if (!check.Open()) return false;
  TfrmViewCheckData window(owner, check);
  window.exec();
  // The dialog's own result is ignored; the presenter's Result is the answer.
  return check.Result();
}
