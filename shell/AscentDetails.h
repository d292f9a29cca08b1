#pragma once
// The ascent details of the main window without the window: opening an
// ascent, restoring its details from the send record or from ASCVAR.CNF,
// checking each detail as the operator enters it, the colours that show the
// state of every detail, which product buttons are enabled and which sent
// products must go out again, the BBB choice, and the last-used details.
//
// Every control is plain data here (text, colour, enabled, font, list items,
// selection).  A view renders it, writes the operator's input back into the
// control and calls the matching handler (or one of the Enter/Choose helpers,
// which do both).
//
// The class's work lies in four files: AscentDetails.cpp (the presenter:
// opening an ascent, checking the details, colours, buttons, BBB),
// AscentDetailsDesign.cpp (the form's texts, hints and ranges),
// AscentDetailsDefaults.cpp (ASCVAR.CNF) and AscentDetailsRestore.cpp (an
// ascent opened again from its send record).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "bulletins/Products.h"
#include "delivery/SendCounters.h"
#include "delivery/SendRecord.h"
#include "shell/MainOptions.h"

class TUAMessage;
class TPrompt;
class TClock;

enum class TColour { Black, Blue, Red, Grey };

// The colour as 0xRRGGBB, the same on every platform.
unsigned ColourValue(TColour colour);

struct TControlState {
  std::string Text;  // caption, label text or the text typed into the control
  std::string Hint;  // the tooltip
  TColour Colour = TColour::Black;
  bool Enabled = true;
  bool Bold = false;
  bool StruckOut = false;
  bool Checked = false;  // check boxes and radio buttons
  bool Editable = true;  // combo boxes: typing allowed (false: pure drop-down list)
  std::vector<std::string> Items;
  int ItemIndex = -1;  // chosen item, -1: none
  double Value = 0;    // spin fields
  double Minimum = 0, Maximum = 0;
  double Step = 1;    // spin fields: one arrow step
  int Decimals = 0;   // spin fields: digits after the point
  int MaxLength = 0;  // fields the operator types into: at most so many characters, 0 any
};

// The ten ascent details, by the tag of their control.
enum TDetailTag {
  dtAscentNumber = 1,
  dtRepeated = 2,
  dtObserver = 3,
  dtSondeType = 4,
  dtSerial = 5,
  dtBalloon = 6,
  dtGas = 7,
  dtNozzleLift = 8,
  dtTrainLength = 9,
  dtTermination = 10,
};

class TAscentDetails {
 public:
  // The message, prompt and clock must outlive the presenter.  ascvarFile is
  // ASCVAR.CNF in the program folder.
  TAscentDetails(TUAMessage& message, const TMainOptions& options, TPrompt& prompt,
                 const TClock& clock, std::string ascvarFile);

  // --- start-up -----------------------------------------------------------------
  // Effects of the options on the controls (after the options were read).
  void ApplyOptions();
  // The four lists from the ascent message's code lists.
  void FillLists();
  // Caption of the layer button as the bulletin settings give it: "СЛОЙ",
  // or "СЛОЙ(3)" when its day and hour are local time 3 hours ahead.
  void SetLayerCaption(const std::string& caption);
  // The last-used details, the last ascent and the counters from ASCVAR.CNF.
  // Raises EAeroError when supervisors cannot be typed and none are stored.
  void ReadAscentDefaults();
  // Writes them back (the exit does so when AscvarChanged is set).
  void SaveAscentDefaults();

  // --- the ascent -------------------------------------------------------------
  // Opens an ascent file; false when the ascent source refuses it.  Errors of
  // the source (an undated file name) are raised.
  bool OpenAscent(const std::string& path);
  // Restores the sent marks and the details from the ascent's send record;
  // false when it does not exist or holds no details (only text products
  // other than TTBB went out).
  bool RestoreFromSendRecord();
  // The send record beside the loaded ascent.
  std::string SendRecordFile() const;

  // --- operator input ---------------------------------------------------------
  // The check of one detail.
  void ValidateDetail(int tag);
  // A detail's value was changed by the operator.
  void OnInfoChange(int tag);
  // A detail was clicked or entered.
  void OnInfoClick(int tag);
  void OnInfoEnter(int tag) { OnInfoClick(tag); }
  // Shared by cbxBBB, rbtCCx, rbtRRx and cmbBBBChar.
  void cbxBBBClick();
  void btnDelObserverClick();
  // The supervisor typed is finished (the operator left the box, a product
  // goes out with it, the program ends): a valid name not yet in the list
  // joins it.
  void CommitObserver();

