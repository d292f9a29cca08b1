// "BUFRII" sent by the send workflow through the desktop program's send
// services, whose data check is this window: the operator rejects the
// temperatures of one layer and a few whole levels and confirms; the BUFR
// product, decoded by ecCodes, leaves the whole levels out and writes the
// rejected temperatures (and their dew points) as missing.
#include <QPushButton>
#include <QTest>

#include "../shell_ui/ModalWindows.h"
#include "RejectedRows.h"
#include "SendFixture.h"
#include "base/FileUtils.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "shell/ui/QtSendServices.h"

namespace {

class SendThroughCheckWindow : public TSendFixture {
 protected:
  void SetUp() override {
    TSendFixture::SetUp();
    owner.show();
  }
  QWidget owner;
  TQtSendServices services{&owner, prompt};  // the check window by default
};

TEST_F(SendThroughCheckWindow, ConfirmedFlagsReachTheBufrProduct) {
  ArmAscent();
  StartWith(services);
  QString caption;
  TOnModal<TfrmViewCheckData> on([&](TfrmViewCheckData* w) {
    caption = w->windowTitle();
    EXPECT_EQ(w->parentWidget(), &owner);
    RejectTestRows(w);
    prompt.Answer(1);  // "Отправить с изменениями"
    QTest::mouseClick(w->btnSend, Qt::LeftButton);
  });
  const tSendResult r = workflow->Send(ptBUFR2);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_EQ(on.Visits, 1);
  EXPECT_TRUE(caption.startsWith(QString::fromUtf8("Проверка данных:")));
  const TUAMessage& m = Message();
  EXPECT_TRUE(FileExists(ChangeFileExt(m.Ascent.SourceFile, ".rjII")));

  std::string file;
  ASSERT_TRUE(ReadFileBytes(r.File, file)) << r.File;
  ExpectTestRowsRejectedInBufr(m, file);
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
  EXPECT_FALSE(FileExists(ChangeFileExt(Message().Ascent.SourceFile, ".rjII")));
}

}  // namespace
