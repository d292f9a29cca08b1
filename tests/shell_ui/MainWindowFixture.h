#pragma once
// The operator's main window, offscreen, on a copy of the demo station with
// one generated ascent that the start-up reopens; questions go to a scripted
// prompt that takes the default answer unless told otherwise, the data check
// to the check window of the send services unless a test sets another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/Log.h"
#include "base/ScriptedPrompt.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/QtSendServices.h"
#include "shell/ui/SpinField.h"
#include "shell/ui/mfUlmar.h"
#include "tools/ascentgen/DemoStation.h"

namespace {

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Types text key by key; QTest's own typing spells out only Latin letters.
inline void KeyText(QWidget* w, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                        Qt::NoModifier);
}

class TMainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { station = WriteDemoStation(dir.Path(), DemoFolder(), launch, true); }
  void TearDown() override {
    window.reset();
    CloseLog();
  }

  // The start-up as aerosend runs it, then the window shown.  asker: the
  // prompt of questions and messages (the scripted one unless given).
  void Start(std::vector<std::string> extra = {}, TPrompt* asker = nullptr) {
    window.reset();
    std::vector<std::string> args = {"-C", station.Settings};
    args.insert(args.end(), extra.begin(), extra.end());
    TPrompt& p = asker ? *asker : prompt;
    startup = std::make_unique<TMainWindowStartup>(args, station.Program, p, clock);
    ASSERT_EQ(startup->Run(), TStartupOutcome::Ready) << startup->FatalText;
    window = std::make_unique<TmfUlmar>(*startup->Core, p, services);
    services.SetOwner(window.get());
    window->ShowFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    if (!window->isMinimized()) {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
  }
  TAscentDetails& Details() { return *startup->Core->Details; }
  template <class W = QWidget>
  W* Find(const char* name) {
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::string Ascvar() const { return station.Program + "ASCVAR.CNF"; }

  // Types text into a field as the operator does, replacing what it holds;
  // a number field is left with Enter.
  void Type(QWidget* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    KeyText(field, text);
    if (qobject_cast<TSpinField*>(field)) QTest::keyClick(field, Qt::Key_Return);
  }
  // The operator goes through every control with Tab, which checks each detail.
  void TabThroughDetails() {
    window->btnAscent->setFocus();
    for (int i = 0; i < 16; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Supervisor, serial and termination reason, the details a reopened
  // ascent lacks, then every detail entered once.
  void EnterAllDetails() {
    Type(window->cmbObserver->lineEdit(), Q("абв"));
    Type(window->edtSondeId, Q("123456"));
    window->cmbTerminationReason->setFocus();
    QTest::keyClick(window->cmbTerminationReason, Qt::Key_Down);
    TabThroughDetails();
  }

  TTempDir dir;
  TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31);
  TFixedClock clock{launch + 2.0 / 24, 3};
  TDemoStation station;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TQtSendServices services{nullptr, prompt};
  std::unique_ptr<TMainWindowStartup> startup;
  std::unique_ptr<TmfUlmar> window;
};

}  // namespace
