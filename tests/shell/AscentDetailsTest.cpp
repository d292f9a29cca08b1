// The ascent details presenter: opening an ascent, restoring from the send
// record and ASCVAR.CNF, checking every detail, colours and buttons.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "base/Error.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/DiroSettings.h"
#include "delivery/Ascvar.h"
#include "delivery/SendRecord.h"
#include "model/CodeLists.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"

namespace {

class AscentDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDemoSettings(dir.Path());
    ASSERT_TRUE(message.LoadStation(dir.Path(), 2));
    ASSERT_TRUE(message.LoadCodeLists(dir.Path() + "BUFRCODES.CNF"));
    // The data's sonde code is that of the first sonde type, which ASCVAR.CNF
    // chooses by default: no question unless a test asks for one.
    message.DataCode = 27;
    ascent = dir.Path() + "archive/20240515-1131.info";
    WriteTestFile(ascent, "");
  }

  // The presenter as start-up leaves it.
  TAscentDetails& Make() {
    details = std::make_unique<TAscentDetails>(message, options, prompt, clock, Ascvar());
    details->ApplyOptions();
    details->FillLists();
    details->ReadAscentDefaults();
    return *details;
  }
  std::string Ascvar() const { return dir.Path() + "ASCVAR.CNF"; }
  std::string Gts() const { return ChangeFileExt(ascent, ".GTS"); }

  // Opens the ascent and enters every detail the way an operator would.
  void OpenAndComplete(TAscentDetails& d) {
    ASSERT_TRUE(d.OpenAscent(ascent));
    d.OnInfoEnter(dtAscentNumber);
    d.EnterText(dtObserver, txt("ивн"));
    d.CommitObserver();  // the operator goes on to the next detail
    d.ChooseItem(dtSondeType, 0);
    d.EnterText(dtSerial, "123");
    d.ChooseItem(dtBalloon, 1);
    d.ChooseItem(dtGas, 0);
    d.OnInfoEnter(dtNozzleLift);
    d.OnInfoEnter(dtTrainLength);
  }

  TTempDir dir;
  TTestSource message;
  TMainOptions options;
  TScriptedPrompt prompt;
  TFixedClock clock{EncodeDateTime(2024, 5, 15, 13, 0), 3};
  std::string ascent;
  std::unique_ptr<TAscentDetails> details;
};

TEST_F(AscentDetails, StartsWithTheDesignStateAndTheLastUsedValues) {
  SetValue(Ascvar(), "Ascent", "RaRa", "3");
  SetValue(Ascvar(), "LAST", "num", "41");
  TAscentDetails& d = Make();
  EXPECT_EQ(d.lblAscent.Text, txt(" <=   Вы&берите выпуск"));
  EXPECT_EQ(d.lblAscent.Colour, TColour::Red);
  EXPECT_FALSE(d.speAscentNumber.Enabled);
  EXPECT_EQ(d.speAscentNumber.Value, 42);
  EXPECT_EQ(d.cmbRaRa.Items.size(), 5u);
  EXPECT_EQ(d.cmbRaRa.ItemIndex, 3);
  EXPECT_EQ(d.cmbRaRa.Text, txt("68:РФ-95"));
  EXPECT_EQ(d.lbl61616.Text, "61616 10301");
  EXPECT_DOUBLE_EQ(d.speNozzleLift.Value, 1.1);
  EXPECT_DOUBLE_EQ(d.speTrainLen.Value, 20);
  EXPECT_EQ(d.cmbTerminationReason.ItemIndex, -1);
  for (TProduct tag : kAllProducts) {
    EXPECT_FALSE(d.Button(tag).Enabled);
    EXPECT_TRUE(d.Button(tag).Bold);
  }
  EXPECT_EQ(d.Button(ptLayer).Text, txt("СЛОЙ"));
  EXPECT_EQ(d.Button(ptBUFR1).Text, "BUFR I");
  // Repeated is off in the demo: the choice is "Нет", disabled and black.
  EXPECT_FALSE(d.rdgRepeated.Enabled);
  EXPECT_EQ(d.rdgRepeated.ItemIndex, 0);
}

