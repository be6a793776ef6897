// The help a level gives the driver, in the real gameplay scene: the camera
// views and their memory across runs, the beacon and bay outline of the
// current objective, the guide lines and sensor while reversing, the lit
// drive controls, the HUD of a level without a clock, and the loss panel
// saying what ended the attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "gameplay/CameraViews.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/ObjectiveMarker.h"
#include "gameplay/aids/ReverseAids.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "localization/TextTable.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/ScreenFit.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"
#include "support/GameWorld.h"

namespace fs = std::filesystem;
using engine::Input;
using engine::Key;
using gametest::GameWorld;
using parking_aids::GuideBand;

namespace {

// Gives the text as a label shows it, with line breaks put in. The lookup is dereferenced
// unchecked, so the key must exist in the table.
std::string englishText(const std::string& key) { return withLineBreaks(*LocalizationManager::GetInstance().GetValue(key)); }

// The index counts from zero along the chain: in level 1, 0 is the gate and 1 the first bay.
engine::GameObject& objectiveZone(GameWorld& g, int i) { return *g.controller().level()->Objectives[size_t(i)].FinishPoint; }

// --- camera views ------------------------------------------------------------

struct ViewStoreDir {
  // The process id keeps test processes running at the same time out of each other's database.
  fs::path dir = fs::temp_directory_path() / ("carpark-views-" + std::to_string(getpid()));
  ViewStoreDir() { fs::create_directories(dir); }
  ~ViewStoreDir() { fs::remove_all(dir); }
  std::string db() const { return (dir / "prefs.db").string(); }
};

TEST(CameraViewChoice, StepsThroughTheViewsAndComesBackAfterARestartOfTheStore) {
  // Declared before both worlds, so it is destroyed after them and the directory goes only once
  // their stores are closed.
  ViewStoreDir store;
  {
    // This world lives only to the end of the block. Its store is closed before the second world
    // opens the same file, as it would be between two runs.
    GameWorld g(std::make_unique<engine::SqlitePrefStore>(store.db()));
    g.startLevel(1);
    g.step(0.6f);
    auto& views = *g.object("CarCamera").GetComponent<CameraViews>();
    EXPECT_EQ(views.view(), CameraView::Chase);
    // Down, a step, up, a step: one full key press must move on by exactly one view, from Chase to
    // High, even though the key is held for several frames.
    Input::press(Key::C);
    g.step(0.1f);
    Input::release(Key::C);
    g.step(0.1f);
    EXPECT_EQ(views.view(), CameraView::High);
    g.click("Canvas/HUD/ViewButton");  // the HUD button does the same
    g.step(0.1f);
    EXPECT_EQ(views.view(), CameraView::TopDown);
  }
  // A new run on the same database file.
  GameWorld g(std::make_unique<engine::SqlitePrefStore>(store.db()));
  g.startLevel(1);
  g.step(1.0f);
  auto& views = *g.object("CarCamera").GetComponent<CameraViews>();
  EXPECT_EQ(views.view(), CameraView::TopDown);
  // The restored view has to reach the button's label too, not only the camera.
  EXPECT_EQ(g.object("Canvas/HUD/ViewButton/Label").GetComponent<LocalizationText>()->key, "hud.view_top");
  const engine::Transform& cam = g.object("CarCamera").transform();
  // The dot product is the cosine of the angle to straight down; above 0.999 allows a tilt of
  // about 2.5 degrees.
  EXPECT_GT(glm::dot(cam.forward(), glm::vec3(0, -1, 0)), 0.999f) << "looks straight down";
  glm::vec3 above = cam.position() - g.car().transform().position();
  // Over the road a little ahead of the car, so more of the way ahead shows.
  float ahead = glm::dot(above, g.car().transform().forward());
  // The camera sits ahead of the car by a bounded amount: over half a metre, so it is not simply
  // centred, and under eight, so the car stays near.
  EXPECT_GT(ahead, 0.5f);
  EXPECT_LT(ahead, 8.0f);
  EXPECT_NEAR(glm::dot(above, g.car().transform().right()), 0.0f, 0.5f);
  EXPECT_GT(above.y, 10.0f);

  // The pad's Y button goes round to the chase view again, which stands
  // where the scene authored it: behind the car and above it.
  Input::press(Key::GamepadY);
  g.step(0.1f);
  Input::release(Key::GamepadY);
  g.step(1.5f);
  EXPECT_EQ(views.view(), CameraView::Chase);
  auto& follow = *g.object("CarCamera").GetComponent<engine::CarCameraFollow>();
  EXPECT_FALSE(follow.overhead);
  // In the car's own frame backwards is +z, so a camera behind the car has a positive z that can
  // be compared directly with the follow distance.
  glm::vec3 behind = g.car().transform().InverseTransformPoint(cam.position());
  EXPECT_NEAR(behind.z, follow.distance, 0.5f);
  EXPECT_NEAR(behind.y, follow.height, 0.5f);
}

TEST(CameraViewChoice, AStoredViewTheGameDoesNotKnowFallsBackToTheChaseView) {
  // 7 is no view the game has; the stored number must not be taken over as it is.
  GameWorld g({{CameraViews::kPrefKey, engine::PrefValue(7)}});
  g.startLevel(1);
  EXPECT_EQ(g.object("CarCamera").GetComponent<CameraViews>()->view(), CameraView::Chase);
}

// --- the current objective -------------------------------------------------------

TEST(ObjectiveMarking, TheBeaconFollowsTheObjectiveChainAndTheBayLightsWithTheCarInside) {
  GameWorld g;
  g.startLevel(1);
  g.step(0.6f);
  auto& marker = *g.object("ParkingAids").GetComponent<ObjectiveMarker>();
  engine::GameObject& gate = objectiveZone(g, 0);
  ASSERT_EQ(marker.target(), &gate);
  ASSERT_TRUE(marker.beaconShown());
  glm::vec3 beacon = marker.beacon()->transform().position();
  // Only x and z are compared, because the beacon may stand at another height than the gate's
  // origin.
  EXPECT_LT(glm::distance(glm::vec2(beacon.x, beacon.z), glm::vec2(gate.transform().position().x, gate.transform().position().z)), 0.01f);
  EXPECT_FALSE(marker.outlineShown()) << "a gate has no bay to outline";

  g.driveInto(gate);
  g.step(0.1f);
  engine::GameObject& bay = objectiveZone(g, 1);
  EXPECT_EQ(marker.target(), &bay);
  EXPECT_TRUE(marker.outlineShown());
  EXPECT_FALSE(marker.outlineLit());

  EXPECT_TRUE(marker.beaconShown()) << "the bay is still well ahead";
  g.driveInto(bay);  // stops with the car's centre on the bay's
  g.holdStill(1.0f);
  EXPECT_TRUE(marker.outlineLit());
  EXPECT_FALSE(marker.beaconShown()) << "found: the outline carries on alone";
  g.backOutOf(bay);
  EXPECT_FALSE(marker.outlineLit());
}

// --- reversing ------------------------------------------------------------------

TEST(ReversingAids, LinesAndSensorWarnEverMoreUrgentlyAsTheCarBacksTowardsAWall) {
  GameWorld g;
  g.startLevel(1);
  g.step(1.0f);
  auto& aids = *g.object("ParkingAids").GetComponent<ReverseAids>();
  engine::GameObject& car = g.car();
  EXPECT_FALSE(aids.linesShown());

  // A wall across the road eight metres behind the car's origin.
  engine::GameObject& wall = engine::GameObject::Create("TestWall");
  // +z points backwards from the car, and the wall takes the car's rotation, so the room between
  // them can be measured along one axis.
  wall.transform().setPositionAndRotation(car.transform().TransformPoint({0, 1, 8}), car.transform().rotation());
  wall.AddComponent<engine::BoxCollider>().size = {6, 2, 0.4f};

  auto& drive = *car.GetComponent<engine::CarController>();
  auto* box = car.GetComponent<engine::BoxCollider>();
  // The rear end of the car's box along its own z: the box centre plus half its length.
  float bumper = box->center.z + box->size.z / 2;
  // Negative throttle reverses. It is kept low so the car passes through the bands slowly enough
  // for several beeps in each stretch to be timed.
  drive.setInput({-0.35f, 0, 0, false, false});
  std::vector<GuideBand> bands;
  std::vector<float> beepTimes;
  int beeps = aids.beepsPlayed();
  bool measuredRight = false;
  float t = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    g.step(GameWorld::kFrame);
    t += GameWorld::kFrame;
    if (!aids.linesShown()) continue;
    // Notes a band only when it changes. A flicker from yellow back to green would add an entry
    // and fail the comparison with the three expected bands.
    if (bands.empty() || bands.back() != aids.band()) bands.push_back(aids.band());
    if (aids.beepsPlayed() != beeps) {
      beeps = aids.beepsPlayed();
      beepTimes.push_back(t);
    }
    if (auto d = aids.obstacleDistance()) {
      // The true room: from the bumper to the wall's near face.
      float room = -wall.transform().InverseTransformPoint(car.transform().TransformPoint({0, 0.35f, bumper})).z - 0.2f;
      // One frame within 15 cm is enough.
      if (std::abs(*d - room) < 0.15f) measuredRight = true;
      // Ends the run a quarter of a metre short of the wall, so the car does not go on pushing
      // into it.
      if (*d < 0.25f) break;
    }
  }
  EXPECT_TRUE(measuredRight) << "the sensor's distance is the room left to the wall";
  ASSERT_EQ(bands, (std::vector<GuideBand>{GuideBand::Green, GuideBand::Yellow, GuideBand::Red}));
  // Four beeps make three gaps, so the first and last gaps compared below are different ones.
  ASSERT_GE(beepTimes.size(), 4u);
  // The gaps between beeps shrink as the wall nears.
  float firstGap = beepTimes[1] - beepTimes[0];
  float lastGap = beepTimes.back() - beepTimes[beepTimes.size() - 2];
  EXPECT_LT(lastGap, firstGap * 0.5f);

