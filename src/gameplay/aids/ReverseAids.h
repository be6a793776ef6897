#pragma once
// While the car backs up: two guide lines on the ground behind it, where its
// rear corners will run, bending as the wheels are turned and coloured by how
// much room is left (green, yellow, red), and a parking sensor that beeps
// faster as an obstacle nears. The room left is measured with rays against
// the physics world along the same curved path the lines show.
#include <optional>
#include <string>
#include <vector>

#include "gameplay/aids/ParkingAidMath.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class AudioSource;
class CarController;
class MeshRenderer;
}  // namespace engine

class ReverseAids : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> sensor;  // plays the beep; the sensor is silent without it
  engine::AudioClipPtr beep;
  float guideLength = 3.5f;  // m of travel the lines look ahead
  float rayHeight = 0.35f;   // above the ground: bumpers, kerb stones and cones, not the ground
  engine::Color green = engine::Color::rgb255(70, 235, 110, 220);
  engine::Color yellow = engine::Color::rgb255(255, 210, 50, 230);
  engine::Color red = engine::Color::rgb255(255, 60, 50, 240);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  bool linesShown() const;
  // The free distance behind the car along its path, m; empty when nothing
  // is in reach (or the car is not backing up).
  std::optional<float> obstacleDistance() const { return obstacle_; }
  parking_aids::GuideBand band() const { return band_; }
  int beepsPlayed() const { return beeps_; }
  // Where the left line runs in the world, from the bumper back (tests, pictures).
  const std::vector<glm::vec3>& leftLine() const { return leftLine_; }

  static void describeFields(engine::Fields<ReverseAids>& f);

 private:
  static constexpr int kSegments = 8;
  bool backingUp(const engine::CarController& car) const;
  std::optional<float> measure(engine::GameObject& car, const parking_aids::GuideTracks& tracks) const;
  void showLines(engine::GameObject& car, const parking_aids::GuideTracks& tracks);
  void hide();
  void sound(float dt);

  std::vector<engine::MeshRenderer*> segments_;
  engine::Handle<engine::GameObject> lines_;
  std::optional<float> obstacle_;
  parking_aids::GuideBand band_ = parking_aids::GuideBand::Green;
  float steer_ = 0;          // degrees, eased after the driver's wish as the wheels are
  float sinceBeep_ = 1e9f;   // s
  int beeps_ = 0;
  std::vector<glm::vec3> leftLine_;
};