// The stored values are used modulo their ranges.
TEST_F(AscentDetails, ReadsAscvarWithItsModuloRules) {
  struct Case {
    const char* key;
    const char* value;
  };
  const char* const section = "Ascent";
  SetValue(Ascvar(), section, "RaRa", "-7");      // |-7| mod 5 = 2
  SetValue(Ascvar(), section, "bmanuf", "12");    // 12 mod 5 = 2
  SetValue(Ascvar(), section, "gas", "-4");       // 4 mod 3 = 1
  SetValue(Ascvar(), section, "nozzle", "1234");  // 1234 mod 1001 = 233
  SetValue(Ascvar(), section, "train", "-9000");  // -9000 mod 8001 = -999, made positive
  SetValue(Ascvar(), "LAST", "num", "1500");      // 0 becomes 1
  SetValue(Ascvar(), "BUFR", "NNN", "-1001");
  SetValue(Ascvar(), "BUFR", "NNNNNNNN", "100000005");
  SetValue(Ascvar(), "TLG", "tNNN", "999");
  SetValue(Ascvar(), "TLG", "tNNNNNNNN", "7");
  TAscentDetails& d = Make();
  EXPECT_EQ(d.cmbRaRa.ItemIndex, 2);
  EXPECT_EQ(d.cmbBalloon.ItemIndex, 2);
  EXPECT_EQ(d.cmbGas.ItemIndex, 1);
  EXPECT_DOUBLE_EQ(d.speNozzleLift.Value, 2.33);
  EXPECT_DOUBLE_EQ(d.speTrainLen.Value, 9.99);
  EXPECT_EQ(d.LastNumber, 1);
  EXPECT_EQ(d.speAscentNumber.Value, 2);
  EXPECT_EQ(d.Counters.BUFRSequence, 1);
  EXPECT_EQ(d.Counters.BUFRFile, 5u);
  EXPECT_EQ(d.Counters.TextEnvelope, 999);
  EXPECT_EQ(d.Counters.TextFile, 7u);
}

TEST_F(AscentDetails, WithoutTypedSupervisorsAnEmptyListStopsTheStart) {
  options.ObserverOn = false;
  try {
    Make();
    FAIL() << "no error";
  } catch (const EAeroError& e) {
    EXPECT_EQ(e.what(), txt("Ошибка загрузки ФИО старших смены"));
  }
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("ПЕТ"), txt("АБВ")});
  TAscentDetails& d = Make();
  EXPECT_FALSE(d.cmbObserver.Editable);
  EXPECT_FALSE(d.btnDelObserver.Enabled);
  EXPECT_EQ(d.cmbObserver.Text, txt("АБВ"));  // the first of the sorted list
}

TEST_F(AscentDetails, OpeningShowsTheAscentAndEnablesTheTextProducts) {
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_TRUE(d.Loaded);
  EXPECT_EQ(d.lblAscent.Text, txt("20240515-1131|15.05.24 12:00 ВСВ"));
  EXPECT_EQ(d.lblAscent.Colour, TColour::Blue);
  EXPECT_TRUE(d.speAscentNumber.Enabled);
  for (TProduct tag : {ptTTAA, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer})
    EXPECT_TRUE(d.Button(tag).Enabled) << tag;
  // RaRaOn 2: the sonde type must be chosen first.
  EXPECT_FALSE(d.Button(ptTTBB).Enabled);
  EXPECT_FALSE(d.Button(ptBUFR1).Enabled);
  EXPECT_FALSE(d.Button(ptBUFR2).Enabled);
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Red);
  EXPECT_EQ(d.cmbObserver.Colour, TColour::Red);
  EXPECT_EQ(d.lblSondeId.Colour, TColour::Red);
  // The repeated choice is disabled (option off) and stays black.
  EXPECT_EQ(d.rdgRepeated.Colour, TColour::Black);
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(AscentDetails, ARefusedFileLeavesEveryButtonDisabled) {
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_FALSE(d.OpenAscent(dir.Path() + "archive/notes.txt"));
  EXPECT_FALSE(d.Loaded);
  for (TProduct tag : kAllProducts) EXPECT_FALSE(d.Button(tag).Enabled);
  // Handlers do nothing without an ascent.
  d.EnterText(dtSerial, "abc");
  EXPECT_FALSE(d.DetailsChanged);
  EXPECT_FALSE(d.DetailValid(dtSerial));
}

TEST_F(AscentDetails, ProposesTheAscentNumber) {
  struct Case {
    TDateTime launch;
    const char* lastNum;
    int expected;
  };
  const Case cases[] = {
      {EncodeDateTime(2025, 1, 1, 11, 30), "77", 2},      // nominal 12:00 on 1 January
      {EncodeDateTime(2025, 1, 1, 11, 29), "77", 1},      // nominal 11:00
      {EncodeDateTime(2025, 1, 2, 0, 10), "77", 78},      // any other day: last + 1
      {EncodeDateTime(2024, 12, 31, 23, 40), "1500", 1},  // nominal 1 January 00:00
      {EncodeDateTime(2024, 5, 15, 11, 31), "1500", 2},   // 1500 mod 1500 = 0 becomes 1
      {EncodeDateTime(2024, 5, 15, 11, 31), "-3001", 2},
  };
  for (const Case& c : cases) {
    SetValue(Ascvar(), "LAST", "num", c.lastNum);
    message.LaunchAt = c.launch;
    TAscentDetails& d = Make();
    ASSERT_TRUE(d.OpenAscent(ascent));
    EXPECT_EQ(d.speAscentNumber.Value, c.expected) << FormatDateTime(c.launch) << " " << c.lastNum;
  }
}

