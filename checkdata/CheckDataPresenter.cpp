/*
 * Holds the whole state of the data-check window apart from drawing: the working reject flags, the
 * table rows, the chart series, the level selection with its pressure band, and each chart's axes
 * with their zoom history. Open must run first. It may load flags saved earlier, and then
 * StartState fills every derived piece from the message. Flag buttons change only LevelFlags and
 * recolour the rows and points they touch. The message's levels receive the flags only through
 * ApplyAndSave, reached from Confirm or from the save answer of RequestClose, which also set the
 * result and the closed state.
 */
#include "checkdata/CheckDataPresenter.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "checkdata/LevelLine.h"
#include "checkdata/RejectFlagsFile.h"

namespace {

constexpr int kQuestionIcon = mcConfirmation;

// A saved result file counts only when it holds at least one byte.
bool HasSavedResults(const std::string& path) { return FileSizeOf(path) > 0; }

// The sounding software processed the ascent again after the check was saved.
std::string AscentChangedText(int unplaced) {
  return txt("Выпуск изменился после сохранения результатов правки.\rНе удалось перенести "
             "отметок: ") +
         std::to_string(unplaced);
}

// The rest of each flag button's caption after its mode character.
const std::array<const char*, 6> kButtonCaptionTails = {"Урвн(F&2)", "T(F&3)", "dT(F&4)",
                                                        "H(F&5)",    "W(F&6)", "XY(F&7)"};

}  // namespace

// The Level button takes every bit at once; each other button takes one item's bit.
uint8_t FlagButtonMask(TFlagButton button) {
  switch (button) {
    case TFlagButton::Level: return rfAll;
    case TFlagButton::Temp: return rfTemp;
    case TFlagButton::DewPoint: return rfHumidity;
    case TFlagButton::Height: return rfHeight;
    case TFlagButton::Wind: return rfWind;
    case TFlagButton::Position: return rfPosition;
  }
  return 0;
}

TCheckDataPresenter::TCheckDataPresenter(TUAMessage& message, bool readOnly, TPrompt& prompt)
    : Message(message), ReadOnly(readOnly), prompt_(prompt) {}

// --- opening -------------------------------------------------------------------

bool TCheckDataPresenter::Open() {
  // Saved results sit beside the source file: .rjI for the part up to 100 hPa and .rjII for the
  // whole ascent, as the question's wording shows.
  const std::string f1 = ChangeFileExt(Message.Ascent.SourceFile, ".rjI");
  const std::string f2 = ChangeFileExt(Message.Ascent.SourceFile, ".rjII");
  const bool has1 = HasSavedResults(f1), has2 = HasSavedResults(f2);
  if (has1 || has2) {
    const std::string tail = "\r" + Message.Ascent.SourceName + "\r" + txt("Загрузить?");
    std::vector<std::string> texts{txt("Запрос")};
    // What each answer (1-based) does: a file to load, "" to ignore, and
    // the last button abandons.
    std::vector<std::string> load;
    // Example: with both files, answer 1 loads .rjII, 2 loads .rjI and 3 ignores them. Answer 4,
    // one past load's size, abandons.
    if (has2 && !has1) {
      texts.push_back(txt("Обнаружены результаты правки данных всего выпуска") + tail);
      texts.push_back(txt("Загрузить результаты правки"));
      texts.push_back(txt("Игнорировать сохраненные правки"));
      texts.push_back(txt("Отказаться от правки и отменить отправку BUFRы"));
      load = {f2, ""};
    } else if (has1 && has2) {
      texts.push_back(
          txt("Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска") + tail);
      texts.push_back(txt("Загрузить результаты правки всего выпуска"));
      texts.push_back(txt("Загрузить результаты правки до 100 гПа"));
      texts.push_back(txt("Игнорировать сохраненные правки"));
      texts.push_back(txt("Отказаться от правки и отменить отправку BUFR"));
      load = {f2, f1, ""};
    } else {
      texts.push_back(txt("Обнаружены результаты правки данных выпуска до 100 гПа") + tail);
      texts.push_back(txt("Загрузить результаты правки"));
      texts.push_back(txt("Игнорировать сохраненные правки"));
      texts.push_back(txt("Отказаться от правки и отменить отправку BUFR"));
      load = {f1, ""};
    }
    const int answer = prompt_.MCMessageBox(texts, kQuestionIcon, 1, 3);
    // Abandoning returns before StartState, so none of the window state is built.
    if (answer == static_cast<int>(load.size()) + 1) {
      prompt_.ShowMessage(txt("Отправка BUFR отменена"));
      return false;
    }
    // The ignore answer, and any answer outside the list, loads nothing.
    if (answer >= 1 && answer <= static_cast<int>(load.size()) && !load[answer - 1].empty()) {
      const std::string& file = load[answer - 1];
      const std::string failure =
          file == f2 ? txt("Ошибка загрузки файла rjII") : txt("Ошибка загрузки файла rjI");
      try {
        const tRejectFlagsLoad outcome = LoadRejectFlags(Message, file);
        // Flags that could not be carried over to the reprocessed ascent are counted in the
        // message.
        if (outcome.AscentChanged) prompt_.ShowMessage(AscentChangedText(outcome.Unplaced));
      } catch (const EAeroError& e) {
        // The reason first (a locked file, no access), then what failed;
        // the check goes on with the flags as they were.
        prompt_.ShowMessage(e.what());
        prompt_.ShowMessage(failure);
      }
    }
  }
  LargePoints = Message.Station.SystemCode == 0 || Message.Station.SystemCode == 2 ||
                Message.Station.SystemCode == 4 || Message.Station.SystemCode == 6 ||
                Message.Station.SystemCode == 7;
  StartState();
  return true;
}

