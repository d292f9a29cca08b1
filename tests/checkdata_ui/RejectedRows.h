#pragma once
// The rows the BUFR tests reject in the data check window, and how the BUFR
// product decoded by ecCodes must show them: the temperatures (and with them
// the dew points) of levels 10..30 rejected with Shift+F3, the whole levels
// 40..42 with Shift+F2; a wholly rejected level is not written, a rejected
// temperature is written as missing.
#include <gtest/gtest.h>

#include <QListView>
#include <QTest>
#include <cmath>
#include <map>
#include <string>

#include "BufrTestSupport.h"
#include "checkdata/ui/ProfileListModel.h"
#include "checkdata/ui/frmViewCheckData.h"
#include "model/UAMessage.h"

namespace {

// Rows first..last by mouse, then the key with Shift (reject).
inline void RejectRows(TfrmViewCheckData* w, int first, int last, Qt::Key key) {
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

inline bool TemperatureRejected(int level) { return level >= 10 && level <= 30; }
inline bool LevelRejected(int level) { return level >= 40 && level <= 42; }

inline void RejectTestRows(TfrmViewCheckData* w) {
  RejectRows(w, 10, 30, Qt::Key_F3);
  RejectRows(w, 40, 42, Qt::Key_F2);
}

// The BUFR message of a product file (its bulletin heading left out).
inline std::string BufrMessageOf(const std::string& file) {
  const size_t start = file.find("BUFR");
  const size_t end = file.rfind("7777");
  if (start == std::string::npos || end == std::string::npos) return {};
  return file.substr(start, end + 4 - start);
}

// The flags of levels 1..50 of the message and the product file written from it.
inline void ExpectTestRowsRejectedInBufr(const TUAMessage& m, const std::string& file) {
  const tDecodedBUFR decoded = DecodeWithEcCodes(BufrMessageOf(file));
  // Each level's temperature and dew point by its pressure (Pa).
  struct TDecodedLevel {
    bool tMissing = false, tdMissing = false;
    double t = 0;
  };
  std::map<long, TDecodedLevel> levels;
  long pressure = -1;
  for (const tDecodedValue& v : decoded.Values) {
    if (v.Code == 7004 && !v.Missing) pressure = std::lround(v.Value);
    if (v.Code == 12101 && pressure >= 0) {
      levels[pressure].tMissing = v.Missing;
      levels[pressure].t = v.Value;
    }
    if (v.Code == 12103 && pressure >= 0) levels[pressure].tdMissing = v.Missing;
  }
  ASSERT_GT(levels.size(), 40u);
  ASSERT_GT(m.Profile.LevelCount, 50);
  const auto at = [&](int i) {
    return levels.find(std::lround(m.Profile.Levels[i].Pressure * 10) * 10);
  };
  for (int i = 1; i <= 50; ++i) {
    SCOPED_TRACE(i);
    if (LevelRejected(i)) {
      EXPECT_EQ(m.Profile.Levels[i].RejFlags, rfAll);
      EXPECT_EQ(at(i), levels.end());
      continue;
    }
    ASSERT_NE(at(i), levels.end());
    const bool rejected = TemperatureRejected(i);
    EXPECT_EQ(m.Profile.Levels[i].RejFlags, rejected ? rfTemp | rfHumidity : 0);
    EXPECT_EQ(at(i)->second.tMissing, rejected);
    EXPECT_EQ(at(i)->second.tdMissing, rejected);
    if (!rejected) {
      EXPECT_NEAR(at(i)->second.t, m.Profile.Levels[i].Temp + 273.15, 0.006);
    }
  }
}

}  // namespace