TEST_F(AscentDetails, FiltersTheSupervisorAndTheSerial) {
  struct Case {
    int tag;
    const char* typed;
    const char* kept;
    bool valid;
  };
  const Case cases[] = {
      {dtObserver, "аб1в9", "АБ1В", true},
      {dtObserver, "a1", "1", false},
      {dtObserver, "ёжик", "ЖИК", true},  // Ё is not among А .. Я
      {dtObserver, "иВ", "ИВ", false},
      {dtSerial, "rs-92 #123", "RS-92123", true},
      {dtSerial, "№ 12/ab-цй", "№12/AB-ЦЙ", true},
      {dtSerial, "123456789012345678901234", "12345678901234567890", true},
      {dtSerial, "", "", false},
      {dtSerial, "###", "", false},  // nothing left after filtering
      {dtSerial, " #", "", false},
  };
  for (const Case& c : cases) {
    TAscentDetails& d = Make();
    ASSERT_TRUE(d.OpenAscent(ascent));
    d.EnterText(c.tag, txt(c.typed));
    EXPECT_EQ(d.Detail(c.tag).Text, txt(c.kept)) << c.typed;
    EXPECT_EQ(d.DetailValid(c.tag), c.valid) << c.typed;
    EXPECT_EQ(d.Detail(c.tag).Colour, c.valid ? TColour::Blue : TColour::Red) << c.typed;
  }
}

TEST_F(AscentDetails, ANewSupervisorJoinsTheSortedList) {
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("ПЕТ"), txt("АБВ")});
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  d.EnterText(dtObserver, txt("иван"));
  d.CommitObserver();
  EXPECT_EQ(d.cmbObserver.Items, (std::vector<std::string>{txt("АБВ"), txt("ИВАН"), txt("ПЕТ")}));
  EXPECT_EQ(d.cmbObserver.ItemIndex, 1);
}

TEST_F(AscentDetails, ASupervisorTypedKeyByKeyJoinsTheListOnceFinished) {
  // Each keystroke is a change of the box; the prefixes are valid names on
  // their own and must not end up in the list.
  struct Case {
    const char* typed;
    const char* kept;
    bool leaveBox;  // otherwise the program ends with the name in the box
  };
  for (const Case& c : {Case{"Иванов", "ИВАН", true}, Case{"петров", "ПЕТР", false}}) {
    TMyIniFile ini(Ascvar());
    WriteObservers(ini, {txt("АБВ")});
    TAscentDetails& d = Make();
    ASSERT_TRUE(d.OpenAscent(ascent));
    const std::string typed = txt(c.typed);
    for (size_t n = 1; n <= typed.size(); ++n) d.EnterText(dtObserver, typed.substr(0, n));
    EXPECT_EQ(d.cmbObserver.Items, std::vector<std::string>{txt("АБВ")}) << c.typed;
    EXPECT_TRUE(d.DetailValid(dtObserver)) << c.typed;
    if (c.leaveBox) {
      d.CommitObserver();
      EXPECT_EQ(d.cmbObserver.Items, (std::vector<std::string>{txt("АБВ"), txt(c.kept)}));
      EXPECT_EQ(d.cmbObserver.ItemIndex, 1);
    }
    d.SaveAscentDefaults();
    std::vector<std::string> stored;
    ReadObservers(TMyIniFile(Ascvar()), stored);
    EXPECT_EQ(stored, (std::vector<std::string>{txt("АБВ"), txt(c.kept)})) << c.typed;
  }
}

TEST_F(AscentDetails, ForcesNumbersIntoTheirRanges) {
  struct Case {
    int tag;
    double typed, kept;
  };
  const Case cases[] = {
      {dtNozzleLift, 12, 0.2},  // above the maximum: the minimum, not 10
      {dtNozzleLift, 0.1, 0.2}, {dtNozzleLift, 10, 10},       {dtTrainLength, 81, 5},
      {dtTrainLength, 4.5, 5},  {dtTrainLength, 30.5, 30.5},  {dtAscentNumber, 1501, 1},
      {dtAscentNumber, -2, 1},  {dtAscentNumber, 1500, 1500}, {dtAscentNumber, 0, 0},
  };
  for (const Case& c : cases) {
    TAscentDetails& d = Make();
    ASSERT_TRUE(d.OpenAscent(ascent));
    d.EnterValue(c.tag, c.typed);
    EXPECT_DOUBLE_EQ(d.Detail(c.tag).Value, c.kept) << c.tag << " " << c.typed;
    EXPECT_TRUE(d.DetailValid(c.tag));
  }
}

TEST_F(AscentDetails, EnablesTheBUFRButtonsWhenTheDetailsAreComplete) {
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  EXPECT_TRUE(d.Button(ptTTBB).Enabled);
  EXPECT_TRUE(d.Button(ptBUFR1).Enabled);
  EXPECT_FALSE(d.Button(ptBUFR2).Enabled);  // no termination reason yet
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Red);
  d.ChooseItem(dtTermination, 0);
  EXPECT_TRUE(d.Button(ptBUFR2).Enabled);
  // Changed by the operator and not yet in a send record: blue.
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Blue);
  EXPECT_EQ(d.lblTerminationReason.Colour, TColour::Blue);
  EXPECT_TRUE(d.AscvarChanged);
}

