#pragma once
// The data check (TfrmViewCheckData) as plain state and operations: the
// opening sequence, the table, the flag operations, the selection shared by
// table and charts, the extents, and the two ways the check ends.  The
// window draws this state and forwards the operator's actions; aerosend-cli
// and the tests drive it directly.
#include <array>
#include <string>
#include <vector>

#include "checkdata/BandDrag.h"
#include "checkdata/ChartSeries.h"
#include "checkdata/Extents.h"
#include "checkdata/FlagOperations.h"
#include "checkdata/QualityFindings.h"
#include "checkdata/Selection.h"
#include "checkdata/Zoom.h"
#include "checkdata/ZoomHistory.h"
#include "model/UAMessage.h"

class TPrompt;

// The three charts, numbered as the window numbers them (1 TH, 2 DV, 3 XY).
enum class TCheckChart { TH = 1, DV = 2, XY = 3 };

// The six flag buttons (F2 .. F7) in order.
enum class TFlagButton { Level, Temp, DewPoint, Height, Wind, Position };
uint8_t FlagButtonMask(TFlagButton button);

class TCheckDataPresenter {
 public:
  TCheckDataPresenter(TUAMessage& message, bool readOnly, TPrompt& prompt);

  // The opening sequence: the saved-results question and loading, then the
  // window state, table, charts and the selection of level 0.  False when
  // the operator abandoned the check; "Отправка BUFR отменена" has then been
  // shown and the window must not open.
  bool Open();

  // --- the operator's actions ---------------------------------------------
  // Chooses the mode box entry (kModeReject, kModeAccept, kModeToggle).
  void SetMode(int index);
  // F1: with Shift and/or Ctrl it also sets the mode.
  void KeyF1(bool shift, bool ctrl);
  // A flag button or F2 .. F7 (ClickFlagRej).
  void ClickFlagRej(TFlagButton button, bool shift, bool ctrl);
  // "Сброс": the flags as they were at opening.
  void Reset();
  // The table's selected rows after a click or a key.
  void TableSelectionChanged(const std::vector<bool>& rowSelected);
  // Ctrl with the left button: only the clicked row stays selected.
  void TableCtrlClick(int row);
  // The check box "?".
  void SetScaleWithoutRejected(bool on);
  // F8 and F9.
  void ZoomToSelection();
  void Unzoom();
  // A band edge was dragged (or a band move ended) on TH or DV.
  void BandChanged(double start, double end);
  // A click on a (not missing) chart point of a level.
  void ChartPointClicked(TCheckChart chart, int level, bool shiftOrRight);
  // Mouse button down on a chart: its current axes become its last view.
  void ChartMouseDown(TCheckChart chart);
  // A rubber-band zoom on TH or DV with the axes the chart reached; false
  // when it was too deep (the window beeps; the chart is back at its last
  // view).  An accepted zoom goes into the chart's zoom history.
  bool ZoomTH(const tTHView& zoomed, bool alt, bool shift);
  bool ZoomDV(const tDVView& zoomed, bool alt, bool shift);
  // A zoom of the track chart; false when refused (back to its last view).
  bool ZoomXY(const tXYView& zoomed);
  // Dragging the rubber band backwards: the chart's full view, and its zoom
  // history starts again; with Shift, the view before its last zoom.
  void UndoZoom(TCheckChart chart, bool shift);
  // Dragging with the right button: each axis takes its new range only while
  // that stays inside the axis's full extent.
  void ScrollTH(const tTHView& wanted);
  void ScrollDV(const tDVView& wanted);
  void ScrollXY(const tXYView& wanted);
  // A chart could not take the axes it was given: the operator is told, the
  // chart keeps what it reached.
  void AxisError();

  // Dragging a colour band on TH or DV (a plain left press at height y on
  // that chart's pressure axis).  Start: false when the press is on neither
  // the band nor its edges.  Drag: both bands follow.  End (the button was
  // released or the mouse left the chart): the selection follows the band.
  // Cancel: the press was a click, nothing was dragged.
  bool StartBandDrag(const tPressurePixels& axis, double y);
  void DragBand(const tPressurePixels& axis, double y);
  void EndBandDrag();
  void CancelBandDrag() { BandDrag.Stop(); }

  // "ОК": asks for confirmation; true when the check ended with OK (flags
  // applied to the message and saved).  False: the window stays open.
  bool Confirm();
  // "Отмена" or the close box: true when the window closes.  The send
  // workflow is told false in every case.
  bool RequestClose();
  // What ShowCheckData answers: true only after "ОК".
  bool Result() const { return result_; }
  bool Closed() const { return closed_; }

  // The quality checks over the working flags: the findings, the table's
  // frames and the chart marks.  Flags nothing.
  void RunQualityCheck();
  // That level alone selected, in the table and on the charts, and in view.
  void SelectLevel(int level);

  // --- state the window shows -----------------------------------------------
  TUAMessage& Message;
  const bool ReadOnly;
  tFlagRejArr LevelFlags;
  bool Edited = false;
  bool ScaleWithoutRejected = false;
  bool ZoomedToSelection = false;
  bool HasTrajectory = false;
  tLevelSelection Selection;
  uint16_t CleanLevelCount = 0;
  // Points drawn 3 x 3 pixels instead of 2 x 2 (some sounding systems).
  bool LargePoints = false;
  int ModeIndex = kModeToggle;

  std::string Caption() const { return caption_; }
  // The six button captions for the current mode.
  std::array<std::string, 6> ButtonCaptions() const;
  // One table line per level.
  std::vector<std::string> Rows;
  tTableState Table;
  tCheckCharts Charts;
  tExtents FullExtents;
  tLastViews LastView;
  // The axes each chart shows now.
  tLastViews Axes;
  tBandPair Bands;
  TBandDrag BandDrag;
  // F8 and F9 start the histories again.
  tZoomHistory ZoomHistory;
  tPressureLabels PressureLabels(TCheckChart chart) const;
  tQualityFindings Quality;

 private:
  void LoadSavedResults();
  void StartState();
  void RebuildRows(int first, int last);
  void SelectLevelZeroNow();
  void RecolourTrackIfAny();
  void RecomputeFull();
  void ApplyExtents(bool lastView);
  void RescaleAfterChange();
  tExtents ComputeSelectionExtents() const;
  void ApplyAndSave();

  TPrompt& prompt_;
  std::string caption_;
  bool result_ = false;
  bool closed_ = false;
};

// The check without a window (aerosend-cli): the opening sequence and "ОК"
// with its question.  The answer ShowCheckData would give.
bool RunCheckDataHeadless(TUAMessage& message, bool readOnly, TPrompt& prompt);