// Everything derived is rebuilt here from the message, and the order matters. Flags come before
// rows and charts, and the full extents before ApplyExtents reads them. The level-zero selection
// comes last, since it recolours the track using the charts and the extents.
void TCheckDataPresenter::StartState() {
  caption_ = txt("Проверка данных:") + NameWithoutExt(Message.Ascent.SourceFile);
  Edited = false;
  ModeIndex = kModeToggle;
  ScaleWithoutRejected = false;
  ZoomedToSelection = false;
  const int n = Message.Profile.LevelCount;
  // The working copy starts as the flags stored in the levels; the message keeps its own until
  // ApplyAndSave.
  LevelFlags.resize(n);
  for (int i = 0; i < n; ++i) LevelFlags[i] = Message.Profile.Levels[i].RejFlags;
  CleanLevelCount = CountCleanLevels(LevelFlags);
  Rows.assign(n, std::string());
  // With no levels, last is -1 and no row is built.
  RebuildRows(0, n - 1);
  Table.RowSelected.assign(n, false);
  Charts = FillCharts(Message, LevelFlags);
  HasTrajectory = Charts.HasTrajectory;
  RecomputeFull();
  ApplyExtents(false);
  SelectLevelZeroNow();
}

// Clamped to the existing rows, so callers may pass a negative first or a last beyond the end.
void TCheckDataPresenter::RebuildRows(int first, int last) {
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(Rows.size()); ++i)
    Rows[i] = FormatLevelLine(Message.Profile.Levels[i], LevelFlags[i]);
}

void TCheckDataPresenter::SelectLevelZeroNow() {
  Selection = SelectLevelZero(Message, Table, Bands);
  RecolourTrackIfAny();
}

// Skipped without a track, or when its longitude or latitude extent is empty.
void TCheckDataPresenter::RecolourTrackIfAny() {
  if (HasTrajectory && !FullExtents.Lon.Empty() && !FullExtents.Lat.Empty())
    RecolourTrack(Charts, LevelFlags, Selection.SelFirst, Selection.SelLast);
}

// --- captions --------------------------------------------------------------------

std::array<std::string, 6> TCheckDataPresenter::ButtonCaptions() const {
  // Example: in reject mode the temperature caption is "-" followed by "T(F&3)". Any mode other
  // than reject or accept shows ±.
  const std::string mode = ModeIndex == kModeReject   ? std::string("-")
                           : ModeIndex == kModeAccept ? std::string("+")
                                                      : txt("±");
  std::array<std::string, 6> captions;
  for (size_t i = 0; i < captions.size(); ++i) captions[i] = mode + txt(kButtonCaptionTails[i]);
  return captions;
}

void TCheckDataPresenter::SetMode(int index) {
  // Indices outside the reject..toggle range are ignored.
  if (index >= kModeReject && index <= kModeToggle) ModeIndex = index;
}

void TCheckDataPresenter::KeyF1(bool shift, bool ctrl) {
  const int index = ModeBoxIndexForF1(shift, ctrl);
  // A negative index from the shift and ctrl combination leaves the mode as it is.
  if (index >= 0) SetMode(index);
}

// --- flags -----------------------------------------------------------------------