  // Forward again: the lines go away and the sensor is quiet.
  drive.setInput({0.5f, 0, 0, false, false});
  g.step(1.0f);
  EXPECT_FALSE(aids.linesShown());
  // The count is taken after a second of driving forward, so beeps from the changeover do not
  // matter; from here on it must stand still.
  int quiet = aids.beepsPlayed();
  g.step(1.0f);
  EXPECT_EQ(aids.beepsPlayed(), quiet);
}

TEST(ReversingAids, TheLinesBendTheWayTheWheelsSendTheTail) {
  GameWorld g;
  g.startLevel(1);
  g.step(1.0f);
  auto& aids = *g.object("ParkingAids").GetComponent<ReverseAids>();
  auto& drive = *g.car().GetComponent<engine::CarController>();
  // Reverses with the given steering for half a second, then returns how far sideways the far end
  // of the left line lies in the car's frame, with right positive. Being relative to the car, the
  // results compare even though it has moved and turned between calls.
  auto endSide = [&](float steer) {
    drive.setInput({-0.2f, steer, 0, false, false});
    g.step(0.5f);
    EXPECT_TRUE(aids.linesShown());
    return g.car().transform().InverseTransformPoint(aids.leftLine().back()).x;
  };
  // Every frame, with or without a physics step in it, the lines start at
  // the drawn car's rear corner, not where the car was a step ago.
  drive.setInput({-0.4f, 0, 0, false, false});
  g.step(1.0f);
  auto* box = g.car().GetComponent<engine::BoxCollider>();
  // Left is negative x and the rear is positive z; y is 0 because the line starts at the height of
  // the car's origin.
  glm::vec3 corner(-box->size.x / 2, 0, box->center.z + box->size.z / 2);
  for (int frame = 0; frame < 12; ++frame) {
    g.step(GameWorld::kFrame);
    ASSERT_FALSE(aids.leftLine().empty());
    // The line's first point is the one at the car, its last the far end. The 2 mm limit is tight
    // enough to show a line that lags the moving car by a physics step.
    EXPECT_LT(glm::distance(g.car().transform().InverseTransformPoint(aids.leftLine().front()), corner), 0.002f) << frame;
  }
  // Steering straight gives the reference: the left line's end is off to one side even then, so
  // the bends are measured from it and not from zero.
  float straight = endSide(0);
  float right = endSide(1);
  float left = endSide(-1);
  EXPECT_GT(right, straight + 0.5f);
  EXPECT_LT(left, straight - 0.5f);
}

