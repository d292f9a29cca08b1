// "BUFRII" sent by the send workflow through the desktop program's send
// services, whose data check is this window: the operator rejects the
// temperatures of one layer and a few whole levels and confirms; the BUFR
// product, decoded by ecCodes, leaves the whole levels out and writes the
// rejected temperatures (and their dew points) as missing.
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

#include "../shell_ui/ModalWindows.h"
#include "BufrTestSupport.h"
#include "SendFixture.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/ProfileListModel.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "model/FileUtils.h"
#include "shell/ui/QtSendServices.h"

namespace {

std::string MessageOf(const std::string& file) {
  const size_t start = file.find("BUFR");
  const size_t end = file.rfind("7777");
  if (start == std::string::npos || end == std::string::npos) return {};
  return file.substr(start, end + 4 - start);
}

class SendThroughCheckWindow : public TSendFixture {
 protected:
  void SetUp() override {
    TSendFixture::SetUp();
    owner.show();
  }
  QWidget owner;
  TQtSendServices services{&owner, prompt};  // the check window by default
};

// Rows first..last by mouse, then the key with Shift (reject).
void RejectRows(TfrmViewCheckData* w, int first, int last, Qt::Key key) {
  QListView* list = w->lbxProfile;
  const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = w->ProfileModel()->index(row);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(index).center());
  };
  click(first, Qt::NoModifier);
  click(last, Qt::ShiftModifier);
  QTest::keyClick(list, key, Qt::ShiftModifier);
}

TEST_F(SendThroughCheckWindow, ConfirmedFlagsReachTheBufrProduct) {
  ArmAscent();
  StartWith(services);
  QString caption;
  TOnModal<TfrmViewCheckData> on([&](TfrmViewCheckData* w) {
    caption = w->windowTitle();
    EXPECT_EQ(w->parentWidget(), &owner);
    RejectRows(w, 10, 30, Qt::Key_F3);
    RejectRows(w, 40, 42, Qt::Key_F2);
    prompt.Answer(1);  // "Отправить с изменениями"
    QTest::mouseClick(w->btnSend, Qt::LeftButton);
  });
  const tSendResult r = workflow->Send(ptBUFR2);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_EQ(on.Visits, 1);
  EXPECT_TRUE(caption.startsWith(QString::fromUtf8("Проверка данных:")));
  const TUAMessage& m = Message();
  EXPECT_TRUE(FileExists(ChangeFileExt(m.SourceFile, ".rjII")));

  std::string file;
  ASSERT_TRUE(ReadFileBytes(r.File, file)) << r.File;
  const TDecodedMessage decoded = DecodeWithEcCodes(MessageOf(file));
  // Each level's temperature and dew point by its pressure (Pa).
  struct TDecodedLevel {
    bool tMissing = false, tdMissing = false;
    double t = 0;
  };
  std::map<long, TDecodedLevel> levels;
  long pressure = -1;
  for (const TDecodedValue& v : decoded.values) {
    if (v.code == 7004 && !v.missing) pressure = std::lround(v.value);
    if (v.code == 12101 && pressure >= 0) {
      levels[pressure].tMissing = v.missing;
      levels[pressure].t = v.value;
    }
    if (v.code == 12103 && pressure >= 0) levels[pressure].tdMissing = v.missing;
  }
  ASSERT_GT(levels.size(), 40u);
  const auto at = [&](int i) { return levels.find(std::lround(m.Levels[i].Pressure * 10) * 10); };
  for (int i = 1; i <= 50; ++i) {
    SCOPED_TRACE(i);
    if (i >= 40 && i <= 42) {
      EXPECT_EQ(m.Levels[i].RejFlags, rfAll);
      EXPECT_EQ(at(i), levels.end());  // a wholly rejected level is not written
      continue;
    }
    ASSERT_NE(at(i), levels.end());
    const bool rejected = i >= 10 && i <= 30;
    EXPECT_EQ(m.Levels[i].RejFlags, rejected ? rfTemp | rfHumidity : 0);
    EXPECT_EQ(at(i)->second.tMissing, rejected);
    EXPECT_EQ(at(i)->second.tdMissing, rejected);
    if (!rejected) EXPECT_NEAR(at(i)->second.t, m.Levels[i].Temp + 273.15, 0.006);
  }
}

TEST_F(SendThroughCheckWindow, CancelledCheckSendsNothing) {
  ArmAscent();
  StartWith(services);
  TOnModal<TfrmViewCheckData> on(
      [&](TfrmViewCheckData* w) { QTest::mouseClick(w->btnCancel, Qt::LeftButton); });
  const tSendResult r = workflow->Send(ptBUFR2);
  EXPECT_EQ(on.Visits, 1);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_FALSE(Recorded(ptBUFR2));
  EXPECT_FALSE(FileExists(ChangeFileExt(Message().SourceFile, ".rjII")));
}

}  // namespace