TEST_F(AscentDetails, WithoutExtendedMetadataTheSondeTypeIsEnough) {
  message.Codes.ExtMeta = emNone;
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_FALSE(d.Button(ptBUFR1).Enabled);
  d.ChooseItem(dtSondeType, 1);
  EXPECT_TRUE(d.Button(ptBUFR1).Enabled);
  EXPECT_TRUE(d.Button(ptBUFR2).Enabled);

  // With RaRaOn 1 the sonde type is valid from the start.
  options.RaRaOn = 1;
  options.InjectRaRa = false;
  TAscentDetails& fixed = Make();
  EXPECT_FALSE(fixed.cmbRaRa.Enabled);
  EXPECT_FALSE(fixed.lblRaRa.Enabled);
  ASSERT_TRUE(fixed.OpenAscent(ascent));
  EXPECT_TRUE(fixed.Button(ptTTBB).Enabled);
  EXPECT_TRUE(fixed.Button(ptBUFR1).Enabled);
  EXPECT_TRUE(fixed.Button(ptBUFR2).Enabled);
  EXPECT_EQ(fixed.cmbRaRa.Colour, TColour::Black);  // disabled: not drawn red
}

// Part B carries the sonde code (InjectRaRa) or the 61616 section only when
// the sonde type is known; without either it can go at any time.
TEST_F(AscentDetails, TTBBWaitsForTheSondeTypeOnlyWhenPartBNeedsIt) {
  struct Case {
    bool inject, use61616;
    int sonde;  // chosen index: 1 code 28 (61616 not needed), 4 code 90 (needed)
    bool beforeChoice, afterChoice;
  };
  const Case cases[] = {
      {false, false, 1, true, true},
      {true, false, 1, false, true},
      {false, true, 4, false, true},
      // 61616 on but not needed for this sonde: once the type is known,
      // TTBB can go.
      {false, true, 1, false, true},
  };
  for (const Case& c : cases) {
    options.InjectRaRa = c.inject;
    options.Use61616 = c.use61616;
    TAscentDetails& d = Make();
    ASSERT_TRUE(d.OpenAscent(ascent));
    d.OnInfoEnter(dtNozzleLift);  // any check updates the buttons
    EXPECT_EQ(d.Button(ptTTBB).Enabled, c.beforeChoice) << c.inject << c.use61616 << c.sonde;
    d.ChooseItem(dtSondeType, c.sonde);
    EXPECT_EQ(d.Button(ptTTBB).Enabled, c.afterChoice) << c.inject << c.use61616 << c.sonde;
  }
}

TEST_F(AscentDetails, ChecksWithoutAChangeDrawBlackAndMarkNothing) {
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  d.OnInfoEnter(dtNozzleLift);
  d.OnInfoClick(dtBalloon);
  EXPECT_EQ(d.speNozzleLift.Colour, TColour::Black);
  EXPECT_EQ(d.lblBalloon.Colour, TColour::Black);
  EXPECT_TRUE(d.DetailValid(dtBalloon));
  EXPECT_FALSE(d.DetailsChanged);
  EXPECT_FALSE(d.AscvarChanged);
}

// A detail the operator changed stays blue when the field is entered and
// left again without a change; only another value of the program's (a
// deleted supervisor's successor) draws it black.
TEST_F(AscentDetails, AChangedDetailStaysBlueWhenEnteredAgain) {
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("АБВ"), txt("ГДЕ")});
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.EnterText(dtSerial, "rs-92 #123");  // filtered to RS-92123
  d.EnterValue(dtNozzleLift, 12);       // forced to the minimum
  d.ChooseItem(dtObserver, 1);
  for (int tag : {dtSerial, dtNozzleLift, dtObserver, dtBalloon}) {
    SCOPED_TRACE(tag);
    ASSERT_EQ(d.Detail(tag).Colour, TColour::Blue);
    d.OnInfoEnter(tag);
    d.OnInfoClick(tag);
    EXPECT_EQ(d.Detail(tag).Colour, TColour::Blue);
  }
  EXPECT_EQ(d.lblSondeId.Colour, TColour::Blue);
  // Entered, never changed: black.
  d.OnInfoEnter(dtTrainLength);
  EXPECT_EQ(d.speTrainLen.Colour, TColour::Black);
  // The supervisor deleted, the program picks the next one: black.
  d.btnDelObserverClick();
  EXPECT_EQ(d.cmbObserver.Colour, TColour::Black);
}

// With the details complete the heading is blue (changed, not yet recorded);
// once Alt+minus has taken the only supervisor it is red again, as it was
// while the details were being entered.
TEST_F(AscentDetails, TheHeadingTurnsRedWhenADetailGoesMissing) {
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("АБВ")});
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.ChooseItem(dtTermination, 0);
  ASSERT_EQ(d.gbxInfo.Colour, TColour::Blue);
  while (!d.cmbObserver.Items.empty()) {
    d.ChooseItem(dtObserver, 0);
    d.btnDelObserverClick();
  }
  EXPECT_FALSE(d.Button(ptBUFR2).Enabled);
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Red);
  // Typed again: complete and blue.
  d.EnterText(dtObserver, txt("ЖЗИ"));
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Blue);
}

