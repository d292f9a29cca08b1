// The send record beside the ascent and the look of a recorded product's
// button.
#include <gtest/gtest.h>

#include <optional>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "delivery/SendRecord.h"

using namespace bt;

namespace {

class SendRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record goes beside the ascent source file under the same base name with the .GTS
    // extension, which is the file Record() reads back.
    msg.Ascent.SourceFile = dir / "15.5.2024-11.31.info";
    msg.Codes.MasterTableVersion = 25;
    msg.Codes.LocalTableVersion = 1;
    msg.Codes.CnfVer = 7;
    details.Number = 134;
    details.Repeated = true;
    details.SondeIndex = 2;
    details.SerialNumber = "RS-92123";
    details.BalloonIndex = 0;
    details.GasIndex = 1;
    details.NozzleLift = 1.105;  // 110.5 hundredths: ties to even
    // The expected record shows train=2000, so the train length is written in hundredths.
    details.TrainLength = 20.004;
    details.TerminationIndex = 3;
    details.Observer = W("АБ1В");
    settings.LayerCaption = W("СЛОЙ(3)");
  }
  std::string Record() { return Cp1251ToUtf8(ReadTestFile(dir / "15.5.2024-11.31.GTS")); }

  TTempDir dir;
  TFileMessage msg;
  tDiroSettings settings;
  tAscentDetails details;
  const TDateTime now = EncodeDateTime(2024, 5, 15, 14, 5, 9);
};

TEST_F(SendRecordTest, TextProductGetsTimeAndBBBOnly) {
  const tSentMark m = MarkProductSent({ptTTAA, "CCA", now}, settings, msg, details, true);
  EXPECT_FALSE(m.DetailsWritten);  // details go only with TTBB and the BUFR products
  tProductButton b = m.Button;
  EXPECT_EQ(b.Caption, "TTAA-CCA");
  EXPECT_TRUE(b.StrikeOut);
  EXPECT_FALSE(b.Bold);
  EXPECT_TRUE(b.Black);
  EXPECT_FALSE(b.ClearBUFRPending);
  // A text product writes only its time key, AA for TTAA, as dd.mm.yyyy hh:nn:ss under [GTS], plus
  // BBB_AA when a BBB is given.
  EXPECT_EQ(Record(), "[GTS]\r\nAA=15.05.2024 14:05:09\r\nBBB_AA=CCA\r\n");

  // Sent again without BBB: the BBB key goes, the caption is plain.
  b = MarkProductSent({ptTTAA, "", EncodeDateTime(2024, 5, 16, 0, 0)}, settings, msg, details, true)
          .Button;
  EXPECT_EQ(b.Caption, "TTAA");
  EXPECT_EQ(Record(), "[GTS]\r\nAA=16.05.2024 00:00:00\r\n");

  b = MarkProductSent({ptLayer, "RRA", now}, settings, msg, details, true).Button;
  // The layer caption is settings.LayerCaption with "-RRA" appended.
  EXPECT_EQ(b.Caption, W("СЛОЙ(3)-RRA"));
  b = MarkProductSent({ptSurfaceLayer, "", now}, settings, msg, details, true).Button;
  // The surface-layer caption is ПРИЗ and does not come from settings.
  EXPECT_EQ(b.Caption, W("ПРИЗ"));
}

TEST_F(SendRecordTest, DetailsGoWithTTBBAndBUFROnceChanged) {
  tSentMark m = MarkProductSent({ptBUFR1, "", now}, settings, msg, details, true);
  EXPECT_EQ(m.Button.Caption, "BUFR I");
  EXPECT_TRUE(m.Button.ClearBUFRPending);
  EXPECT_TRUE(m.DetailsWritten);
  EXPECT_EQ(Record(),
            "[GTS]\r\nAB=15.05.2024 14:05:09\r\n\r\n"
            "[BUFR]\r\ninttab=25\r\nloctab=1\r\nbufrcnf=7\r\n\r\n"
            "[Ascent]\r\nnumber=134\r\nrepeated=1\r\nRaRa=2\r\nRS=RS-92123\r\nbmanuf=0\r\n"
            "gas=1\r\nnozzle=110\r\ntrain=2000\r\ntermination=3\r\nobserver=АБ1В\r\n");

  // Unchanged details are not written again.
  details.Number = 999;
  // This call passes false as its last argument, and the new Number 999 does not reach the file.
  // BUFR II writes its BBB under the key CD, as the later BBB_CD check shows.
  m = MarkProductSent({ptBUFR2, "CCB", now}, settings, msg, details, false);
  EXPECT_EQ(m.Button.Caption, "BUFRII-CCB");
  EXPECT_FALSE(m.DetailsWritten);
  EXPECT_EQ(Record().find("number=999"), std::string::npos);

  // Cleared choices delete their keys.
  details.SondeIndex = -1;
  details.SerialNumber.clear();
  details.BalloonIndex = details.GasIndex = details.TerminationIndex = -1;
  details.Observer.clear();
  details.Repeated = false;
  // An index of -1 or an empty string deletes that key. [Ascent] is left with number, repeated,
  // nozzle and train, in that order.
  EXPECT_TRUE(MarkProductSent({ptTTBB, "", now}, settings, msg, details, true).DetailsWritten);
  const std::string record = Record();
  EXPECT_NE(record.find("[Ascent]\r\nnumber=999\r\nrepeated=0\r\nnozzle=110\r\ntrain=2000\r\n"),
            std::string::npos)
      << record;
  // TTBB writes its time under BB, and the BBB_CD written earlier by BUFR II stays.
  EXPECT_NE(record.find("BB=15.05.2024 14:05:09"), std::string::npos);
  EXPECT_NE(record.find("BBB_CD=CCB"), std::string::npos);
}