// --- the drive controls light while held -----------------------------------------------

TEST(HeldControls, ArrowsAndPedalsLightWhileTheirKeysPadControlsOrTheAutopilotHoldThem) {
  GameWorld g;
  g.startLevel(1);
  g.step(0.6f);
  const struct {
    Key key;
    const char* button;
  } cases[] = {{Key::UpArrow, "Canvas/Controls/PedalGas"},
               {Key::S, "Canvas/Controls/PedalBrake"},
               {Key::LeftArrow, "Canvas/Controls/Buttons/ArrowLeft"},
               {Key::D, "Canvas/Controls/Buttons/ArrowRight"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto& image = *g.object(c.button).GetComponent<engine::Image>();
    // The resting colour is read before the press, so the check holds for whatever colour the
    // scene gives the control.
    engine::Color rest = image.color;
    Input::press(c.key);
    g.step(0.1f);
    EXPECT_NE(image.color, rest);
    Input::release(c.key);
    g.step(0.1f);
    EXPECT_EQ(image.color, rest);
  }
  auto& gas = *g.object("Canvas/Controls/PedalGas").GetComponent<engine::Image>();
  engine::Color rest = gas.color;
  // No key is down here, so only the trigger can have lit the pedal.
  Input::setPadAxis(engine::PadAxis::RightTrigger, 0.8f);
  g.step(0.1f);
  EXPECT_NE(gas.color, rest) << "the pad's trigger is the gas too";
  Input::releasePadAxes();
  g.step(0.1f);
  EXPECT_EQ(gas.color, rest);
  // What drives the car for the player (the autopilot) lights them as well.
  auto& drive = *g.car().GetComponent<engine::CarController>();
  // Goes straight to the car, past keys and pad, so the controls must light from the car's input
  // and not just from the player's.
  drive.setInput({.throttle = 1, .steer = 1});
  g.step(0.1f);
  EXPECT_NE(gas.color, rest) << "the autopilot's throttle";
  EXPECT_NE(g.object("Canvas/Controls/Buttons/ArrowRight").GetComponent<engine::Image>()->color,
            g.object("Canvas/Controls/Buttons/ArrowLeft").GetComponent<engine::Image>()->color)
      << "its steering lights the right arrow, not the left";
  // Empty input lets go of throttle and steering, and the pedal must return to its resting colour.
  drive.setInput({});
  g.step(0.1f);
  EXPECT_EQ(gas.color, rest);
}

// --- the hold-still display --------------------------------------------------------

// The pie that fills while the car holds still in a bay sits between the
// instruction and the car: it covers neither the instruction nor the clock.
TEST(HoldStillDisplay, CoversNoTextOfTheHudAtAnySupportedWindowSize) {
  GameWorld g;
  g.startLevel(1);
  // Switched on by hand, since no car is parked here; the frame after it lets the interface take
  // the change in.
  g.object("Canvas/ParkingProgress").SetActive(true);
  g.world.frame(GameWorld::kFrame);
  // Strict comparisons, so rectangles that only share an edge do not overlap: one from 0 to 10 and
  // one starting at 10 are apart.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (glm::vec2 size : gametest::supportedWindowSizes()) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{size.x, size.y}));
    // Lays the interface out for the given size without resizing a window, so one world serves
    // every size.
    const engine::UiLayout& layout = g.world.system<engine::UiSystem>().layoutFor(size);
    auto bounds = [&](const char* path) {
      int i = layout.indexOf(g.object(path));
      // An EXPECT because a lambda that returns a value cannot use ASSERT. A path absent from the
      // layout is reported and yields an empty rectangle, which keeps the index from being used at
      // -1.
      EXPECT_GE(i, 0) << path;
      return i >= 0 ? layout.nodes()[size_t(i)].screenBounds() : engine::Rect{};
    };
    engine::Rect pie = bounds("Canvas/ParkingProgress");
    EXPECT_GT(pie.width, 40.0f) << "still big enough to read";
    for (const char* text : {"Canvas/HUD/InstructionText", "Canvas/HUD/Timer", "Canvas/HUD/StarMeter"})
      EXPECT_FALSE(overlap(pie, bounds(text))) << text;
  }
}

