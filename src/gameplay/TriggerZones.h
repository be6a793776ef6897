#pragma once
// The level's trigger zones. Each sits on an object with a trigger collider
// and reacts only to colliders whose object bears the tag "Player".
//   QZ_Finish       completes an objective the moment the car drives in.
//   QZ_Fail         loses the attempt the moment the car drives in.
//   ParkingCollider completes an objective once the car has stood parked in
//                   its box (most of it inside the lines, lined up, every wheel
//                   in, standing) for three seconds, showing the progress on
//                   the shared display.
#include <string>

#include "gameplay/aids/ParkingAidMath.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/ui/Widgets.h"

namespace engine {
class BoxCollider;
}

class QZ_Finish : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  static void describeFields(engine::Fields<QZ_Finish>& f);
};

class QZ_Fail : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  static void describeFields(engine::Fields<QZ_Fail>& f);
};

class ParkingCollider : public engine::Component {
 public:
  static constexpr float kParkingSeconds = 3.0f;
  static constexpr float kDrainSeconds = 0.6f;  // a full ring empties this fast once the car is out

  bool isPickUp = true;                  // completing it also shows the fade cover
  float insideShare = 0.85f;             // of the car's footprint that must lie inside, 0..1
  float maxHeadingDeg = 20.0f;           // how far off the bay's axis the car may stand
  std::string approach = "any";          // "any", "nose-in" or "reverse-in"
  engine::AudioClipPtr inSound;          // when the car first counts as parked ("parking_in" unless authored)
  engine::AudioClipPtr doneSound;        // when the hold completes ("parking_done" unless authored)
  engine::Handle<engine::Image> parkingImage;  // the controller's shared display, taken at start

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // What the bay shows of the car now: its state, the corners out, the hint.
  // Outside with no hint while the car is not over it.
  const parking_aids::BayReading& reading() const { return reading_; }
  parking_aids::BayRule rule() const;
  // A box collider's footprint seen from above (the car's, the bay's).
  static parking_aids::Footprint footprintOf(const engine::BoxCollider& box);
  float progress() const { return progress_; }

  static void describeFields(engine::Fields<ParkingCollider>& f);

 private:
  void play(const engine::AudioClipPtr& clip);
  float progress_ = 0.0f;  // of the hold, 0..1; starts again from 0 every time the car is out
  float shownFill_ = 0.0f; // what the ring shows: the progress, or draining after it
  bool wasIn_ = false;
  bool showing_ = false;   // this zone shows the display now
  parking_aids::BayReading reading_;
};
