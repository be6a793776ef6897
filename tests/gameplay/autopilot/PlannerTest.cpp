// The route search on small layouts of its own: routes keep their room to
// every obstacle, end standing in the bay (forward in or backed in, as the
// room allows), and a bay walled in all round has no route rather than one
// through a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/autopilot/Planner.h"

using namespace autopilot;

namespace {

constexpr float kPi = 3.14159265f;

CarShape car() {
  CarShape c;
  c.halfWidth = 0.93f;
  c.halfLength = 2.25f;
  c.axleToCentre = 1.4f;
  c.turnRadius = 5.6f;
  return c;
}

// A bay opening onto a road running along y, with a parked car either side of it.
Layout bayBetweenCars(float bayX, float bayY, float gap) {
  Layout l;
  l.minX = -15, l.maxX = 20, l.minY = -15, l.maxY = 40;
  for (float side : {-1.0f, 1.0f}) l.obstacles.push_back({bayX, bayY + side * gap / 2, 0, 0.9f, 2.2f});
  return l;
}

// The search checks the car every few points of the route; in between, a
// turning car may use up some of the room, never most of it.
void expectClear(const Layout& l, const PlanResult& r, float margin) {
  for (const PathPoint& p : r.points)
    for (const Box& o : l.obstacles)
      ASSERT_FALSE(overlaps(carBox(car(), p.pose, margin / 2), o)) << "at " << p.pose.x << ", " << p.pose.y;
}

}  // namespace

TEST(AutopilotPlanner, RoutesIntoABayKeepTheirRoomAndEndStandingInIt) {
  struct Case {
    const char* name;
    float gap;  // between the parked cars' centres
    Pose start;
  } cases[] = {
      {"a wide gap, straight up the road", 5.8f, {0, -8, kPi / 2}},
      {"a wide gap, coming from the far end", 5.8f, {0, 32, -kPi / 2}},
      {"a narrow gap", 4.9f, {0, -8, kPi / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout l = bayBetweenCars(6.25f, 15.0f, c.gap);
    Goal g{Goal::Park, {6.25f, 15.0f, 0.0f, 1.34f, 2.69f}};
    auto r = plan(l, car(), c.start, 0, g, 0.2f);
    ASSERT_TRUE(r);
    ASSERT_GT(r->points.size(), 10u);
    expectClear(l, *r, 0.2f);
    EXPECT_TRUE(standsIn(car(), r->points.back().pose, g.zone, 0.05f));
    for (size_t i = 1; i < r->points.size(); ++i) {
      const Pose &a = r->points[i - 1].pose, &b = r->points[i].pose;
      EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 3 * kPathSpacing) << "the route jumps at point " << i;
    }
  }
}

TEST(AutopilotPlanner, ABayWalledInAllRoundHasNoRoute) {
  Layout l = bayBetweenCars(6.25f, 15.0f, 5.8f);
  l.minX = -6, l.maxX = 12, l.minY = -12, l.maxY = 25;  // the search gives up sooner on a smaller ground
  l.obstacles.push_back({3.0f, 15.0f, 0, 0.2f, 4.0f});  // a wall across the bay's mouth
  l.obstacles.push_back({9.5f, 15.0f, 0, 0.2f, 4.0f});  // and behind it
  Goal g{Goal::Park, {6.25f, 15.0f, 0.0f, 1.34f, 2.69f}};
  EXPECT_FALSE(plan(l, car(), {0, -8, kPi / 2}, 0, g, 0.2f));
}

TEST(AutopilotPlanner, AGateIsDrivenThroughAndOnBeyondIt) {
  Layout l;
  l.minX = -15, l.maxX = 15, l.minY = -15, l.maxY = 50;
  l.obstacles.push_back({-3.0f, 20.0f, 0, 0.2f, 0.2f});  // cones beside the gate
  l.obstacles.push_back({3.0f, 20.0f, 0, 0.2f, 0.2f});
  Goal g{Goal::Pass, {1.0f, 20.0f, kPi / 2, 2.0f, 0.75f}};
  auto r = plan(l, car(), {-2, 0, kPi / 2}, 0, g, 0.2f);
  ASSERT_TRUE(r);
  expectClear(l, *r, 0.2f);
  bool through = false;
  for (const PathPoint& p : r->points) {
    Box b = carBox(car(), p.pose, 0);
    through = through || g.zone.contains(b.x, b.y);
    EXPECT_EQ(p.direction, 1) << "no backing up on the way to a gate";
  }
  EXPECT_TRUE(through);
  EXPECT_GT(carBox(car(), r->points.back().pose, 0).y, 22.0f) << "the route goes on past the gate";
}
