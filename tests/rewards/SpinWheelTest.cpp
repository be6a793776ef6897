// Spin wheels: the slice table, which slice a final angle reports, the
// rotating wheel's timing and speed curve, and the punching wheel's beat.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rewards/PunchingSpin.h"
#include "rewards/RotatingSpin.h"
#include "rewards/WheelTestSupport.h"

namespace {

using wheeltest::kFrame;
using wheeltest::WheelWorld;

// A width is 360 divided by the slices, cut to a whole number: 360 / 7 gives 51, so the last
// boundary is 357 and three degrees are left over. N slices give N + 1 boundaries, and zero slices
// give just the first without dividing.
TEST(RotatingSpinAngles, BoundariesAreWholeDegreesOfTheTruncatedWidth) {
  EXPECT_EQ(RotatingSpin::CalculateAngles(5), (std::vector<int>{0, 72, 144, 216, 288, 360}));
  EXPECT_EQ(RotatingSpin::CalculateAngles(7), (std::vector<int>{0, 51, 102, 153, 204, 255, 306, 357}));
  EXPECT_EQ(RotatingSpin::CalculateAngles(0), (std::vector<int>{0}));
}

// A wheel on its own object whose disc stands at `z` degrees.
struct Disc {
  // The callback keeps this object's address, so a Disc must stay where it was built for as long
  // as its wheel can report.
  explicit Disc(int slices, float z = 0) {
    engine::GameObject& g = engine::GameObject::Create("Wheel");
    disc = &engine::GameObject::Create("Disc");
    disc->transform().SetParent(&g.transform(), false);
    disc->transform().setLocalRotation(glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1)));
    spin = &g.AddComponent<RotatingSpin>();
    spin->Circle = engine::Handle<engine::Transform>(&disc->transform(), disc->lifeToken());
    spin->NumberOfSlices = slices;
    // Equal bounds take the chance out of the drawn duration: each spin lasts one second unless a
    // test changes them.
    spin->minTime = spin->maxTime = 1.0f;
    spin->OnSpinCompleted.attach([this](int i) {
      reports.push_back(i);
      reportTime = engine::Time::time();
    });
  }
  RotatingSpin* spin;
  engine::GameObject* disc;
  std::vector<int> reports;
  // Negative until a report arrives, since game time itself is not negative.
  float reportTime = -1;
};

TEST(RotatingSpin, ReportsTheSliceItsFinalAngleFallsIn) {
  // Five slices are 72 degrees wide, so 100 falls between 72 and 144, slice 1. Exactly 72 still
  // belongs to slice 0: a boundary counts for the slice below it. With seven slices 300 lies
  // between 255 and 306, slice 5, while 358 is past the last boundary at 357 and falls back to
  // slice 0.
  struct {
    int slices;
    float z;
    int expected;
  } cases[] = {{5, 100, 1}, {5, 72, 0}, {5, 359, 4}, {5, 10, 0}, {5, 290, 4}, {7, 358, 0}, {7, 300, 5}};
  for (auto c : cases) {
    WheelWorld w;
    Disc d(c.slices, c.z);
    d.spin->acceleration = 0;  // the disc stays where it was put
    w.frames(1);
    d.spin->MakeASpin();
    // Covers one second of spinning and one of standing still, with a little to spare.
    w.step(2.2f);
    ASSERT_EQ(d.reports.size(), 1u) << c.z;
    EXPECT_EQ(d.reports[0], c.expected) << c.slices << " slices at " << c.z << " degrees";
  }
}

TEST(RotatingSpin, TurnsUpAndDownThenStandsStillForASecondBeforeItReports) {
  WheelWorld w;
  Disc d(5);
  d.spin->acceleration = 360;
  w.frames(1);
  float start = engine::Time::time();
  d.spin->MakeASpin();
  float peak = 0, angleAtStop = 0;
  float stoppedAt = -1;
  // The five-second limit lets a wheel that does not report fail the check below instead of
  // looping for good.
  while (d.reports.empty() && engine::Time::time() < start + 5) {
    w.frames(1);
    peak = std::max(peak, d.spin->currentSpeed);
    // spinning() turns false when the clock runs out, a second before the report. Only the first
    // such frame is recorded, so the angle can be compared with the one at the report.
    if (stoppedAt < 0 && !d.spin->spinning()) {
      stoppedAt = engine::Time::time();
      angleAtStop = d.disc->transform().localEulerAngles().z;
    }
  }
  ASSERT_EQ(d.reports.size(), 1u);
  EXPECT_NEAR(stoppedAt - start, 1.0f, 2 * kFrame);
  // The speed rose at 360 deg/s^2 for half a second, then fell back the same way.
  EXPECT_NEAR(peak, 180.0f, 360.0f * 2 * kFrame);
  EXPECT_NEAR(d.spin->currentSpeed, 0.0f, 360.0f * 2 * kFrame);
  EXPECT_NEAR(d.reportTime - stoppedAt, 1.0f, 2 * kFrame) << "reports a second after the clock ran out";
  EXPECT_NEAR(d.disc->transform().localEulerAngles().z, angleAtStop, 1e-3f) << "the disc stands still in that second";
  // It turned about 90 degrees (the area under the speed curve).
  EXPECT_NEAR(angleAtStop, 90.0f, 6.0f);
}