void TCheckDataPresenter::ClickFlagRej(TFlagButton button, bool shift, bool ctrl) {
  // A read-only check ignores the buttons entirely, so nothing is marked edited.
  if (ReadOnly) return;
  // Shift and ctrl can override the mode box for this click only.
  const TFlagMode mode = FlagModeFor(shift, ctrl, ModeIndex);
  Edited = true;
  // The star is added once, however many edits follow.
  if (caption_.find('*') == std::string::npos) caption_ += '*';
  const int first = Selection.SelFirst, last = Selection.SelLast;
  ApplyFlagOperation(Message, LevelFlags, first, last, mode, FlagButtonMask(button),
                     CleanLevelCount, prompt_);
  // The table scrolls so the first changed level is at the top; with no selection it stays where
  // it is.
  if (first >= 0) Table.TopRow = first;
  // Only the selected levels change: their points and rows, nothing else.
  RecolourLevels(Charts, LevelFlags, first, last, first, last);
  RebuildRows(first, last);
  Table.SelectRows(first, last);
  // Only while rejected values are left out of the scale can a flag change move the extents.
  if (ScaleWithoutRejected) RescaleAfterChange();
}

void TCheckDataPresenter::Reset() {
  const int n = Message.Profile.LevelCount;
  // Goes back to the flags stored in the message's levels; the edited mark and the caption stay as
  // they were.
  for (int i = 0; i < n; ++i) LevelFlags[i] = Message.Profile.Levels[i].RejFlags;
  CleanLevelCount = CountCleanLevels(LevelFlags);
  RebuildRows(0, n - 1);
  // Passing -1 as the selection colours the track unselected until SelectLevelZeroNow recolours it
  // with the new selection.
  RecolourLevels(Charts, LevelFlags, 0, n - 1, -1, -1);
  SelectLevelZeroNow();
}

// --- selection -------------------------------------------------------------------

void TCheckDataPresenter::TableSelectionChanged(const std::vector<bool>& rowSelected) {
  Table.RowSelected = rowSelected;
  // Padded with false or cut, so it holds exactly one entry per level.
  Table.RowSelected.resize(Message.Profile.LevelCount, false);
  Selection = SelectionFromTable(Message, Table.RowSelected);
  // An empty selection leaves the bands where they were.
  if (!Selection.Empty()) Bands = {Selection.SelStartPressure, Selection.SelEndPressure};
  RecolourTrackIfAny();
}

void TCheckDataPresenter::TableCtrlClick(int row) {
  std::vector<bool> rows(Message.Profile.LevelCount, false);
  // An out-of-range row yields an empty selection, though the focused row still takes that value.
  if (row >= 0 && row < static_cast<int>(rows.size())) rows[row] = true;
  Table.FocusedRow = row;
  TableSelectionChanged(rows);
}

void TCheckDataPresenter::BandChanged(double start, double end) {
  // Any drag ends here, so later mouse moves cannot shift a band set from outside.
  BandDrag.Stop();
  Selection = SyncSelectionFromBands(Message, start, end, Selection, Table, Bands);
  RecolourTrackIfAny();
}

void TCheckDataPresenter::RunQualityCheck() {
  // Runs on the working flags, so the check sees edits not yet applied to the message.
  Quality.Run(Message, LevelFlags);
  MarkSuspectPoints(Charts, Quality.Suspect);
}

void TCheckDataPresenter::SelectLevel(int level) {
  // Out-of-range levels are ignored without touching the selection.
  if (level < 0 || level >= Message.Profile.LevelCount) return;
  std::vector<bool> rows(Message.Profile.LevelCount, false);
  rows[level] = true;
  const tLevelSelection previous = Selection;
  Table.ClearSelection();
  Table.FocusedRow = level;
  TableSelectionChanged(rows);
  KeepSelectionInView(Selection, previous, Message.Profile.LevelCount, Table);
}

