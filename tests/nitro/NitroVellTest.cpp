// The nitro boost's tank, top speed, push, sound and flames, step by step, on
// a car floating without gravity so that its speed is exactly what the test
// gives it; and the Runner.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "nitro/NitroControls.h"
#include "nitro/NitroVell.h"
#include "nitro/Runner.h"

namespace {

using namespace engine;

// Fifty steps make a second, which turns the step counts below into time: 200 steps are 4 s.
constexpr float kStep = 0.02f;  // one frame of this length runs one physics step
// In km/h, like currentSpeed(); body velocities are in m/s, hence the factor 3.6 where the two
// meet.
constexpr float kNormalTop = 90, kBoostedTop = 130;

struct Options {
  bool flames = true;
  bool sound = true;
};

// A car with the boost in a world of its own. Members are built in the order they stand here, so
// the world exists before the car is created and is still there when the plain references and
// pointers below it go.
struct NitroCar {
  World world;
  GameObject& car = GameObject::Create("Car");
  Rigidbody& body = car.AddComponent<Rigidbody>();
  CarController& controller = car.AddComponent<CarController>();
  NitroVell* nitro = nullptr;
  AudioSource* source = nullptr;
  std::vector<ParticleSystem*> flames;

  // Key and touch state is global and would carry over from an earlier test, so both are cleared
  // before anything is built. The boost gets its settings and its optional sound and flames before
  // the first frame, since that frame runs its start.
  explicit NitroCar(Options o = {}) {
    Input::reset();
    TouchDriveInput::current() = {};
    body.mass = 1200;
    body.useGravity = false;
    car.AddComponent<BoxCollider>().size = {1.8f, 1.0f, 4.2f};
    car.transform().setPosition({0, 50, 0});  // far above anything the wheels could touch
    controller.maxSpeed = kNormalTop;
    nitro = &car.AddComponent<NitroVell>();
    nitro->nitroTopSpeed = kBoostedTop;
    nitro->nitroSound = AudioClip::load("nitro_loop");
    if (o.sound) {
      source = &car.AddComponent<AudioSource>();
      // Silent and stopped at the outset, so that any playing or volume a test sees was caused by
      // the boost.
      source->playOnAwake = false;
      source->loop = true;
      source->volume = 0;
      nitro->nitroAudioSource = source;
    }
    if (o.flames) {
      GameObject& group = GameObject::Create("Flames");
      group.transform().SetParent(&car.transform(), false);
      group.SetActive(false);  // start switches it on
      for (const char* name : {"Left", "Right", "Pipe"}) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&group.transform(), false);
        // The third child has no particle system, so the boost also meets a child of the group
        // that it cannot switch. Only the two real flames are kept for the checks.
        if (std::string(name) != "Pipe") flames.push_back(&child.AddComponent<ParticleSystem>());
      }
      nitro->nitroGroup = &group;
    }
    world.frame(kStep);  // starts everything
  }
  ~NitroCar() { Input::reset(); }

  // Takes m/s, whereas speed() answers in km/h: rolling at 10 reads as 36.
  void rollForward(float metresPerSecond) { body.setVelocity(car.transform().forward() * metresPerSecond); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kStep);
  }
  float speed() const { return controller.currentSpeed(); }
};