TEST_F(AscentDetails, TheLayerButtonKeepsItsHourOffset) {
  TAscentDetails& d = Make();
  d.SetLayerCaption(txt("СЛОЙ(3)"));
  EXPECT_EQ(d.Button(ptLayer).Text, txt("СЛОЙ(3)"));
  SetValue(Gts(), "GTS", "SL", "15.05.2024 12:05:00");
  SetValue(Gts(), "GTS", "BBB_SL", "RRA");
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_EQ(d.Button(ptLayer).Text, txt("СЛОЙ(3)-RRA"));
  EXPECT_EQ(d.Button(ptSurfaceLayer).Text, txt("ПРИЗ"));
}

TEST_F(AscentDetails, The61616DisplayFollowsTheSondeType) {
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  d.ChooseItem(dtSondeType, 1);  // code 28, one system: 61616 not needed
  EXPECT_EQ(d.lbl61616.Text, "61616 10201");
  EXPECT_EQ(d.lbl61616.Colour, TColour::Grey);
  EXPECT_FALSE(d.lbl61616.Bold);
  d.ChooseItem(dtSondeType, 4);  // code 90
  EXPECT_EQ(d.lbl61616.Text, "61616 10000");
  EXPECT_EQ(d.lbl61616.Colour, TColour::Blue);
  EXPECT_TRUE(d.lbl61616.Bold);
}

TEST_F(AscentDetails, ChoosesTheBBBIndicator) {
  options.RRx = false;
  TAscentDetails& d = Make();
  d.SetBBB(true, true, 2);
  EXPECT_EQ(d.BBB, "CCC");
  EXPECT_EQ(d.lblBBB.Text, "CCC");
  EXPECT_EQ(d.gbxBBB.Colour, TColour::Blue);
  EXPECT_TRUE(d.rbtCCx.Enabled);
  EXPECT_FALSE(d.rbtRRx.Enabled);  // option RRx off
  EXPECT_TRUE(d.cmbBBBChar.Enabled);
  d.SetBBB(false, true, 2);
  EXPECT_EQ(d.BBB, "");
  EXPECT_EQ(d.cmbBBBChar.Text, "A");
  EXPECT_EQ(d.gbxBBB.Colour, TColour::Black);
  EXPECT_FALSE(d.cmbBBBChar.Enabled);

  options.RRx = true;
  TAscentDetails& r = Make();
  r.SetBBB(true, false, 1);
  EXPECT_EQ(r.BBB, "RRB");
  EXPECT_TRUE(r.rbtRRx.Enabled);
}

// --- the sonde code of the data ---------------------------------------------------

TEST_F(AscentDetails, TakesTheSondeCodeOfTheDataSilentlyWithRaRaOn2) {
  message.DataCode = 58;  // index 2; ASCVAR chooses index 0 (code 27)
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_EQ(d.cmbRaRa.ItemIndex, 2);
  EXPECT_EQ(d.lbl61616.Text, "61616 10102");
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(AscentDetails, AsksAboutTheSondeCodeWithRaRaOn3) {
  options.RaRaOn = 3;
  message.DataCode = 58;
  for (int answer : {1, 2}) {
    TAscentDetails& d = Make();
    prompt.Clear();
    prompt.Answer(answer);
    ASSERT_TRUE(d.OpenAscent(ascent));
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_TRUE(q.multiButton);
    EXPECT_EQ(q.texts, (std::vector<std::string>{
                           txt("Запрос"),
                           txt("В данных выпуска20240515-1131\rкодовые цифры радиозонда/системы:58"
                               "\rне совпадают с заданными:27!"),
                           txt("Оставить 27"), txt("Использовать 58")}));
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 0);
    EXPECT_EQ(d.cmbRaRa.ItemIndex, answer == 2 ? 2 : 0);
  }
}

TEST_F(AscentDetails, ReportsAnUnknownOrMissingSondeCode) {
  message.DataCode = 77;
  Make();
  ASSERT_TRUE(details->OpenAscent(ascent));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), txt("Кодовые цифры радиозонда/системы:77\rв данных выпуска "
                                          "20240515-1131\rбольше не используются!"));
  EXPECT_EQ(details->cmbRaRa.ItemIndex, 0);

  prompt.Clear();
  message.DataCode = 255;
  ASSERT_TRUE(details->OpenAscent(ascent));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(),
            txt("Ошибка чтения кодовых цифр для типа радиозонда/системы из данных выпуска "
                "20240515-1131"));

  // Sonde handling off: no message at all.
  prompt.Clear();
  options.RaRaOn = 0;
  Make();
  ASSERT_TRUE(details->OpenAscent(ascent));
  EXPECT_TRUE(prompt.Asked().empty());
}

// --- the send record --------------------------------------------------------------------