void TCheckDataPresenter::ChartPointClicked(TCheckChart chart, int level, bool shiftOrRight) {
  if (level < 0 || level >= Message.Profile.LevelCount) return;
  Table.ClearSelection();
  if (chart == TCheckChart::XY) {
    // The pair may come in either order; every level between them, both ends included, is
    // selected.
    const auto [a, b] = RowsAfterTrackClick(Selection, level, shiftOrRight);
    std::vector<bool> rows(Message.Profile.LevelCount, false);
    for (int i = std::min(a, b); i <= std::max(a, b); ++i) rows[i] = true;
    const tLevelSelection previous = Selection;
    TableSelectionChanged(rows);
    // The track has no band: the table scrolls to the picked levels here,
    // as a band does on the other charts.
    KeepSelectionInView(Selection, previous, Message.Profile.LevelCount, Table);
    return;
  }
  const double p = Message.Profile.Levels[level].Pressure;
  // A level without pressure has no place on the pressure charts, so the click does nothing.
  if (IsMissing(p)) return;
  // The click moves the band, and the selection then follows from the band through BandChanged.
  const tBandPair band = BandAfterPointClick(Bands, p, shiftOrRight);
  BandChanged(band.Start, band.End);
}

// --- extents and zoom ----------------------------------------------------------

void TCheckDataPresenter::RecomputeFull() {
  // Resetting LastView to the full views drops any zoom kept there. RescaleAfterChange rebuilds it
  // when the charts are zoomed to the selection.
  tExtentsRequest q;
  q.ScaleWithoutRejected = ScaleWithoutRejected;
  q.HasTrajectory = HasTrajectory;
  FullExtents = ComputeExtents(Message, LevelFlags, q);
  LastView = ViewsFrom(FullExtents);
}

tExtents TCheckDataPresenter::ComputeSelectionExtents() const {
  tExtentsRequest q;
  q.SelectionOnly = true;
  q.SelFirst = Selection.SelFirst;
  q.SelLast = Selection.SelLast;
  q.ScaleWithoutRejected = ScaleWithoutRejected;
  q.HasTrajectory = HasTrajectory;
  // A pointer to the current full extents goes along, so RecomputeFull must have run first.
  q.Full = &FullExtents;
  return ComputeExtents(Message, LevelFlags, q);
}

void TCheckDataPresenter::ApplyExtents(bool lastView) {
  const tLastViews full = ViewsFrom(FullExtents);
  Axes.TH = lastView ? LastView.TH : full.TH;
  Axes.DV = lastView ? LastView.DV : full.DV;
  // Without a trajectory the track axes are left untouched.
  if (HasTrajectory) Axes.XY = lastView ? LastView.XY : full.XY;
}

void TCheckDataPresenter::RescaleAfterChange() {
  RecomputeFull();
  // A zoom to the selection survives a rescale only while a selection exists; otherwise the charts
  // return to the full view.
  if (ZoomedToSelection && !Selection.Empty()) {
    LastView = ViewsFrom(ComputeSelectionExtents());
    ApplyExtents(true);
  } else {
    ApplyExtents(false);
  }
}

void TCheckDataPresenter::SetScaleWithoutRejected(bool on) {
  ScaleWithoutRejected = on;
  RescaleAfterChange();
}

void TCheckDataPresenter::ZoomToSelection() {
  // Cleared first, so an empty selection or a dropped zoom leaves the flag off and the axes
  // unchanged.
  ZoomedToSelection = false;
  if (Selection.Empty()) return;
  const tExtents e = ComputeSelectionExtents();
  LastView = ViewsFrom(e);
  // A maximum pressure of 0 or less means the selection gave no usable pressure range, and the
  // zoom is dropped.
  if (LastView.TH.Pressure.Max > 0) {
    ApplyExtents(true);
    // A zoom to the selection starts fresh histories on every chart.
    ZoomHistory.Clear();
    ZoomedToSelection = true;
  }
}

void TCheckDataPresenter::Unzoom() {
  ApplyExtents(false);
  ZoomHistory.Clear();
  ZoomedToSelection = false;
}

void TCheckDataPresenter::ChartMouseDown(TCheckChart chart) {
  switch (chart) {
    // The view at the press is kept so that a refused zoom on that chart can restore it.
    case TCheckChart::TH: LastView.TH = Axes.TH; break;
    case TCheckChart::DV: LastView.DV = Axes.DV; break;
    case TCheckChart::XY: LastView.XY = Axes.XY; break;
  }
}

