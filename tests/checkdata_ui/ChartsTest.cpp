// What the three check charts draw: their axes from the check's extents, the
// pressure labels, the points in the check's colours, the direction line.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "base/CodePage.h"
#include "checkdata/StandardAtmosphere.h"
#include "checkdata/ui/CheckAxisTicker.h"
#include "checkdata/ui/CheckPlottable.h"

namespace {

tRange RangeOf(const QCPAxis* axis) { return {axis->range().lower, axis->range().upper}; }

// Checks all eight visible axis ranges against a view; on DV the direction range belongs to the
// top axis and the speed range to the bottom one.
void ExpectAxes(const tChartFixture& f, const tLastViews& v, const char* step) {
  EXPECT_EQ(RangeOf(f.th->yAxis), v.TH.Pressure) << step;
  EXPECT_EQ(RangeOf(f.th->xAxis), v.TH.Temp) << step;
  EXPECT_EQ(RangeOf(f.th->xAxis2), v.TH.HeightDev) << step;
  EXPECT_EQ(RangeOf(f.dv->yAxis), v.DV.Pressure) << step;
  EXPECT_EQ(RangeOf(f.dv->xAxis2), v.DV.WindDir) << step;
  EXPECT_EQ(RangeOf(f.dv->xAxis), v.DV.WindSpeed) << step;
  EXPECT_EQ(RangeOf(f.xy->xAxis), v.XY.Lon) << step;
  EXPECT_EQ(RangeOf(f.xy->yAxis), v.XY.Lat) << step;
}

TEST(CheckCharts, AxesAreTheChecksExtentsAfterOpeningF8F9AndScaleWithoutRejected) {
  tChartFixture f(TProfileBuilder{.Count = 80}.Build());
  TCheckDataPresenter& c = *f.check;
  ExpectAxes(f, ViewsFrom(c.FullExtents), "opening");

  // The band is set by the pressures of levels 30 and 40, as a dragged band would set it, before
  // F8 zooms to it.
  c.BandChanged(f.P(30), f.P(40));
  c.ZoomToSelection();  // F8
  // The axes are read only after RenderAll, so the charts have taken the new views before they are
  // compared.
  f.RenderAll();
  ASSERT_TRUE(c.ZoomedToSelection);
  ExpectAxes(f, c.LastView, "F8");
  // A layer of 10 of 80 levels must cut the pressure range by more than half, which keeps the F8
  // check from passing if LastView were just the full view.
  EXPECT_LT(RangeOf(f.th->yAxis).Width(), c.FullExtents.Pressure.Width() / 2);

  c.Unzoom();  // F9
  f.RenderAll();
  ExpectAxes(f, ViewsFrom(c.FullExtents), "F9");

  // "?": the extents leave out the rejected upper part of the profile.
  const tExtents before = c.FullExtents;
  // Levels 60 to 79 are the top of the 80-level profile; they are rejected as whole levels, then
  // the scale is made without rejected levels.
  c.BandChanged(f.P(60), f.P(79));
  c.ClickFlagRej(TFlagButton::Level, true, false);
  c.SetScaleWithoutRejected(true);
  f.RenderAll();
  // The extents must change, or the "?" step would prove nothing.
  EXPECT_NE(c.FullExtents, before);
  ExpectAxes(f, ViewsFrom(c.FullExtents), "?");
}

TEST(CheckCharts, AxesAsDesigned) {
  tChartFixture f(TProfileBuilder{.Count = 40}.Build());
  struct tAxis {
    const char* name;
    QCPAxis* axis;
    QString title;
    QColor colour;
    bool bold;
  };
  // Each axis with its expected title, colour of title and tick labels, and boldness of the title
  // font.
  const tAxis axes[] = {
      {"TH pressure", f.th->yAxis, "P, гПа", Qt::black, false},
      {"TH temperature", f.th->xAxis, "T/dT, °C", Qt::red, false},
      {"TH height deviation", f.th->xAxis2, "dH,м", QColor(128, 64, 0), false},
      {"DV pressure", f.dv->yAxis, "P, гПa", Qt::black, false},
      {"DV speed", f.dv->xAxis, "f, м/с", Qt::blue, true},
      {"DV direction", f.dv->xAxis2, "D, °", QColor(128, 0, 64), true},
      {"XY longitude", f.xy->xAxis, "Долг,°", Qt::blue, true},
      {"XY latitude", f.xy->yAxis, "Шир,°", QColor(0, 0, 128), false},
  };
  for (const tAxis& a : axes) {
    EXPECT_TRUE(a.axis->visible()) << a.name;
    EXPECT_EQ(a.axis->label(), a.title) << a.name;
    EXPECT_EQ(a.axis->labelColor(), a.colour) << a.name;
    EXPECT_EQ(a.axis->tickLabelColor(), a.colour) << a.name;
    EXPECT_EQ(a.axis->labelFont().bold(), a.bold) << a.name;
  }
  for (TPressureChart* chart :
       {static_cast<TPressureChart*>(f.th.get()), static_cast<TPressureChart*>(f.dv.get())}) {
    // Both pressure axes are logarithmic and reversed, so 1000 hPa lies below 100 hPa on screen.
    EXPECT_EQ(chart->yAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_TRUE(chart->yAxis->rangeReversed());  // high pressure at the bottom
    EXPECT_GT(chart->yAxis->coordToPixel(1000), chart->yAxis->coordToPixel(100));
    EXPECT_FALSE(chart->yAxis2->visible());
  }
  EXPECT_FALSE(f.xy->xAxis2->visible());
  EXPECT_FALSE(f.xy->yAxis2->visible());
  const std::pair<TCheckChartView*, QColor> backgrounds[] = {{f.th.get(), QColor(255, 248, 234)},
                                                             {f.dv.get(), QColor(247, 250, 251)},
                                                             {f.xy.get(), QColor(247, 250, 251)}};
  for (const auto& [chart, colour] : backgrounds) {
    EXPECT_FALSE(chart->legend->visible());
    EXPECT_EQ(chart->minimumSize(), QSize(250, 250));
    // A corner of the chart, away from axes and labels.
    EXPECT_EQ(Picture(*chart).pixelColor(2, chart->height() - 3), colour)
        << chart->objectName().toStdString();
  }
  EXPECT_EQ(f.th->Band().Fill(), QColor(255, 223, 223));
  EXPECT_EQ(f.dv->Band().Fill(), QColor(224, 238, 241));
  EXPECT_EQ(f.dv->toolTip(), "Направление и скорость ветра");
  EXPECT_EQ(f.xy->toolTip(), "Горизонтальная траектория полета щара");
}

TEST(CheckCharts, LabelFormats) {
  struct tCase {
    double value;
    int decimals;
    const char* text;
  };
  // Examples of the format: -0.04 with one decimal gives "0", not "-0"; trailing zeros go, so
  // 850.0 with three decimals gives "850" and -0.5 with four gives "-0.5"; 0.12345 with four
  // decimals gives "0.1235".
  const tCase cases[] = {{1000, 1, "1000"}, {3.3, 1, "3.3"},        {-0.04, 1, "0"},
                         {12.25, 0, "12"},  {0.12345, 4, "0.1235"}, {-0.5, 4, "-0.5"},
                         {850.0, 3, "850"}};
  for (const tCase& c : cases)
    EXPECT_EQ(TCheckAxisTicker::Format(c.value, c.decimals), c.text) << c.value;
}

TEST(CheckCharts, StandardLevelLabelsExactlyWhenTheCheckAsksForThem) {
  // 200 levels from 1010 hPa up to 5 hPa leave room both for wide views that take standard levels
  // and for thin layers that do not.
  tChartFixture f(TProfileBuilder{.Count = 200, .PBottom = 1010, .PTop = 5}.Build());
  TCheckDataPresenter& c = *f.check;
  struct tCase {
    const char* name;
    int first, last;  // the layer F8 zooms to; -1: the full view
    bool standard;
  };
  const tCase cases[] = {
      {"the whole profile", -1, -1, true},       {"the ground level alone", 0, 0, false},
      {"a layer around 440 hPa", 30, 32, false}, {"the top of the profile", 195, 199, false},
      {"the lower half", 0, 100, true},
  };
  for (const tCase& k : cases) {
    if (k.first < 0) {
      c.Unzoom();
    } else {
      c.BandChanged(f.P(k.first), f.P(k.last));
      c.ZoomToSelection();
    }
    f.RenderAll();
    for (TPressureChart* chart :
         {static_cast<TPressureChart*>(f.th.get()), static_cast<TPressureChart*>(f.dv.get())}) {
      // The check decides per chart number whether its labels are standard levels or multiples of
      // an increment; the ticks must follow that decision.
      const tPressureLabels labels = c.PressureLabels(chart->Number());
      ASSERT_EQ(labels.Standard, k.standard) << k.name;
      const QVector<double> ticks = chart->yAxis->tickVector();
      const QVector<QString> texts = chart->yAxis->tickVectorLabels();
      ASSERT_FALSE(ticks.isEmpty()) << k.name;
      const QCPRange r = chart->yAxis->range();
      for (int i = 0; i < ticks.size(); ++i) {
        // Only ticks inside the visible range are checked.
        if (!r.contains(ticks[i])) continue;
        if (labels.Standard) {
          EXPECT_NE(std::find(kStandardLevels.begin(), kStandardLevels.end(), ticks[i]),
                    kStandardLevels.end())
              << k.name << " " << ticks[i];
        } else {
          // Without standard levels every tick is a whole multiple of the increment: its remainder
          // after dividing by it is zero.
          EXPECT_NEAR(std::remainder(ticks[i], labels.Increment), 0, 1e-9) << k.name;
        }
        // Tick texts have one decimal on TH and three on DV.
        EXPECT_EQ(texts[i], TCheckAxisTicker::Format(ticks[i], chart == f.th.get() ? 1 : 3));
      }
      // With standard labels the check also goes the other way: no standard level in view may be
      // left without a tick.
      if (labels.Standard) {  // every standard level in view is labelled
        for (double p : kStandardLevels) {
          if (r.contains(p)) {
            EXPECT_TRUE(ticks.contains(p)) << k.name << " " << p;
          }
        }
      }
    }
  }
}

// Six levels far apart, each with one kind of rejection (and one whole).
std::unique_ptr<TTestMessage> FlaggedLevels(uint8_t systemCode) {
  // Seven levels, 130 hPa apart from 1000 down to 220 hPa, each with its own flag from the list:
  // level 0 none, level 6 all.
  auto m = std::make_unique<TTestMessage>(0x01FF);
  const uint8_t flags[] = {0, rfTemp, rfHumidity, rfHeight, rfWind, rfPosition, rfAll};
  m->Profile.LevelCount = 7;
  for (int i = 0; i < 7; ++i) {
    const double p = 1000 - 130 * i;
    // Every value moves with the level, so the points of each series lie far apart and a pixel
    // read back belongs to one point only.
    m->Profile.Levels[i] =
        MakeLevel(p, 20 - 9 * i, 5 - 9 * i, StandardAtmosphereHeight(p) - 300 + 100 * i,
                  20 + 40 * i, 3 + 4 * i, 0.1 * i, 0.15 * i);
    m->Profile.Levels[i].RejFlags = flags[i];
  }
  // The sounding system code is a parameter because the drawn point size depends on it.
  m->Station.SystemCode = systemCode;
  return m;
}

// The drawn colour of every point of every series, read back from the
// picture with only that series shown.
TEST(CheckCharts, PointColoursReadBackAreTheChecksForEveryRejectionBit) {
  tChartFixture f(FlaggedLevels(1));
  TCheckDataPresenter& c = *f.check;
  // With levels 3 to 5 banded, the XY points 3 to 5 are the selected ones, and the temperature
  // flag set here also applies to them.
  c.BandChanged(f.P(3), f.P(5));                   // the track marks levels 3 to 5
  c.ClickFlagRej(TFlagButton::Temp, true, false);  // and a flag set in the window
  c.BandChanged(f.P(3), f.P(5));
  f.RenderAll();
  const tCheckCharts& series = c.Charts;
  struct tSeries {
    TCheckChartView* chart;
    int index;  // among the chart's point series
    const tChartSeries* data;
  };
  const tSeries all[] = {{f.th.get(), 0, &series.T},  {f.th.get(), 1, &series.Td},
                         {f.th.get(), 2, &series.dH}, {f.dv.get(), 0, &series.V},
                         {f.dv.get(), 1, &series.D},  {f.xy.get(), 0, &series.XY}};
  for (const tSeries& s : all) {
    // All plottables are hidden and only the series under test is shown, so each pixel read
    // belongs to it; visibility is restored afterwards for the next series.
    for (int i = 0; i < s.chart->plottableCount(); ++i) s.chart->plottable(i)->setVisible(false);
    TCheckPlottable* points = s.chart->PointSeries()[s.index];
    points->setVisible(true);
    const QImage picture = Picture(*s.chart);
    for (int i = 0; i < 7; ++i) {
      const tChartPoint& pt = s.data->Points[i];
      const bool selected = s.data->Kind == TSeriesKind::XY && i >= 3 && i <= 5;
      // The expected colour comes from the series kind, whether that item of the level's flags is
      // rejected, and for XY alone whether the level is selected.
      const tRGB expected =
          PointColour(s.data->Kind, SeriesItemRejected(s.data->Kind, c.LevelFlags[i]), selected);
      EXPECT_EQ(pt.Colour, expected) << s.data->Title << " " << i;
      const QPoint at = points->PixelOf(i);
      EXPECT_EQ(picture.pixelColor(at), QColor(expected.R, expected.G, expected.B))
          << s.data->Title << " level " << i;
    }
    for (int i = 0; i < s.chart->plottableCount(); ++i) s.chart->plottable(i)->setVisible(true);
  }
  // Every rejection colour has been seen.
  EXPECT_EQ(series.T.Points[1].Colour, clr::Blue);
  EXPECT_EQ(series.Td.Points[2].Colour, clr::Teal);
  EXPECT_EQ(series.dH.Points[3].Colour, clr::Lime);
  EXPECT_EQ(series.V.Points[4].Colour, clr::Fuchsia);
  EXPECT_EQ(series.D.Points[4].Colour, clr::Green);
  EXPECT_EQ(series.XY.Points[5].Colour, clr::Red);
  EXPECT_EQ(series.XY.Points[6].Colour, clr::Lime);
  EXPECT_EQ(series.XY.Points[4].Colour, clr::Cyan);
  EXPECT_EQ(series.T.Points[4].Colour, clr::Blue);  // flagged in the window
}

TEST(CheckCharts, PointSizeBySoundingSystem) {
  for (uint8_t system : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    // Systems 0, 2, 4, 6 and 7 draw points of size 3, the others size 2.
    const bool large = system == 0 || system == 2 || system == 4 || system == 6 || system == 7;
    tChartFixture f(FlaggedLevels(system));
    for (int i = 0; i < f.th->plottableCount(); ++i) f.th->plottable(i)->setVisible(false);
    TCheckPlottable* t = f.th->PointSeries()[0];
    t->setVisible(true);
    const QImage picture = Picture(*f.th);
    const QPoint at = t->PixelOf(0);
    const QColor red(255, 0, 0);
    EXPECT_EQ(t->PointSize(), large ? 3 : 2) << int(system);
    // Level 0 has no flags, so its T point is red; both sizes cover the pixel above-left and the
    // centre, only size 3 the one below-right, and neither reaches two pixels away.
    EXPECT_EQ(picture.pixelColor(at + QPoint(-1, -1)), red) << int(system);
    EXPECT_EQ(picture.pixelColor(at), red) << int(system);
    EXPECT_EQ(picture.pixelColor(at + QPoint(1, 1)) == red, large) << int(system);
    EXPECT_NE(picture.pixelColor(at + QPoint(2, 2)), red) << int(system);
  }
}

TEST(CheckCharts, WindTurningThroughNorthLeavesAndReentersWithoutAStroke) {
  auto m = std::make_unique<TTestMessage>(0x01FF);
  // Direction turns from 350 through 355 and 5 to 10 degrees, crossing north between 850 and 800
  // hPa.
  const double levels[][2] = {{900, 350}, {850, 355}, {800, 5}, {750, 10}};
  m->Profile.LevelCount = 4;
  for (int i = 0; i < 4; ++i)
    m->Profile.Levels[i] = MakeLevel(levels[i][0], 10, 5, 1000, levels[i][1], 8);
  tChartFixture f(std::move(m));
  for (int i = 0; i < f.dv->plottableCount(); ++i) f.dv->plottable(i)->setVisible(false);
  // Plottable 1 is the direction line, shown alone so any purple pixel belongs to it.
  f.dv->plottable(1)->setVisible(true);  // the direction line alone
  const QImage picture = Picture(*f.dv);
  const QColor purple(128, 0, 128);
  QCPAxis* d = f.dv->xAxis2;
  QCPAxis* p = f.dv->yAxis;
  // Looks along one pixel row between two directions for any purple pixel.
  auto purpleIn = [&](int y, double dFrom, double dTo) {
    for (int x = int(d->coordToPixel(dFrom)); x <= int(d->coordToPixel(dTo)); ++x)
      if (picture.pixelColor(x, y) == purple) return true;
    return false;
  };
  // Across the middle of the chart, all the way between 850 and 800 hPa: nothing.
  int rows = 0;
  // Two pixels are kept clear of each level; between 850 and 800 hPa no stroke may cross the chart
  // from 355 back to 5 degrees.
  for (int y = int(p->coordToPixel(850)) - 2; y >= int(p->coordToPixel(800)) + 2; --y, ++rows)
    EXPECT_FALSE(purpleIn(y, 20, 340)) << "row " << y;
  // At least 11 rows must be scanned, or the check above would be empty.
  EXPECT_GT(rows, 10);
  // The line is there: leaving on the right above 850 hPa, back on the left below 800.
  EXPECT_TRUE(purpleIn(int(p->coordToPixel(846)), 350, d->range().upper));
  // The line still leaves through the right edge just above 850 hPa and comes back through the
  // left edge just below 800 hPa.
  EXPECT_TRUE(purpleIn(int(p->coordToPixel(804)), d->range().lower, 10));
  // and between the other levels as an ordinary line.
  EXPECT_TRUE(purpleIn(int(p->coordToPixel(875)), 340, d->range().upper));
}

TEST(CheckCharts, TrackChartWithoutATrackHasNothingToShow) {
  tChartFixture f(TProfileBuilder{.Count = 30, .Track = false}.Build());
  // A profile without a track leaves the track chart with no points and raises no prompt.
  EXPECT_FALSE(f.check->HasTrajectory);
  EXPECT_TRUE(f.check->Charts.XY.Points.empty());
  EXPECT_TRUE(f.prompt.Asked().empty());  // and no axis complaint
}

TEST(CheckCharts, AnAxisTheChartCannotTakeIsReportedAndKeptAsShown) {
  tChartFixture f(TProfileBuilder{.Count = 30}.Build());
  const tRange shown = f.check->Axes.TH.Temp;
  // A temperature range of zero width, 5 to 5, is one the chart cannot take.
  f.check->Axes.TH.Temp = {5, 5};
  f.prompt.Answer(mrOk);
  f.th->Render();
  ASSERT_EQ(f.prompt.Asked().size(), 1u);
  EXPECT_EQ(f.prompt.Asked()[0].Text(), txt("Осторожно, слишком крупный масштаб!"));
  // After the single warning the range already shown is kept both in the check's view and on the
  // axis, so a second render finds nothing to report.
  EXPECT_EQ(f.check->Axes.TH.Temp, shown);
  EXPECT_EQ(RangeOf(f.th->xAxis), shown);
  f.th->Render();  // nothing more to report
  EXPECT_EQ(f.prompt.Asked().size(), 1u);
}

}  // namespace