class AscentDetailsRecord : public AscentDetails {
 protected:
  // The record's sonde type (index 3) is the one the data names.
  void WriteRecord() {
    message.DataCode = 68;
    const std::string g = Gts();
    SetValue(g, "GTS", "AA", "15.05.2024 12:01:00");
    SetValue(g, "GTS", "BB", "15.05.2024 12:02:00");
    SetValue(g, "GTS", "BBB_BB", "CCA");
    SetValue(g, "GTS", "CC", "0");
    SetValue(g, "GTS", "BBB_CC", "CCB");
    SetValue(g, "GTS", "AB", "15.05.2024 12:10:00");
    SetValue(g, "GTS", "CD", "15.05.2024 12:11:00");
    SetValue(g, "BUFR", "bufrcnf", "1");
    SetValue(g, "Ascent", "number", "-321");
    SetValue(g, "Ascent", "repeated", "1");
    SetValue(g, "Ascent", "RaRa", "3");
    SetValue(g, "Ascent", "RS", "RS-92123");
    SetValue(g, "Ascent", "bmanuf", "4");
    SetValue(g, "Ascent", "gas", "2");
    SetValue(g, "Ascent", "nozzle", "150");
    SetValue(g, "Ascent", "train", "2550");
    SetValue(g, "Ascent", "termination", "6");
    SetValue(g, "Ascent", "observer", "ab1");
  }
};

// After TTAA alone the record holds its mark and no details (those come with
// TTBB and the BUFR products).  Reopened, the ascent showed number 0, no
// supervisor and no termination; it opens as a new one, TTAA marked sent.
TEST_F(AscentDetailsRecord, ARecordOfATextProductAloneKeepsTheProposedDetails) {
  SetValue(Ascvar(), "LAST", "num", "41");
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("АБВ")});
  options.ObserverOn = false;
  TAscentDetails& d = Make();
  SetValue(Gts(), "GTS", "AA", "15.05.2024 12:01:00");
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_EQ(d.speAscentNumber.Value, 42);
  EXPECT_EQ(d.cmbObserver.Text, txt("АБВ"));
  EXPECT_TRUE(d.Button(ptTTAA).StruckOut);
  EXPECT_EQ(d.Button(ptTTAA).Text, "TTAA-");
  EXPECT_FALSE(d.Button(ptTTBB).StruckOut);
  // The details are still to be entered, as for a new ascent.
  EXPECT_EQ(d.speAscentNumber.Colour, TColour::Red);
  EXPECT_FALSE(d.DetailValid(dtTermination));

  // Once TTBB has written the details, they come from the record.
  SetValue(Gts(), "Ascent", "number", "7");
  SetValue(Gts(), "Ascent", "observer", txt("ГДЕ"));
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_EQ(d.speAscentNumber.Value, 7);
  EXPECT_EQ(d.cmbObserver.Text, txt("ГДЕ"));
  EXPECT_TRUE(d.DetailValid(dtAscentNumber));
}

TEST_F(AscentDetailsRecord, RestoresEveryDetailFromTheSendRecord) {
  WriteRecord();
  options.Repeated = true;
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_TRUE(prompt.Asked().empty());  // same code-list version
  EXPECT_EQ(d.speAscentNumber.Value, 321);
  EXPECT_EQ(d.rdgRepeated.ItemIndex, 1);
  EXPECT_EQ(d.ReleaseNumber(), 2);
  EXPECT_EQ(d.cmbRaRa.ItemIndex, 3);
  EXPECT_EQ(d.edtSondeId.Text, "RS-92123");
  EXPECT_EQ(d.cmbBalloon.ItemIndex, 4);
  EXPECT_EQ(d.cmbGas.ItemIndex, 2);
  EXPECT_DOUBLE_EQ(d.speNozzleLift.Value, 1.5);
  EXPECT_DOUBLE_EQ(d.speTrainLen.Value, 25.5);
  EXPECT_EQ(d.cmbTerminationReason.ItemIndex, 6);
  // Latin small letters in capitals; the supervisor joins the list, and the
  // check then keeps only what the initials may hold.
  EXPECT_EQ(d.cmbObserver.Items, std::vector<std::string>{"AB1"});
  EXPECT_EQ(d.cmbObserver.Text, "1");
  EXPECT_FALSE(d.DetailValid(dtObserver));
  EXPECT_EQ(d.cmbObserver.Colour, TColour::Red);
  // Every detail was checked: valid, black, the BUFR buttons enabled.
  for (int tag = 1; tag <= 10; ++tag) {
    if (tag == dtObserver) continue;
    EXPECT_TRUE(d.DetailValid(tag)) << tag;
    EXPECT_EQ(d.Detail(tag).Colour, TColour::Black) << tag;
  }
  EXPECT_FALSE(d.DetailsChanged);
  EXPECT_FALSE(d.AscvarChanged);

  // Sent products are struck out with their BBB; "-" even without one.
  EXPECT_EQ(d.Button(ptTTAA).Text, "TTAA-");
  EXPECT_TRUE(d.Button(ptTTAA).StruckOut);
  EXPECT_FALSE(d.Button(ptTTAA).Bold);
  EXPECT_EQ(d.Button(ptTTBB).Text, "TTBB-CCA");
  EXPECT_EQ(d.Button(ptTTCC).Text, "TTCC");
  EXPECT_FALSE(d.Button(ptTTCC).StruckOut);
  EXPECT_EQ(d.Button(ptBUFR2).Text, "BUFRII-");
  // A product whose time is 0 loses both keys.
  const TMyIniFile g(Gts());
  EXPECT_FALSE(g.ValueExists("GTS", "CC"));
  EXPECT_FALSE(g.ValueExists("GTS", "BBB_CC"));
  EXPECT_TRUE(g.ValueExists("GTS", "BBB_BB"));
}