namespace {

// A zoom the check accepts goes on: the view before it into the chart's
// history.  One it refuses puts back the view the chart had at the press.
template <class TView>
bool ApplyZoom(TView& axes, const TView& last, TViewHistory<TView>& history,
               const std::optional<TView>& zoomed) {
  if (!zoomed) {
    axes = last;
    return false;
  }
  // The view being replaced is pushed, so a shift undo can return to it.
  history.Push(axes);
  axes = *zoomed;
  return true;
}

// The rubber band's view on a pressure chart, through the chart's rule for
// its horizontal axes; none when its pressure range is too narrow.
template <class TView, class TZoom>
std::optional<TView> PressureZoom(TZoom zoom, const tCheckCharts& charts, const TView& zoomed,
                                  const tExtents& full, THorizontalZoom mode,
                                  bool withoutRejected) {
  const std::optional<tRange> pressure = ZoomPressureRange(zoomed.Pressure, full.Pressure);
  // Too narrow a pressure range refuses the whole zoom, whatever the horizontal axes would be.
  if (!pressure) return std::nullopt;
  return zoom(charts, *pressure, zoomed, full, mode, withoutRejected);
}

}  // namespace

bool TCheckDataPresenter::ZoomTH(const tTHView& zoomed, bool alt, bool shift) {
  // The leading :: picks the free zoom function rather than this member of the same name. Alt and
  // shift choose the horizontal rule.
  return ApplyZoom(Axes.TH, LastView.TH, ZoomHistory.TH,
                   PressureZoom(::ZoomTH, Charts, zoomed, FullExtents,
                                HorizontalZoomFor(alt, shift), ScaleWithoutRejected));
}

bool TCheckDataPresenter::ZoomDV(const tDVView& zoomed, bool alt, bool shift) {
  return ApplyZoom(Axes.DV, LastView.DV, ZoomHistory.DV,
                   PressureZoom(::ZoomDV, Charts, zoomed, FullExtents,
                                HorizontalZoomFor(alt, shift), ScaleWithoutRejected));
}

bool TCheckDataPresenter::ZoomXY(const tXYView& zoomed) {
  // The track has no pressure axis, so its rubber band is either taken as it is or refused.
  return ApplyZoom(Axes.XY, LastView.XY, ZoomHistory.XY,
                   TrackZoomAcceptable(zoomed) ? std::optional(zoomed) : std::nullopt);
}

void TCheckDataPresenter::UndoZoom(TCheckChart chart, bool shift) {
  // Any undo ends a zoom to the selection, so a later rescale returns to the full extents.
  ZoomedToSelection = false;
  const tLastViews full = ViewsFrom(FullExtents);
  // Shift steps back one zoom (to the full view when there is none);
  // otherwise the full view, from which a new history begins.
  auto undo = [shift](auto& axes, auto& history, const auto& fullView) {
    if (!shift) history.Clear();
    // When the history gives no view, that chart's full view is used.
    axes = history.StepBack().value_or(fullView);
  };
  switch (chart) {
    case TCheckChart::TH: undo(Axes.TH, ZoomHistory.TH, full.TH); break;
    case TCheckChart::DV: undo(Axes.DV, ZoomHistory.DV, full.DV); break;
    case TCheckChart::XY: undo(Axes.XY, ZoomHistory.XY, full.XY); break;
  }
}

namespace {

void ScrollAxis(tRange& axis, const tRange& wanted, const tRange& full) {
  // Each axis is checked alone, so a scroll may move one axis of a chart and not another.
  if (ScrollAllowed(wanted, full)) axis = wanted;
}

}  // namespace

void TCheckDataPresenter::ScrollTH(const tTHView& wanted) {
  ScrollAxis(Axes.TH.Pressure, wanted.Pressure, FullExtents.Pressure);
  ScrollAxis(Axes.TH.Temp, wanted.Temp, FullExtents.Temp);
  ScrollAxis(Axes.TH.HeightDev, wanted.HeightDev, FullExtents.HeightDev);
}

void TCheckDataPresenter::ScrollDV(const tDVView& wanted) {
  ScrollAxis(Axes.DV.Pressure, wanted.Pressure, FullExtents.Pressure);
  ScrollAxis(Axes.DV.WindDir, wanted.WindDir, FullExtents.WindDir);
  ScrollAxis(Axes.DV.WindSpeed, wanted.WindSpeed, FullExtents.WindSpeed);
}

void TCheckDataPresenter::ScrollXY(const tXYView& wanted) {
  ScrollAxis(Axes.XY.Lon, wanted.Lon, FullExtents.Lon);
  ScrollAxis(Axes.XY.Lat, wanted.Lat, FullExtents.Lat);
}

void TCheckDataPresenter::AxisError() {
  // Only a warning; no axis is changed here.
  prompt_.ShowMessage(txt("Осторожно, слишком крупный масштаб!"));
}

// --- band drags ------------------------------------------------------------------

