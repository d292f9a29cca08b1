#pragma once
// The main window of aerosend: the ascent, its details, the BBB choice, the
// eight product buttons and "Выход".  The window draws the state of the
// ascent-details presenter and hands every operator event to it (or to the
// send workflow and the exit checks), then draws the state again.
#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "bulletins/Products.h"
#include "shell/SendWorkflow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRect;
class TAscentDetails;
class TPrompt;
class TSendServices;
class TSpinField;
struct TControlState;
struct TMainWindowCore;

// The window class name the single-instance rule looks for.
inline constexpr const char* kMainWindowClassName = "PEX2BUFR#QLM";

// The window's font, in pixels.
inline constexpr int kWindowFontPixels = 11;

// The client area of the fixed frame.
inline constexpr int kMainWindowWidth = 552;
inline constexpr int kMainWindowHeight = 437;

class TmfUlmar : public QMainWindow {
  Q_OBJECT
 public:
  // The core (start-up result), the prompt and the services must outlive the
  // window.  Questions and messages go through prompt, the send workflow's
  // windows through services.
  TmfUlmar(TMainWindowCore& core, TPrompt& prompt, TSendServices& services,
           QWidget* parent = nullptr);
  ~TmfUlmar() override;

  // Shows the window centred on its screen; with -M it is minimised right
  // after it was first shown.
  void ShowFirst();
  // A second start asked for this window: restore it and bring it forward.
  void BringToFront();
  // Draws the presenter's state into the widgets.
  void Render();

  // The system menu's "About" entry (on Linux the window's context menu).
  QAction* actAbout;

  QLabel* lblAscent;
  QPushButton* btnAscent;
  QGroupBox* gbxInfo;
  QLabel* lblAscentNumber;
  TSpinField* speAscentNumber;
  QGroupBox* rdgRepeated;
  std::array<QRadioButton*, 2> rbtRepeated;
  QLabel* lblObserver;
  QComboBox* cmbObserver;
  QPushButton* btnDelObserver;
  QLabel* lblRaRa;
  QComboBox* cmbRaRa;
  QLabel* lblSondeId;
  QLineEdit* edtSondeId;
  QLabel* lblBalloon;
  QComboBox* cmbBalloon;
  QLabel* lblGas;
  QComboBox* cmbGas;
  QLabel* lblNozzleLift;
  TSpinField* speNozzleLift;
  QLabel* lblTrainLen;
  TSpinField* speTrainLen;
  QLabel* lblTerminationReason;
  QComboBox* cmbTerminationReason;
  QLabel* lbl61616;
  QGroupBox* gbxBBB;
  QCheckBox* cbxBBB;
  QRadioButton* rbtCCx;
  QRadioButton* rbtRRx;
  QComboBox* cmbBBBChar;
  QLabel* lblBBB;
  std::array<QPushButton*, 8> Buttons;  // btnTTAA ... btnBUFRCD, by tag - 1
  QPushButton* btnClose2;

  // The detail control of a tag (1 ... 10).
  QWidget* DetailControl(int tag) const;

 protected:
  // Shows the open dialog modally; the chosen file, or empty when none.
  virtual QString ExecOpenDialog(QFileDialog& dialog);
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct tBinding {
    QWidget* Widget;
    const TControlState* State;
    int PixelSize;
  };
  void CreateControls();
  void ConnectControls();
  // A control drawn from the presenter's state, with its hint.
  template <class W>
  W* Place(QWidget* parent, const QRect& geometry, const TControlState& state,
           int pixelSize = kWindowFontPixels);
  void RenderDetail(int tag);
  void RenderBBB();
  // Runs one operator event through the presenter and draws the result;
  // events that come while another one runs (from the event loop of a
  // question it shows) are dropped.
  template <class F>
  void Handle(F&& action);
  void btnAscentClick();
  void btnSendClick(TProduct product);
  void BBBClick();
  void ShowAbout();
  int DetailTag(QObject* widget) const;

  TMainWindowCore& core_;
  TAscentDetails& details_;
  TPrompt& prompt_;
  TSendWorkflow workflow_;
  std::vector<tBinding> bindings_;
  std::vector<std::pair<QLabel*, QWidget*>> labels_;  // label clicks focus their control
  QButtonGroup* repeatedGroup_;
  bool busy_ = false;
  bool minimiseOnExpose_ = false;    // -M: minimise once the window is on the screen
  bool raiseModalOnExpose_ = false;  // raise the open question once the window is back
};
