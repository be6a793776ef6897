// The hint's marks on the ground: arrows point the way the car moves, and
// the place where it stops to change direction is marked once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/autopilot/HintGhostTrail.h"

TEST(HintGhostTrail, ArrowsPointTheWayTheCarMovesAndTheTurnIsMarkedWhereItStops) {
  // Four metres forward along +x, then two back.
  std::vector<autopilot::PathPoint> route;
  for (int i = 0; i <= 40; ++i) route.push_back({{i * 0.1f, 0, 0}, 1});
  for (int i = 1; i <= 20; ++i) route.push_back({{4.0f - i * 0.1f, 0, 0}, -1});
  autopilot::CarShape shape;
  auto m = hint_trail::trailMarks(route, shape, 1.0f);
  ASSERT_FALSE(m.empty());
  using hint_trail::MarkKind;
  auto turn = std::find_if(m.begin(), m.end(), [](auto& k) { return k.kind == MarkKind::Turn; });
  ASSERT_NE(turn, m.end());
  EXPECT_EQ(std::count_if(m.begin(), m.end(), [](auto& k) { return k.kind == MarkKind::Turn; }), 1);
  // Under the middle of the car where it stops, x = 4 m plus the axle's lead.
  EXPECT_NEAR(turn->x, 4.0f + shape.axleToCentre, 0.05f);
  for (auto k = m.begin(); k != m.end(); ++k) {
    if (k->kind == MarkKind::Turn) continue;
    // A yaw of -90 points an arrow along +x (forward here), +90 along -x.
    float expected = k < turn ? -90.0f : 90.0f;
    EXPECT_NEAR(std::remainder(k->yawDegrees - expected, 360.0f), 0.0f, 0.5f);
    EXPECT_EQ(k->kind, k < turn ? MarkKind::Forward : MarkKind::Reverse);
  }
  EXPECT_NEAR(m.back().x, 2.0f + shape.axleToCentre, 0.05f) << "the last arrow at the route's end";
}