// A held boost drains a quarter of the tank per second, which is 0.25 * 0.02 = 0.005 a step, so a
// full tank of 1 is gone after 1 / 0.005 = 200 steps.
TEST(NitroVell, AFullTankLasts200StepsThenTheTopSpeedReturnsAndTheSoundFadesButNothingRefillsWhileHeld) {
  NitroCar c;
  ASSERT_FLOAT_EQ(c.nitro->topspeedCache, kNormalTop);
  for (ParticleSystem* f : c.flames) EXPECT_FALSE(f->emission.enabled) << "flames only when the boost emits them";
  EXPECT_TRUE(c.nitro->nitroGroup->activeSelf());
  EXPECT_EQ(c.source->clip, c.nitro->nitroSound);

  c.rollForward(10);
  c.nitro->usingNitro = true;
  // One step short of empty: about 0.005 is left, and everything the boost does must still be
  // going on.
  c.steps(199);
  EXPECT_GT(c.nitro->nitroCapacity, 0.0f);
  EXPECT_FLOAT_EQ(c.controller.maxSpeed, kBoostedTop);
  EXPECT_TRUE(c.source->isPlaying());
  EXPECT_GT(c.source->volume, 0.95f);
  EXPECT_NEAR(c.source->pitch, 1.5f, 0.02f);
  for (ParticleSystem* f : c.flames) EXPECT_GT(f->particleCount(), 0);
  // Rolling at 10 m/s gives the 36. The push adds about 5 * 3.98 = 19.9 m/s, or 72 km/h, so asking
  // for 50 leaves room for what slows the car.
  EXPECT_GT(c.speed(), 36 + 50);  // pushed by about 5 m/s² for 4 s

  c.steps(1);
  EXPECT_FLOAT_EQ(c.nitro->nitroCapacity, 0.0f);
  // The tank reaches zero in step 200, and the end of the boost is looked for one step later.
  c.steps(1);
  EXPECT_FALSE(c.nitro->boosting());
  EXPECT_FLOAT_EQ(c.controller.maxSpeed, kNormalTop);

  float volume = c.source->volume, pitch = c.source->pitch;
  // Two seconds with the boost still held: the fade must come from the empty tank and not from a
  // release.
  c.steps(100);
  EXPECT_LT(c.source->volume, volume * 0.2f);
  EXPECT_LT(c.source->pitch, pitch - 0.35f);
  EXPECT_TRUE(c.source->isPlaying()) << "it fades out, it is not stopped";
  EXPECT_FLOAT_EQ(c.nitro->nitroCapacity, 0.0f) << "held with an empty tank: no refill";
}

// Refilling runs at 0.1 a second, so half a tank takes 5 s or 250 steps. After 245 steps it holds
// 0.5 + 0.1 * 4.9 = 0.99, five more fill it, and the last hundred show that it stops at 1.
TEST(NitroVell, ReleasedAtHalfATankItIsFullAgainAfterFiveSecondsAndStaysFull) {
  NitroCar c;
  c.rollForward(10);
  c.nitro->nitroCapacity = 0.5f;
  c.steps(245);
  EXPECT_LT(c.nitro->nitroCapacity, 1.0f);
  EXPECT_NEAR(c.nitro->nitroCapacity, 0.5f + 0.1f * 245 * kStep, 1e-4f);
  c.steps(5);
  EXPECT_NEAR(c.nitro->nitroCapacity, 1.0f, 1e-5f);
  c.steps(100);
  EXPECT_FLOAT_EQ(c.nitro->nitroCapacity, 1.0f);
}

TEST(NitroVell, HeldWhileStandingStillNeitherPushesNorDrainsNorRefills) {
  // A full tank would hide a refill, as it cannot rise any further; the half-full one shows a
  // change in either direction.
  for (float tank : {1.0f, 0.5f}) {
    NitroCar c;
    c.nitro->nitroCapacity = tank;
    c.nitro->usingNitro = true;
    c.steps(100);
    EXPECT_FLOAT_EQ(c.nitro->nitroCapacity, tank);
    EXPECT_EQ(c.body.velocity(), glm::vec3(0));
    EXPECT_FLOAT_EQ(c.controller.maxSpeed, kNormalTop);
    EXPECT_FALSE(c.source->isPlaying());
    for (ParticleSystem* f : c.flames) EXPECT_EQ(f->particleCount(), 0);
  }
}