TEST_F(AscentDetailsRecord, RestoredCyrillicSupervisorIsValid) {
  WriteRecord();
  SetValue(Gts(), "Ascent", "observer", txt("ИВН"));
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_TRUE(d.DetailValid(dtObserver));
  EXPECT_TRUE(d.Button(ptBUFR1).Enabled);
  EXPECT_TRUE(d.Button(ptBUFR2).Enabled);
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Black);
}

TEST_F(AscentDetailsRecord, WarnsWhenTheCodeListVersionDiffers) {
  WriteRecord();
  SetValue(Gts(), "BUFR", "bufrcnf", "7");
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(),
            txt("ВНИМАНИЕ!\rВозможен конфликт версий BUFRCODES.CNF:\rАктуальная версия-1\r"
                "Использовалась версия-7\rКодовые цифры могли измениться!"));
  EXPECT_TRUE(d.Loaded);
}

TEST_F(AscentDetailsRecord, NoSondeQuestionWithRaRaOn3WhenTheRecordExists) {
  WriteRecord();
  options.RaRaOn = 3;
  message.DataCode = 58;
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_EQ(d.cmbRaRa.ItemIndex, 3);  // the recorded choice stays
}

TEST_F(AscentDetailsRecord, ChangesMarkSentProductsForResending) {
  WriteRecord();
  SetValue(Gts(), "Ascent", "observer", txt("ИВН"));
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  EXPECT_EQ(d.gbxBBB.Colour, TColour::Black);

  // The termination reason only concerns "BUFRII".
  d.ChooseItem(dtTermination, 2);
  EXPECT_EQ(d.Button(ptBUFR2).Colour, TColour::Red);
  EXPECT_EQ(d.Button(ptBUFR1).Colour, TColour::Black);
  EXPECT_EQ(d.Button(ptTTBB).Colour, TColour::Black);
  EXPECT_EQ(d.gbxBBB.Colour, TColour::Red);
  EXPECT_TRUE(d.DetailsChanged);
  EXPECT_EQ(d.gbxInfo.Colour, TColour::Blue);

  // The serial concerns both BUFR products.
  d.EnterText(dtSerial, "X1");
  EXPECT_EQ(d.Button(ptBUFR1).Colour, TColour::Red);

  // The sonde type goes into part B too (InjectRaRa), unless BBB is ticked.
  d.SetBBB(true, true, 0);
  d.ChooseItem(dtSondeType, 1);
  EXPECT_EQ(d.Button(ptTTBB).Colour, TColour::Black);
  d.SetBBB(false, true, 0);
  d.ChooseItem(dtSondeType, 2);
  EXPECT_EQ(d.Button(ptTTBB).Colour, TColour::Red);
  EXPECT_EQ(d.gbxBBB.Colour, TColour::Red);
}

// What the send workflow records is what the next opening restores.
TEST_F(AscentDetails, ASendRecordWrittenFromTheDetailsRestoresThem) {
  options.Repeated = true;
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.ChooseItem(dtRepeated, 1);
  d.ChooseItem(dtTermination, 5);
  d.EnterValue(dtAscentNumber, 123);
  d.EnterValue(dtTrainLength, 32.5);
  d.SetBBB(true, true, 0);
  const tAscentDetails sent = d.Values();
  ASSERT_TRUE(d.DetailsChanged);
  EXPECT_TRUE(MarkProductSent({ptBUFR2, d.BBB, clock.NowLocal()}, tDiroSettings(), message, sent,
                              d.DetailsChanged)
                  .DetailsWritten);

  TAscentDetails& again = Make();
  ASSERT_TRUE(again.OpenAscent(ascent));
  const tAscentDetails restored = again.Values();
  EXPECT_EQ(restored.Number, 123);
  EXPECT_TRUE(restored.Repeated);
  EXPECT_EQ(restored.SondeIndex, sent.SondeIndex);
  EXPECT_EQ(restored.SerialNumber, "123");
  EXPECT_EQ(restored.BalloonIndex, 1);
  EXPECT_EQ(restored.GasIndex, 0);
  EXPECT_DOUBLE_EQ(restored.NozzleLift, sent.NozzleLift);
  EXPECT_DOUBLE_EQ(restored.TrainLength, 32.5);
  EXPECT_EQ(restored.TerminationIndex, 5);
  EXPECT_EQ(restored.Observer, txt("ИВН"));
  EXPECT_EQ(again.Button(ptBUFR2).Text, "BUFRII-CCA");
  EXPECT_TRUE(again.Button(ptBUFR2).StruckOut);
  for (int tag = 1; tag <= 10; ++tag) EXPECT_TRUE(again.DetailValid(tag)) << tag;
  EXPECT_TRUE(again.Button(ptBUFR1).Enabled);
  EXPECT_TRUE(again.Button(ptBUFR2).Enabled);
  EXPECT_FALSE(again.DetailsChanged);
}

