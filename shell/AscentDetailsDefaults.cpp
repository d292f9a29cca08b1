// The details' defaults kept in ASCVAR.CNF: read when the window opens,
// written when the program ends.
#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/Error.h"
#include "delivery/Ascvar.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"

// Each stored list position goes through SelectIndex, and the termination reason is cleared first,
// so an ascent always starts with no reason chosen. Show61616 runs right after the sonde type is
// selected, so the 61616 label follows the restored type.
void TAscentDetails::ReadAscentDefaults() {
  const tAscvar stored = ReadAscvar(ascvarFile_);
  cmbTerminationReason.ItemIndex = -1;
  cmbTerminationReason.Text.clear();
  SelectIndex(cmbRaRa, stored.Ascent.SondeIndex);
  Show61616();
  SelectIndex(cmbBalloon, stored.Ascent.BalloonIndex);
  SelectIndex(cmbGas, stored.Ascent.GasIndex);
  speNozzleLift.Value = stored.Ascent.NozzleLift;
  speTrainLen.Value = stored.Ascent.TrainLength;

  // The fields were just filled from the file, so nothing is due to be written back yet.
  AscvarChanged = false;
  LastNumber = stored.LastNumber;
  LastTime = stored.LastTime;
  // The proposed number follows the last one handled: a stored LastNumber of 41 shows 42.
  speAscentNumber.Value = LastNumber + 1;

  Counters = stored.Counters;

  cmbObserver.Items = stored.Observers;
  std::sort(cmbObserver.Items.begin(), cmbObserver.Items.end());
  // Without typing, the first name of the sorted list is preselected; there is no other way to get
  // a supervisor.
  if (!options_.ObserverOn) {
    if (cmbObserver.Items.empty()) throw EAeroError(txt("Ошибка загрузки ФИО старших смены"));
    cmbObserver.ItemIndex = 0;
    cmbObserver.Text = cmbObserver.Items[0];
  }
}

// CommitObserver runs first, so a typed name has joined cmbObserver.Items before the list is
// written. The last number and time are replaced only by an open ascent whose launch time compares
// positive against LastTime.
void TAscentDetails::SaveAscentDefaults() {
  // A name still in the box when the program ends is finished too.
  CommitObserver();
  tAscvarUpdate update;
  update.Ascent = Values();
  if (Loaded && CompareSeconds(LastTime, message_.Ascent.LaunchTime) > 0) {
    LastNumber = static_cast<uint16_t>(std::lround(speAscentNumber.Value));
    LastTime = message_.Ascent.LaunchTime;
    update.Last.emplace(LastNumber, LastTime);
  }
  // The supervisor list is only passed when supervisors can be typed.
  if (options_.ObserverOn) update.Observers = cmbObserver.Items;
  WriteAscvar(ascvarFile_, update);
}
