#pragma once
// Only one copy of aerosend runs per user: the first one listens on a local
// socket named after the main window's class name, and a second start only
// tells it to come to the front.
#include <QLocalServer>
#include <QObject>
#include <QString>

// The modal window that is open (a start-up question, a preview, a
// message), raised and activated; nothing when none is open.
void RaiseActiveModal();

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket name: "PEX2BUFR#QLM" and the user, so that two users of one
  // machine each have their own copy.
  static QString Name();

  explicit TSingleInstance(QString name = Name(), QObject* parent = nullptr);

  // True when a running copy answered and was asked to come to the front.
  bool ActivateRunning();
  // Takes the name for this copy; false when it cannot be had.
  bool Listen();
  // The start of a copy: false when a running copy answered (it was asked to
  // come to the front and this copy ends); otherwise this copy takes the
  // name and goes on.  A name that cannot be taken at all does not keep the
  // program from starting.
  bool Claim();

 signals:
  // A second start asked for the running window.
  void Activated();

 private:
  QString name_;
  QLocalServer server_;
};
