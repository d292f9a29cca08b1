#pragma once
// The data check window: the operator looks at every level of the profile in
// a table and on charts and marks doubtful data as rejected before a BUFR
// message is made.  The state and the rules live in TCheckDataPresenter; the
// window draws that state and hands it the operator's keys and clicks.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;
class TCheckDataPresenter;
class TDVChart;
class TProfileHeaderStrip;
class TProfileListModel;
class TProfileRowDelegate;
class TPrompt;
class TTHChart;
class TUAMessage;
class TXYChart;

class TfrmViewCheckData : public QDialog {
  Q_OBJECT
 public:
  // The check must have been opened (TCheckDataPresenter::Open).  The window
  // is modal over owner and sized to 7/8 of the screen.
  TfrmViewCheckData(QWidget* owner, TCheckDataPresenter& check);
  ~TfrmViewCheckData() override;

  TCheckDataPresenter& Check() { return check_; }

  // The charts re-render here: called after every change of the check's
  // state (flags, selection, extents, zoom).
  void RenderAll();
  // The table's selected rows and top row as the check holds them (after a
  // change that did not come from the table), then RenderAll.
  void ShowSelection();

  // Tool bar.
  QFrame* pnlTools;
  QLabel* Label1;
  QComboBox* cmbToggleMode;
  std::array<QPushButton*, 6> FlagButtons{};  // btnLevRej .. btnXYRej, F2 .. F7
  QPushButton* btnLevRej;
  QPushButton* btnTRej;
  QPushButton* btnTdRej;
  QPushButton* btnHRej;
  QPushButton* btnWRej;
  QPushButton* btnXYRej;
  QPushButton* btnReset;
  QToolButton* btnQC;  // the quality checks (Ctrl+K)
  QCheckBox* cbxScaleRej;
  QToolButton* bbtnZoom;
  QToolButton* bbtnUnzoom;
  QPushButton* btnSend;
  QPushButton* btnCancel;
  // Table and charts.
  QSplitter* splLbxCharts;
  QWidget* pnlTable;
  TProfileHeaderStrip* pbxHeader;
  QListView* lbxProfile;
  QListWidget* lbxFindings;  // the findings of the quality checks, hidden until they run
  QTabWidget* pgcCharts;
  QWidget* tsTH;
  QWidget* tsDV;
  QWidget* tsXY;
  TTHChart* ChrtTemp;
  TDVChart* ChrtWind;
  TXYChart* ChrtXY;

  TProfileListModel* ProfileModel() const { return model_; }
  // Column boundaries of the table in pixels (strike-through lines).
  const std::array<int, 11>& ColumnX() const { return columnX_; }
  // The tool bar's colour now: white, light grey while the focus is inside.
  QColor ToolBarColour() const;

 public slots:
  // "Отмена" and the close box: the closing question when edited.  Esc does
  // nothing in this window.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildToolBar();
  void BuildTable();
  void BuildCharts();
  void SetTableMetrics();
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
  void ClickFlagRej(int button, Qt::KeyboardModifiers modifiers);
  void ShowPage(QWidget* page);
  void UpdateCaptions();
  void FocusChanged(QWidget* now);
  void lbxProfileSelectionChanged();
  void cmbToggleModeChange(int index);
  void btnResetClick();
  void btnQCClick();
  // Enter or a double click on finding `row`: its level selected.
  void lbxFindingsActivate(int row);
  void cbxScaleRejClick(bool on);
  void bbtnZoomClick();
  void bbtnUnzoomClick();
  void btnSendClick();

  TCheckDataPresenter& check_;
  TProfileListModel* model_;
  TProfileRowDelegate* delegate_;
  std::array<int, 11> columnX_{};
  int tableWidth_ = 336;
  bool widened_ = false;
  bool syncing_ = false;  // the table's selection is being set from the check
  QMetaObject::Connection focusWatch_;
};

// The check window of the send workflow: runs the opening sequence, shows the
// window modally over owner and answers true only when it ended with "ОК"
// (flags applied to the message and saved).  When the operator abandons at
// the opening question no window is shown and the answer is false.
bool ShowCheckDataWindow(QWidget* owner, TUAMessage& message, bool readOnly, TPrompt& prompt);