// --- a level without a clock --------------------------------------------------------

TEST(UntimedLevel, ShowsNoTimeLimitInsteadOfAClockAndAStarMeter) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    GameWorld g;
    g.startLevel(level);
    g.step(0.2f);
    bool timed = g.controller().isTimerEnabled;
    EXPECT_EQ(timed, level == 1) << "level 2 has no clock";
    // Asks for the state in the hierarchy, so a part counts as hidden when its parent is switched
    // off as well.
    for (const char* part : {"Canvas/HUD/StarIcon", "Canvas/HUD/StarTrack", "Canvas/HUD/StarMeter"})
      EXPECT_EQ(g.object(part).activeInHierarchy(), timed) << part;
    EXPECT_EQ(g.object("Canvas/HUD/NoClockLabel").activeInHierarchy(), !timed);
    if (!timed) {
      EXPECT_EQ(g.object("Canvas/HUD/NoClockLabel/Text").GetComponent<engine::Text>()->text, englishText("hud.no_clock"));
    }
  }
}

// --- why the attempt ended ---------------------------------------------------------------

class LossPanel : public ::testing::Test {
 protected:
  std::string cause() { return g_.object("Canvas/LevelFailed/Box/Cause").GetComponent<engine::Text>()->text; }
  bool lost() { return GameManager::Instance().isLoose(); }
  // The panel comes up some time after the attempt is lost, so the tests wait for lost() first and
  // then here for up to five seconds.
  void waitForPanel() {
    ASSERT_TRUE(g_.runUntil([this] { return g_.object("Canvas/LevelFailed").activeSelf(); }, 5.0f));
    g_.step(0.05f);  // the text follows its key within a frame
  }
  // The language is stored before the scene loads, so the panel and englishText both draw on the
  // English texts.
  GameWorld g_{{{"lang", engine::PrefValue(std::string("en"))}}};
};

