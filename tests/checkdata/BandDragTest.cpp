/*
 * Checks the pixel mapping of a logarithmic pressure axis, which part of a two-edge pressure band
 * a press grabs, and how a drag moves one edge or the whole band while holding it inside a full
 * pressure range. It then checks how the check presenter turns such a drag into a level selection.
 * The pure cases share kAxis, where each tenfold step of pressure takes 100 pixels, so an expected
 * pixel is 100·log10(p/10). A drag keeps state between calls: Start fixes the grip and the press
 * position, each MoveTo works from the last position, and Stop makes MoveTo hand the band back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProfileBuilder.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/BandDrag.h"
#include "checkdata/CheckDataPresenter.h"

namespace {

// 10 … 1000 hPa on 200 pixels: a decade every 100 pixels.
const tPressurePixels kAxis{{10, 1000}, 0, 200};

TEST(BandDrag, PressureAxisInPixelsIsLogarithmic) {
  // 31.6227766 is 10·√10, half a decade, so it lands on 50 pixels; checking each pair both ways
  // shows the two mappings invert each other.
  const double cases[][2] = {{10, 0}, {100, 100}, {1000, 200}, {31.6227766, 50}};
  for (const auto& c : cases) {
    EXPECT_NEAR(kAxis.ToPixel(c[0]), c[1], 1e-6) << c[0];
    EXPECT_NEAR(kAxis.ToPressure(c[1]), c[0], 1e-6) << c[1];
  }
}

TEST(BandDrag, WhatAPressGrabs) {
  const tBandPair band{500, 300};  // 169.9 and 147.7 pixels
  struct tCase {
    const char* name;
    tBandPair band;
    double y;
    TBandGrip grip;
  };
  // Edge hits allow a few pixels of slack: 172.8 is about 2.9 px from the start edge at 169.9 and
  // still grabs it, while 180 grabs nothing. When both edges coincide the start edge wins, and
  // edges given in reverse order still enclose a body.
  const tCase cases[] = {
      {"on the start edge", band, 170, TBandGrip::StartEdge},
      {"three pixels off the start edge", band, 172.8, TBandGrip::StartEdge},
      {"on the end edge", band, 147, TBandGrip::EndEdge},
      {"between the edges", band, 160, TBandGrip::Body},
      {"above the band", band, 100, TBandGrip::None},
      {"below the band", band, 180, TBandGrip::None},
      {"a band of one level: its start edge", {500, 500}, 169, TBandGrip::StartEdge},
      {"edges given the other way round", {300, 500}, 160, TBandGrip::Body},
  };
  for (const tCase& c : cases) EXPECT_EQ(BandGripAt(c.band, kAxis, c.y), c.grip) << c.name;
}

TEST(BandDrag, EdgeFollowsTheMouseWithinTheFullRange) {
  const tRange full{20, 800};
  TBandDrag drag;
  drag.Start(TBandGrip::StartEdge, 170);
  // The edge goes to the mouse pixel itself, not by the offset from the press at 170: 100 px is
  // exactly 100 hPa, and the other edge stays at 300.
  EXPECT_NEAR(drag.MoveTo({500, 300}, 100, kAxis, full).Start, 100, 1e-9);
  EXPECT_EQ(drag.MoveTo({500, 300}, 100, kAxis, full).End, 300);
  // 199 px is about 977 hPa, past the range's 800, so the edge stops at 800; in the same way 0 px,
  // 10 hPa, stops at the top of 20.
  EXPECT_EQ(drag.MoveTo({500, 300}, 199, kAxis, full).Start, 800);  // held at the ground
  drag.Start(TBandGrip::EndEdge, 147);
  EXPECT_NEAR(drag.MoveTo({500, 300}, 50, kAxis, full).End, 31.6227766, 1e-6);
  EXPECT_EQ(drag.MoveTo({500, 300}, 0, kAxis, full).End, 20);  // held at the top
  drag.Stop();
  EXPECT_EQ(drag.MoveTo({500, 300}, 0, kAxis, full), (tBandPair{500, 300}));
}

TEST(BandDrag, BodyKeepsItsSizeOnScreenAndIsHeldInside) {
  const tRange full{20, 800};
  TBandDrag drag;
  drag.Start(TBandGrip::Body, 160);
  tBandPair b{500, 300};
  const double height = kAxis.ToPixel(b.Start) - kAxis.ToPixel(b.End);
  // Ten pixels up, then five more: both edges move by the same pixels.
  for (double y : {150.0, 145.0}) {
    // Each move is measured from the previous mouse position, so the second shifts the band 5
    // pixels, not 15.
    const tBandPair moved = drag.MoveTo(b, y, kAxis, full);
    EXPECT_NEAR(kAxis.ToPixel(moved.Start) - kAxis.ToPixel(moved.End), height, 1e-9);
    EXPECT_NEAR(kAxis.ToPixel(moved.Start), kAxis.ToPixel(b.Start) - (y == 150 ? 10 : 5), 1e-9);
    b = moved;
  }
  // Far down: held at the full range's bottom, keeping the width in hPa that
  // the moved band had, and the reference height is now the band's middle on
  // the axis.
  const double width =
      kAxis.ToPressure(kAxis.ToPixel(b.Start) + 50) - kAxis.ToPressure(kAxis.ToPixel(b.End) + 50);
  // 50 px down from 145 would put the start near 1120 hPa, so the band is pushed back until its
  // start is 800, keeping the hPa width of the unclamped shift.
  b = drag.MoveTo(b, 195, kAxis, full);
  EXPECT_DOUBLE_EQ(b.Start, 800);
  EXPECT_NEAR(b.Start - b.End, width, 1e-9);
  const double middle = kAxis.ToPixel(std::sqrt(b.Start * b.End));
  // After the clamp the reference becomes the band's middle pixel, the pixel of the geometric mean
  // of its edges, so a move to that pixel changes nothing.
  const tBandPair still = drag.MoveTo(b, middle, kAxis, full);
  EXPECT_NEAR(still.Start, b.Start, 1e-9);
  EXPECT_NEAR(still.End, b.End, 1e-9);
  const tBandPair up = drag.MoveTo(b, middle - 4, kAxis, full);
  EXPECT_NEAR(kAxis.ToPixel(up.Start), kAxis.ToPixel(800) - 4, 1e-9);
}

TEST(BandDrag, PresenterMovesBothBandsAndSyncsTheSelectionOnRelease) {
  auto m = TProfileBuilder{.Count = 40}.Build();
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::Fail);
  TCheckDataPresenter check(*m, false, prompt);
  ASSERT_TRUE(check.Open());
  const auto P = [&](int i) { return double(m->Profile.Levels[i].Pressure); };
  check.BandChanged(P(10), P(20));
  const tLevelSelection before = check.Selection;
  const tPressurePixels axis{check.Axes.TH.Pressure, 0, 400};
  const double middle = (axis.ToPixel(P(10)) + axis.ToPixel(P(20))) / 2;

  EXPECT_FALSE(check.StartBandDrag(axis, axis.ToPixel(P(30))));  // outside: nothing grabbed
  EXPECT_FALSE(check.BandDrag.Active());
  ASSERT_TRUE(check.StartBandDrag(axis, middle));
  EXPECT_EQ(check.BandDrag.Grip(), TBandGrip::Body);
  // Up by the pixels between two levels: the band moves, the selection waits.
  const double step = axis.ToPixel(P(10)) - axis.ToPixel(P(15));
  check.DragBand(axis, middle - step);
  EXPECT_NEAR(check.Bands.Start, P(15), 1e-3);
  EXPECT_EQ(check.Selection, before);
  // Release snaps both selection and band to levels: the end edge becomes the last selected
  // level's pressure, and SelLast − 15 + 1 table rows are selected.
  check.EndBandDrag();
  EXPECT_FALSE(check.BandDrag.Active());
  EXPECT_EQ(check.Selection.SelFirst, 15);
  EXPECT_EQ(check.Bands, (tBandPair{P(15), check.Selection.SelEndPressure}));
  EXPECT_EQ(check.Table.SelectedCount(), check.Selection.SelLast - 14);

  // An edge: only the end moves; a press that was a click changes nothing.
  ASSERT_TRUE(check.StartBandDrag(axis, axis.ToPixel(check.Bands.End)));
  EXPECT_EQ(check.BandDrag.Grip(), TBandGrip::EndEdge);
  check.DragBand(axis, axis.ToPixel(P(35)));
  check.EndBandDrag();
  EXPECT_EQ(check.Selection, (tLevelSelection{15, 35, P(15), P(35)}));
  ASSERT_TRUE(check.StartBandDrag(axis, axis.ToPixel(P(25))));
  // A cancelled press leaves nothing for EndBandDrag to apply.
  check.CancelBandDrag();
  check.EndBandDrag();
  EXPECT_EQ(check.Selection, (tLevelSelection{15, 35, P(15), P(35)}));
}

}  // namespace
