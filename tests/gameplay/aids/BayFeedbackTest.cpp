// What the bay shows a driver in the gameplay scene: the outline's three
// states, a mark at each corner of the car that sticks out, one line of what
// to do, and the hold-still ring that fills only while the car is parked and
// drains visibly once it is not.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "gameplay/aids/BayFeedback.h"
#include "gameplay/aids/ObjectiveMarker.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

using gametest::GameWorld;
using parking_aids::BayState;

namespace {

class BayFeedbackScene : public ::testing::Test {
 protected:
  void SetUp() override {
    g.startLevel(2);  // a gate, then one bay lying along x with its mouth to the road
    g.step(0.6f);
    g.driveInto(objective(0));
    bay = &objective(1);
    marker = g.object("ParkingAids").GetComponent<ObjectiveMarker>();
    feedback = g.object("ParkingAids").GetComponent<BayFeedback>();
    ring = g.controller().parkingimage.get();
    ASSERT_TRUE(marker && feedback && ring);
  }
  engine::GameObject& objective(int i) { return *g.controller().level()->Objectives[size_t(i)].FinishPoint; }
  // Sets the car down facing into the bay, `back` metres out towards its mouth, and lets it settle.
  void placeCar(float back, float seconds = 0.5f) {
    glm::vec3 at = bay->transform().position() - glm::vec3(back, 0, 0);
    at.y = g.car().transform().position().y;
    g.car().transform().setPositionAndRotation(at, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    g.body().setVelocity(glm::vec3(0.0f));
    g.holdStill(seconds);
  }
  std::string lineShown() {
    engine::GameObject& line = g.object("Canvas/HUD/ParkingGuidance");
    if (!line.activeSelf()) return "";
    return line.GetComponent<LocalizationText>()->currentText();
  }

  GameWorld g;
  engine::GameObject* bay = nullptr;
  ObjectiveMarker* marker = nullptr;
  BayFeedback* feedback = nullptr;
  engine::Image* ring = nullptr;
};

}  // namespace

TEST_F(BayFeedbackScene, ACarHalfInIsMarkedWhereItSticksOutAndToldWhichWayToGo) {
  placeCar(1.6f);
  EXPECT_EQ(marker->outlineState(), BayState::Partly);
  EXPECT_EQ(feedback->marksShown(), (std::array<bool, 4>{false, false, true, true})) << "the two rear corners";
  // The marks lie on the ground at those corners, out by the bay's mouth.
  for (int corner : {2, 3}) {
    glm::vec3 mark = feedback->mark(corner)->transform().position();
    EXPECT_LT(mark.x, bay->transform().position().x - 2.69f) << corner;
    EXPECT_NEAR(mark.y, bay->transform().position().y, 0.1f);
  }
  EXPECT_EQ(feedback->shownHint(), "park.forward");
  EXPECT_EQ(lineShown(), *LocalizationManager::GetInstance().GetValue("park.forward"));
  EXPECT_FALSE(lineShown().empty());
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "no count while it is not parked";
}

TEST_F(BayFeedbackScene, TheRingFillsOnlyWhileParkedAndDrainsVisiblyWhenTheCarLeaves) {
  ParkingCollider& zone = *bay->GetComponent<ParkingCollider>();
  ASSERT_TRUE(zone.inSound && zone.doneSound);
  EXPECT_FALSE(zone.inSound->missing()) << "the tick when the car first counts as in";
  EXPECT_FALSE(zone.doneSound->missing()) << "the chime when the hold completes";

  placeCar(0, 1.5f);
  EXPECT_EQ(marker->outlineState(), BayState::In);
  EXPECT_EQ(feedback->marksShown(), (std::array<bool, 4>{}));
  EXPECT_EQ(feedback->shownHint(), "park.hold");
  ASSERT_TRUE(ring->gameObject().activeSelf());
  float full = ring->fillAmount;
  EXPECT_NEAR(full, 1.5f / ParkingCollider::kParkingSeconds, 0.1f);

  // Out again: the count is gone at once, the ring empties over a moment.
  placeCar(1.6f, 0.1f);
  EXPECT_NE(marker->outlineState(), BayState::In);
  EXPECT_EQ(zone.progress(), 0.0f);
  EXPECT_TRUE(ring->gameObject().activeSelf()) << "still draining";
  EXPECT_LT(ring->fillAmount, full);
  EXPECT_GT(ring->fillAmount, 0.0f);
  g.holdStill(ParkingCollider::kDrainSeconds);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_EQ(ring->fillAmount, 0.0f);

  // Back in, the count starts from nothing and completes the bay.
  placeCar(0, 0.2f);
  EXPECT_LT(ring->fillAmount, 0.15f);
  g.holdStill(3.5f, [&] { return !bay->activeSelf(); });
  EXPECT_FALSE(bay->activeSelf()) << "parked for three seconds";
  EXPECT_EQ(feedback->shownHint(), "");
  EXPECT_EQ(feedback->marksShown(), (std::array<bool, 4>{}));
}