  // Convenience for views and tests: put the value into the control, then
  // report the change.
  void EnterText(int tag, const std::string& text);   // tags 3, 5
  void ChooseItem(int tag, int index);                // tags 2, 3, 4, 6, 7, 10
  void EnterValue(int tag, double value);             // tags 1, 8, 9
  void SetBBB(bool on, bool correction, int letter);  // letter 0 = "A"

  // --- state for the send workflow ---------------------------------------------
  TControlState& Button(TProduct tag) { return Buttons[tag - 1]; }
  const TControlState& Button(TProduct tag) const { return Buttons[tag - 1]; }
  // The plain caption of a product button (the layer button with its suffix).
  std::string ButtonCaption(TProduct tag) const;
  bool Sent(TProduct tag) const { return Button(tag).StruckOut; }
  bool DetailValid(int tag) const { return Valid[tag]; }
  // 1 for "Нет", 2 for "Да".
  int ReleaseNumber() const { return rdgRepeated.ItemIndex == 1 ? 2 : 1; }
  TControlState& Detail(int tag);
  // The details as the send record keeps them.
  tAscentDetails Values() const;

  // --- the window's controls ----------------------------------------------------
  TControlState lblAscent, btnAscent, gbxInfo;
  TControlState lblAscentNumber, speAscentNumber;
  TControlState rdgRepeated;
  TControlState lblObserver, cmbObserver, btnDelObserver;
  TControlState lblRaRa, cmbRaRa;
  TControlState lblSondeId, edtSondeId;
  TControlState lblBalloon, cmbBalloon;
  TControlState lblGas, cmbGas;
  TControlState lblNozzleLift, speNozzleLift;
  TControlState lblTrainLen, speTrainLen;
  TControlState lblTerminationReason, cmbTerminationReason;
  TControlState lbl61616;
  TControlState gbxBBB, cbxBBB, rbtCCx, rbtRRx, cmbBBBChar, lblBBB;
  std::array<TControlState, 8> Buttons;  // btnTTAA ... btnBUFRCD, by tag - 1
  TControlState btnClose2;

  // --- the window's marks ---------------------------------------------------------
  bool Loaded = false;           // an ascent is open
  bool OperatorChange = false;   // the detail being checked was changed by the operator
  bool DetailsChanged = false;   // details to be written into the send record
  bool AscvarChanged = false;    // last-used values to be written into ASCVAR.CNF
  bool BufrPending = false;      // closing asks while no BUFR product went out
  bool MailInProgress = false;   // a desktop-mail transmission is running
  bool Closing = false;          // the window has decided to close
  std::string BBB;               // "", or "CC"/"RR" + letter
  std::array<bool, 11> Valid{};  // detail states by tag (index 0 unused)
  // The value each detail had when the operator last changed it; while it
  // still has that value the detail stays blue, however often it is
  // entered and left again.  Empty for a detail restored or set by the
  // program.
  std::array<std::optional<std::string>, 11> OperatorValue{};
  bool Needs61616 = false;  // the chosen sonde type calls for the 61616 group

  // The newest ascent handled so far and the counters (ASCVAR.CNF).  The
  // counters are what the file held when the send workflow last took a
  // number from it; the file is theirs, shared with the other front end.
  uint16_t LastNumber = 1;
  TDateTime LastTime = 0;
  tSendCounters Counters;

  TUAMessage& Message() { return message_; }
  const TMainOptions& Options() const { return options_; }
  TPrompt& Prompt() { return prompt_; }
  const TClock& Clock() const { return clock_; }
  const std::string& AscvarFile() const { return ascvarFile_; }

 private:
  void SetDesignState();
  TControlState* Label(int tag);
  // A detail's value (text, chosen entry, number) as one comparable text.
  std::string DetailValue(int tag);
  void Paint(int tag, TColour colour);
  void SelectIndex(TControlState& list, long long stored);
  void Show61616();
  void AddObserver(const std::string& initials);
  void ResetDetailStates();
  void CompareSondeCode(uint8_t dataCode, bool restored);
  void UpdateTTBB();
  void UpdateBUFRButtons();

  TUAMessage& message_;
  TMainOptions options_;
  TPrompt& prompt_;
  const TClock& clock_;
  std::string ascvarFile_;
  std::string layerCaption_;
};