TEST_F(LossPanel, SaysTheClockRanOut) {
  g_.startLevel(1);
  g_.step(0.6f);
  // Cuts the clock short so the loss comes within the four seconds allowed below.
  g_.controller().LevelTime = 2;
  ASSERT_TRUE(g_.runUntil([this] { return lost(); }, 4.0f));
  waitForPanel();
  EXPECT_TRUE(g_.object("Canvas/LevelFailed/Box/Cause").activeSelf());
  EXPECT_EQ(cause(), englishText("hud.loss_time_up"));
}

TEST_F(LossPanel, SaysWhichKindOfZoneTheCarWentInto) {
  // Both rows run in the same world, so the harbour's cause must also replace the one the wet
  // concrete left on the panel.
  const struct {
    int level;
    const char* zone;
    const char* key;
  } cases[] = {{3, "Level_3/WetConcreteRight1", "hud.loss_fail_zone"}, {4, "Level_4/Harbour", "hud.loss_water"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    g_.startLevel(c.level);
    g_.step(0.6f);
    // The drive stops as soon as the attempt is lost; 8 seconds is the limit, and the check after
    // it tells the two apart.
    g_.driveInto(g_.object(c.zone), 8.0f, [this] { return lost(); });
    ASSERT_TRUE(lost());
    waitForPanel();
    EXPECT_EQ(cause(), englishText(c.key));
    // Guards the check above: if both keys had the same text, a panel naming the wrong cause would
    // pass.
    EXPECT_NE(englishText(c.key), englishText("hud.loss_time_up"));
  }
}

TEST_F(LossPanel, NoCauseIsShownWithReasonBasedOff) {
  g_.startLevel(1);
  g_.step(0.6f);
  // Set before the clock runs out, so it already applies when the loss is shown. The Cause line
  // then stays hidden and Reason takes its place.
  g_.controller().ReasonBased = false;
  g_.controller().LevelTime = 2;
  ASSERT_TRUE(g_.runUntil([this] { return lost(); }, 4.0f));
  waitForPanel();
  EXPECT_FALSE(g_.object("Canvas/LevelFailed/Box/Cause").activeSelf());
  EXPECT_TRUE(g_.object("Canvas/LevelFailed/Box/Reason").activeSelf());
}

TEST_F(LossPanel, ARevivedAttemptLostAgainSaysItsOwnCause) {
  g_.startLevel(3);
  g_.step(0.6f);
  engine::GameObject& wet = g_.object("Level_3/WetConcreteRight1");
  g_.driveInto(wet, 8.0f, [this] { return lost(); });
  waitForPanel();
  EXPECT_EQ(cause(), englishText("hud.loss_fail_zone"));
  g_.controller().offerRevive();  // the video is watched at once in the bridge's test mode
  ASSERT_FALSE(g_.object("Canvas/LevelFailed").activeSelf());
  // The car has to be clear of the concrete before the clock is shortened, so that the second loss
  // comes from the time and not from the zone again.
  g_.backOutOf(wet, 8.0f);
  g_.controller().LevelTime = 2;
  ASSERT_TRUE(g_.runUntil([this] { return lost(); }, 4.0f));
  waitForPanel();
  // The first loss left the zone's text on this same panel; the revived attempt must overwrite it.
  EXPECT_EQ(cause(), englishText("hud.loss_time_up"));
}

}  // namespace
