// The HUD's dial reads the car's speed and gear as it drives forward,
// stands and backs up.
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/DriveReadout.h"
#include "platform/core/Input.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarController.h"
#include "support/GameWorld.h"

using engine::Input;
using engine::Key;
using gametest::GameWorld;

namespace {

// Parent path of the dial; the Gear and Speed texts are reached by appending their names.
const std::string kDial = "Canvas/HUD/DriveReadout";

const std::string& shown(GameWorld& g, const std::string& path) { return g.object(path).GetComponent<engine::Text>()->text; }

engine::CarController& dialCar(GameWorld& g) { return *g.car().GetComponent<engine::CarController>(); }

}  // namespace

TEST(DriveReadout, ReadsSpeedAndGearDrivingForwardStandingAndReversing) {
  GameWorld g;
  g.startLevel(2, 0);
  g.step(0.7f);
  EXPECT_EQ(shown(g, kDial + "/Gear"), "N");
  EXPECT_EQ(shown(g, kDial + "/Speed"), "0");

  struct Phase {
    const char* what;
    Key key;
    std::function<bool(float kmh)> until;
    const char* gear;
  };
  // The order matters, since each phase starts from the speed the last one left: above 15 km/h
  // forward, braked to under 0.3, then backwards past -6.
  const Phase phases[] = {
      {"forward", Key::UpArrow, [](float v) { return v > 15.0f; }, "D"},
      {"braked to a stand", Key::Space, [](float v) { return std::abs(v) < 0.3f; }, "N"},
      {"reversing", Key::DownArrow, [](float v) { return v < -6.0f; }, "R"},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    Input::setKey(p.key, true);
    ASSERT_TRUE(g.runUntil([&] { return p.until(dialCar(g).currentSpeed()); }, 8.0f));
    // Read after the run has stopped, with no frame in between, so the dial and the car are
    // compared at the same moment.
    float kmh = dialCar(g).currentSpeed();
    EXPECT_EQ(shown(g, kDial + "/Gear"), p.gear);
    // The dial says how fast, the gear which way: never a minus sign.
    EXPECT_EQ(shown(g, kDial + "/Speed"), std::to_string(drive_readout::shownSpeed(kmh)));
    // Standing shows 0 and is left out. The moving phases end beyond 15 and -6, so the dial must
    // read at least 6, which catches a dial stuck at zero.
    if (std::string(p.gear) != "N") {
      EXPECT_GE(std::stoi(shown(g, kDial + "/Speed")), 6);
    }
    Input::setKey(p.key, false);
  }
  Input::reset();
  // Creeping at 0.9 km/h either way still counts as standing, and -0.4 shows as a plain 0.
  EXPECT_EQ(drive_readout::gearFor(0.9f), Gear::Neutral);
  EXPECT_EQ(drive_readout::gearFor(-0.9f), Gear::Neutral);
  EXPECT_EQ(drive_readout::shownSpeed(-0.4f), 0);
}