bool TCheckDataPresenter::StartBandDrag(const tPressurePixels& axis, double y) {
  // A press that grabs nothing leaves the drag inactive and returns false.
  const TBandGrip grip = BandGripAt(Bands, axis, y);
  BandDrag.Start(grip, y);
  return BandDrag.Active();
}

void TCheckDataPresenter::DragBand(const tPressurePixels& axis, double y) {
  // Only the bands move while dragging; the table and the selection follow when the drag ends.
  if (BandDrag.Active()) Bands = BandDrag.MoveTo(Bands, y, axis, FullExtents.Pressure);
}

void TCheckDataPresenter::EndBandDrag() {
  // BandChanged also stops the drag and syncs the selection to where the band was left.
  if (BandDrag.Active()) BandChanged(Bands.Start, Bands.End);
}

tPressureLabels TCheckDataPresenter::PressureLabels(TCheckChart chart) const {
  // Every chart other than DV, the track included, gets the TH pressure range.
  const tRange& p = chart == TCheckChart::DV ? Axes.DV.Pressure : Axes.TH.Pressure;
  return ChoosePressureLabels(p.Min, p.Max);
}

// --- ending --------------------------------------------------------------------

void TCheckDataPresenter::ApplyAndSave() {
  // The working flags go into the message first, and saving runs only when they match its levels.
  if (!ApplyRejectFlags(Message, &LevelFlags, nullptr))
    throw EAeroError(txt("Признаки брака не соответствуют уровням выпуска"));
  SaveRejectFlags(Message);
}

bool TCheckDataPresenter::Confirm() {
  std::vector<std::string> texts{txt("Запрос")};
  // The wording depends on Edited; either way answer 1 sends and answer 2 returns to editing.
  if (Edited) {
    texts.push_back(txt("Данные подвергались правке!") + "\r" + Message.Ascent.SourceName + "\r" +
                    txt("Подтвердите продолжение"));
    texts.push_back(txt("Отправить с изменениями"));
    texts.push_back(txt("Отмена"));
  } else {
    texts.push_back(txt("Правка не производилась!") + "\r" + Message.Ascent.SourceName + "\r" +
                    txt("Подтвердите продолжение "));
    texts.push_back(txt("Правка не потребовалась - отправить"));
    texts.push_back(txt("Вернуться к правке"));
  }
  enum : int { kBackToEditing = 2 };  // the close box too
  // Any answer other than 2 goes on to apply and save.
  if (prompt_.MCMessageBox(texts, kQuestionIcon, 2, 2) == kBackToEditing) return false;
  // A file error here ends the click: the window stays open and the
  // operator can try again; nothing is reported as sent.
  try {
    ApplyAndSave();
  } catch (const EAeroError& e) {
    prompt_.ShowMessage(e.what());
    return false;
  }
  // After a successful save the flags count as unedited, and Result() reports true.
  Edited = false;
  result_ = true;
  closed_ = true;
  return true;
}

bool TCheckDataPresenter::RequestClose() {
  // Without edits the window closes at once with a false result.
  if (Edited) {
    const std::vector<std::string> texts{
        txt("Предупреждение"),
        txt("Результаты правки данных выпуска") + "\r" + Message.Ascent.SourceName + "\r" +
            txt("будут потеряны!"),
        txt("Вернуться к правке?"), txt("Сохранить результаты правки и отменить отправку BUFR?"),
        txt("Отказаться от правки и отменить отправку BUFR?")};
    enum : int { kSaveAndCancel = 2, kDropAndCancel = 3 };  // 1, the default: back to editing
    const int answer = prompt_.MCMessageBox(texts, mcWarning, 1, 1);
    if (answer == kSaveAndCancel) {
      // In a read-only check the save answer saves nothing, yet still cancels and closes.
      if (!ReadOnly) {
        try {
          ApplyAndSave();
        } catch (const EAeroError& e) {
          prompt_.ShowMessage(e.what());
          // A save failure keeps the window open and the edits in place.
          return false;
        }
      }
    } else if (answer != kDropAndCancel) {
      return false;  // back to the table
    }
  }
  result_ = false;
  closed_ = true;
  return true;
}

bool RunCheckDataHeadless(TUAMessage& message, bool readOnly, TPrompt& prompt) {
  TCheckDataPresenter check(message, readOnly, prompt);
  // Abandoning at the load question returns false without asking for confirmation.
  if (!check.Open()) return false;
  check.Confirm();
  // Confirm sets the result true only once the flags are saved.
  return check.Result();
}