// --- supervisors and ASCVAR.CNF -----------------------------------------------------------

TEST_F(AscentDetails, DeletingOneSupervisorAndAddingAnotherKeepsTheNewOne) {
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("АБВ"), txt("ГДЕ")});
  TAscentDetails& d = Make();
  ASSERT_TRUE(d.OpenAscent(ascent));
  d.EnterText(dtObserver, txt("ГДЕ"));
  d.btnDelObserverClick();
  EXPECT_EQ(d.cmbObserver.Items, std::vector<std::string>{txt("АБВ")});
  EXPECT_EQ(d.cmbObserver.Text, txt("АБВ"));
  d.EnterText(dtObserver, txt("жзи"));
  d.SaveAscentDefaults();
  std::vector<std::string> stored;
  ReadObservers(TMyIniFile(Ascvar()), stored);
  EXPECT_EQ(stored, (std::vector<std::string>{txt("АБВ"), txt("ЖЗИ")}));
}

TEST_F(AscentDetails, DeletingTheLastSupervisorLeavesTheDetailInvalid) {
  TMyIniFile ini(Ascvar());
  WriteObservers(ini, {txt("АБВ")});
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.ChooseItem(dtObserver, 0);
  ASSERT_TRUE(d.Button(ptBUFR1).Enabled);
  d.btnDelObserverClick();  // АБВ; ИВН, typed before, is left
  d.ChooseItem(dtObserver, 0);
  d.btnDelObserverClick();
  EXPECT_TRUE(d.cmbObserver.Items.empty());
  EXPECT_FALSE(d.DetailValid(dtObserver));
  EXPECT_FALSE(d.Button(ptBUFR1).Enabled);
  EXPECT_EQ(d.cmbObserver.Colour, TColour::Red);
}

TEST_F(AscentDetails, SavesTheLastUsedDetails) {
  SetValue(Ascvar(), "LAST", "num", "41");
  SetValue(Ascvar(), "LAST", "dt", "15.05.2024 11:31:00");
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.EnterValue(dtAscentNumber, 57);
  d.EnterValue(dtNozzleLift, 1.35);
  // The counters are the file's: what the other front end took since this
  // one started is not put back by the end of this run.
  d.Counters.BUFRSequence = 3;
  d.Counters.TextFile = 7;
  SetValue(Ascvar(), "BUFR", "NNN", "12");
  SetValue(Ascvar(), "TLG", "tNNNNNNNN", "99");
  d.SaveAscentDefaults();
  TMyIniFile a(Ascvar());
  EXPECT_EQ(a.ReadInteger("Ascent", "RaRa", -1), 0);
  EXPECT_EQ(a.ReadInteger("Ascent", "bmanuf", -1), 1);
  EXPECT_EQ(a.ReadInteger("Ascent", "gas", -1), 0);
  EXPECT_EQ(a.ReadInteger("Ascent", "nozzle", -1), 135);
  EXPECT_EQ(a.ReadInteger("Ascent", "train", -1), 2000);
  EXPECT_EQ(a.ReadInteger("Ascent", "repeated", -1), 0);
  EXPECT_FALSE(a.ValueExists("Ascent", "termination"));
  EXPECT_EQ(a.ReadInteger("BUFR", "NNN", -1), 12);
  EXPECT_EQ(a.ReadInteger("TLG", "tNNNNNNNN", -1), 99);
  // The same launch second: [LAST] stays.
  EXPECT_EQ(a.ReadInteger("LAST", "num", -1), 41);

  message.LaunchAt = EncodeDateTime(2024, 5, 15, 11, 31, 1);
  ASSERT_TRUE(d.OpenAscent(ascent));
  d.EnterValue(dtAscentNumber, 58);
  d.ChooseItem(dtTermination, 3);
  d.SaveAscentDefaults();
  EXPECT_EQ(a.ReadInteger("LAST", "num", -1), 58);
  EXPECT_EQ(a.ReadString("LAST", "dt", ""), "15.05.2024 11:31:01");
  EXPECT_EQ(a.ReadInteger("Ascent", "termination", -1), 3);

  // And read back by the next run.
  TAscentDetails& next = Make();
  EXPECT_EQ(next.speAscentNumber.Value, 59);
  EXPECT_DOUBLE_EQ(next.speNozzleLift.Value, 1.35);
  EXPECT_EQ(next.cmbBalloon.ItemIndex, 1);
}

TEST_F(AscentDetails, LastUsedAndSendRecordRoundTheSameWay) {
  TAscentDetails& d = Make();
  OpenAndComplete(d);
  d.EnterValue(dtTrainLength, 20.125);  // 2012.5 hundredths: ties to even
  d.SaveAscentDefaults();
  MarkProductSent({ptBUFR1, "", clock.NowLocal()}, tDiroSettings{}, message, d.Values(), true);
  EXPECT_EQ(TMyIniFile(Ascvar()).ReadInteger("Ascent", "train", -1), 2012);
  EXPECT_EQ(TMyIniFile(Gts()).ReadInteger("Ascent", "train", -1), 2012);
}

}  // namespace