TEST(RotatingSpin, EqualBoundsGiveEverySpinThatDuration) {
  WheelWorld w;
  Disc d(5);
  // Differs from the one second set by Disc, so the check shows that the bounds are read anew.
  d.spin->minTime = d.spin->maxTime = 0.75f;
  w.frames(1);
  for (int i = 0; i < 3; ++i) {
    d.spin->MakeASpin();
    EXPECT_FLOAT_EQ(d.spin->drawnDuration(), 0.75f);
    // A spin needs 0.75 s plus the second of rest, 1.75 s, so each one has reported before the
    // next begins.
    w.step(2.0f);
  }
  EXPECT_EQ(d.reports.size(), 3u);
}

// The row of four tiles of the fixture, recording when each tile's punch begins.
struct TileRow {
  // Holds a reference to the world and hands its own address to the callback, so the world must
  // outlive the row and the row must not be moved.
  explicit TileRow(WheelWorld& w) : world(w) {
    w.load("TileRow");
    spin = w.object("Row").GetComponent<PunchingSpin>();
    spin->OnSpinCompleted.attach([this](int i) { reports.push_back({i, engine::Time::time() - start}); });
  }
  // Runs one spin until it reports, or for at most 240 frames, and leaves the punches and reports
  // of that spin alone, timed from its start.
  void spinFor(float duration) {
    spin->minTime = spin->maxTime = duration;
    punches.clear();
    reports.clear();
    // Taken before MakeASpin(), so the first punch counts from zero.
    start = engine::Time::time();
    bool swollen[4] = {};
    spin->MakeASpin();
    for (int f = 0; f < 240 && reports.empty(); ++f) {
      world.frames(1);
      for (int i = 0; i < 4; ++i) {
        // A tile at rest has a scale of exactly 1, so any other value means a punch is under way.
        bool now = world.object("Row/Tile" + std::to_string(i)).transform().localScale().x != 1.0f;
        // Only the change from rest to swollen is recorded; a punch lasting many frames counts
        // once.
        if (now && !swollen[i]) punches.push_back({i, engine::Time::time() - start});
        swollen[i] = now;
      }
    }
  }
  WheelWorld& world;
  PunchingSpin* spin;
  float start = 0;
  std::vector<std::pair<int, float>> punches, reports;
};

TEST(PunchingSpin, PunchesEachTileOnTheBeatAndReportsTheOneAfterTheLast) {
  // Beats come every half second. In a 1.3 s spin they fall at 0, 0.5 and 1.0 and punch tiles 0, 1
  // and 2; the beat at 1.5 is past the end, so it reports tile 3 instead of punching it. In 0.4 s
  // only the first beat fits, and tile 1 is reported at 0.5.
  struct {
    float duration;
    std::vector<std::pair<int, float>> punches;
    std::pair<int, float> report;
  } cases[] = {{1.3f, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}}, {3, 1.5f}}, {0.4f, {{0, 0.0f}}, {1, 0.5f}}};
  for (const auto& c : cases) {
    WheelWorld w;
    TileRow row(w);
    row.spinFor(c.duration);
    // The counts must agree before the loop, which indexes both lists.
    ASSERT_EQ(row.punches.size(), c.punches.size()) << c.duration;
    for (size_t i = 0; i < c.punches.size(); ++i) {
      EXPECT_EQ(row.punches[i].first, c.punches[i].first) << c.duration;
      // A punch shows in the frame it starts (first one) or the one after.
      EXPECT_NEAR(row.punches[i].second, c.punches[i].second, 2 * kFrame) << c.duration << " punch " << i;
    }
    ASSERT_EQ(row.reports.size(), 1u);
    EXPECT_EQ(row.reports[0].first, c.report.first);
    EXPECT_NEAR(row.reports[0].second, c.report.second, 2 * kFrame);
    for (int i = 0; i < 4; ++i)
      EXPECT_FLOAT_EQ(w.object("Row/Tile" + std::to_string(i)).transform().localScale().x, 1.0f) << "tile " << i << " settles back";
  }
}

TEST(PunchingSpin, EverySpinStartsAtTheFirstTile) {
  WheelWorld w;
  TileRow row(w);
  row.spinFor(1.3f);
  ASSERT_EQ(row.reports.at(0).first, 3);
  // The same row is used again after stopping at tile 3, so a position left over from the first
  // spin would show up as a wrong first punch.
  row.spinFor(0.4f);
  ASSERT_FALSE(row.punches.empty());
  EXPECT_EQ(row.punches[0].first, 0);
  EXPECT_EQ(row.reports.at(0).first, 1);
}

TEST(PunchingSpin, WithoutTilesLogsAnErrorAndDoesNotSpin) {
  WheelWorld w;
  engine::GameObject& g = engine::GameObject::Create("Row");
  auto& spin = g.AddComponent<PunchingSpin>();
  int reports = 0;
  spin.OnSpinCompleted.attach([&](int) { ++reports; });
  engine::LogCapture log;
  // The error comes from this call, and its text names the object so that the faulty row can be
  // found in a scene.
  spin.MakeASpin();
  // Long enough for a late report to arrive, had a spin started after all.
  w.step(3.0f);
  EXPECT_FALSE(spin.spinning());
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(log.count("PunchingSpin on 'Row' has no tiles; no spin"), 1);
}

}  // namespace
