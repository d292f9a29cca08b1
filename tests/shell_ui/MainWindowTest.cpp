#include <gtest/gtest.h>

#include <QApplication>

#include "shell/ui/mfUlmar.h"

namespace {

TEST(MainWindow, ShowsItsCaptionAndCloses) {
  TmfUlmar window;
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Аэрология - отправка"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