TEST_F(SendRecordTest, ReadsBackWhatWasRecorded) {
  const std::string path = dir / "15.5.2024-11.31.GTS";
  // Nothing recorded yet: no versions, the details' defaults, nothing sent.
  tSendRecord r = ReadSendRecord(path);
  // With no record file, there is no code-list version, NozzleLift takes its 1.1 default and no
  // product counts as sent.
  EXPECT_FALSE(r.CodeListVersion);
  EXPECT_DOUBLE_EQ(r.Details.NozzleLift, 1.1);
  for (TProduct p : kAllProducts) EXPECT_FALSE(r.Product(p).Sent) << p;

  MarkProductSent({ptTTAA, "CCA", now}, settings, msg, details, true);
  MarkProductSent({ptBUFR1, "", now}, settings, msg, details, true);
  // An entry that is no date and time counts as not sent and leaves the file.
  TMyIniFile(path).WriteString("GTS", "DD", "0");
  TMyIniFile(path).WriteString("GTS", "BBB_DD", "RRA");

  r = ReadSendRecord(path);
  // CodeListVersion is read back from bufrcnf=7.
  EXPECT_EQ(r.CodeListVersion, std::optional<long long>(7));
  EXPECT_EQ(r.Details.Number, 134);
  EXPECT_TRUE(r.Details.Repeated);
  EXPECT_EQ(r.Details.SerialNumber, "RS-92123");
  EXPECT_EQ(r.Details.Observer, W("АБ1В"));
  EXPECT_EQ(r.Details.TerminationIndex, std::optional<long long>(3));
  EXPECT_TRUE(r.Product(ptTTAA).Sent);
  EXPECT_EQ(r.Product(ptTTAA).BBB, "CCA");
  EXPECT_TRUE(r.Product(ptBUFR1).Sent);
  EXPECT_EQ(r.Product(ptBUFR1).BBB, "");
  EXPECT_FALSE(r.Product(ptTTDD).Sent);
  EXPECT_FALSE(r.Product(ptTTBB).Sent);
  const std::string text = Record();
  // find("DD=") also matches "BBB_DD=". This check therefore shows that reading removed both the
  // invalid DD entry and its BBB.
  EXPECT_EQ(text.find("DD="), std::string::npos) << text;
  EXPECT_NE(text.find("BBB_AA=CCA"), std::string::npos) << text;
}

// Sending writes the "-" only with a BBB indicator; the record's reader
// always writes it.
TEST(SendRecord, SentCaptionsDifferOnlyWithoutBBB) {
  using F = TSentCaptionFrom;
  EXPECT_EQ(SentButtonCaption("TTAA", "", F::Sending), "TTAA");
  EXPECT_EQ(SentButtonCaption("TTAA", "", F::Record), "TTAA-");
  EXPECT_EQ(SentButtonCaption("TTAA", "CCA", F::Sending), "TTAA-CCA");
  EXPECT_EQ(SentButtonCaption("TTAA", "CCA", F::Record), "TTAA-CCA");
  EXPECT_EQ(SentButtonCaption(W("СЛОЙ(3)"), "RRA", F::Record), W("СЛОЙ(3)-RRA"));
}

TEST(SendRecord, BBBGroupColour) {
  // In these cases, only the first argument set with the other three clear turns the group blue.
  // Setting the second or the fourth as well keeps it from turning blue.
  EXPECT_TRUE(BBBGroupTurnsBlue(true, false, false, false));
  EXPECT_FALSE(BBBGroupTurnsBlue(false, false, false, false));
  EXPECT_FALSE(BBBGroupTurnsBlue(true, true, false, false));
  EXPECT_FALSE(BBBGroupTurnsBlue(true, false, false, true));
}

}  // namespace