// With neither a sound source nor a flame group set, both pointers stay null in the component. The
// second car only coasts and serves as the measure: whatever slows both cars drops out when their
// speeds are subtracted.
TEST(NitroVell, WithoutFlamesOrSoundTheBoostStillRaisesTheTopSpeedDrainsAndPushes) {
  NitroCar plain({.flames = false, .sound = false});
  NitroCar boosted({.flames = false, .sound = false});
  for (NitroCar* c : {&plain, &boosted}) c->rollForward(10);
  boosted.nitro->usingNitro = true;
  plain.steps(50);
  boosted.steps(50);
  EXPECT_FLOAT_EQ(boosted.controller.maxSpeed, kBoostedTop);
  // Fifty steps are one second, so a quarter of the tank is gone and 0.75 remains.
  EXPECT_NEAR(boosted.nitro->nitroCapacity, 1 - 0.25f * 50 * kStep, 1e-4f);
  // 5 m/s² for a second: 18 km/h faster than the car that only coasts.
  EXPECT_NEAR(boosted.speed() - plain.speed(), 18.0f, 0.5f);
}

// The car starts at 120 km/h and holds the boost for 4 s, a whole tank. An unchanging 5 m/s² would
// add 72 km/h and carry it far past 130, so ending between 127 and 130 shows that the push shrinks
// near the top.
TEST(NitroVell, ThePushEasesOffBelowTheBoostedTopSpeed) {
  NitroCar c({.flames = false, .sound = false});
  c.rollForward((kBoostedTop - 10) / 3.6f);
  c.nitro->usingNitro = true;
  c.steps(200);
  EXPECT_GT(c.speed(), kBoostedTop - 3.0f);
  EXPECT_LT(c.speed(), kBoostedTop);
}

// Each way of asking for the boost gets a fresh car and is tried alone, pressed and then released,
// so that one way cannot stand in for another. The text in the case names the one that failed.
TEST(NitroControl, ShiftThePadsAButtonOrTheCarsInputHoldTheBoost) {
  struct Case {
    const char* what;
    Key key;
    bool scriptInput;
  };
  for (const Case& k : {Case{"left shift", Key::LeftShift, false}, Case{"right shift", Key::RightShift, false},
                        Case{"pad A", Key::GamepadA, false}, Case{"script", Key::None, true}}) {
    NitroCar c;
    c.car.AddComponent<NitroControl>();
    c.steps(1);
    EXPECT_FALSE(c.nitro->usingNitro) << k.what;
    if (k.key != Key::None) Input::press(k.key);
    // Scripts hold the boost through the car's own input instead of a key, which is why this case
    // carries Key::None and skips the key calls.
    if (k.scriptInput) c.controller.setInput({.boost = true});
    c.steps(2);
    EXPECT_TRUE(c.nitro->usingNitro) << k.what;
    if (k.key != Key::None) Input::release(k.key);
    c.controller.setInput({});
    c.steps(2);
    EXPECT_FALSE(c.nitro->usingNitro) << k.what;
  }
}

TEST(Runner, SpeedPassesOneAfterAboutSixtyFramesAndStopsGrowing) {
  World world;
  GameObject& thing = GameObject::Create("Cloud");
  Runner& runner = thing.AddComponent<Runner>();
  int frames = 0;
  float travelled = 0;
  // The limit of 200 frames ends the loop even if the speed stops short of 1; the count below then
  // fails instead of the test hanging.
  while (runner.speed < 1 && frames < 200) {
    world.frame(1.0f / 60);
    ++frames;
    // Adds the speed as it stands after the frame, because the runner moves by its whole speed per
    // frame without multiplying by the frame's length.
    travelled += runner.speed;
  }
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  // Growth stops once 1 is passed, so the speed may overshoot by one increase at most, about 1/60.
  EXPECT_LT(runner.speed, 1.02f);
  float top = runner.speed;
  glm::vec3 before = thing.transform().position();
  world.runFrames(30, 1.0f / 60);
  EXPECT_FLOAT_EQ(runner.speed, top);
  // A distance per frame along the world's forward (-Z), whatever the frame's length.
  EXPECT_NEAR(before.z, -travelled, 1e-3f);
  EXPECT_NEAR(thing.transform().position().z - before.z, -30 * top, 1e-3f);
  EXPECT_FLOAT_EQ(thing.transform().position().x, 0.0f);
}

}  // namespace
