#pragma once
// The level's trigger zones. Each sits on an object with a trigger collider
// and reacts only to colliders whose object bears the tag "Player".
//   QZ_Finish       completes an objective the moment the car drives in.
//   QZ_Fail         loses the attempt the moment the car drives in.
//   ParkingCollider completes an objective once the car has stood wholly
//                   inside its box for three seconds, showing the progress on
//                   the shared display.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/ui/Widgets.h"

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

  bool isPickUp = true;                  // completing it also shows the fade cover
  float insideShare = 0.85f;             // the share of the car's footprint that must lie in the bay
  float maxHeadingDeg = 20.0f;           // how far the car may stand off the bay's axis
  std::string approach = "any";          // "any", "nose-in" or "reverse-in"
  engine::Handle<engine::Image> parkingImage;  // the controller's shared display, taken at start

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void describeFields(engine::Fields<ParkingCollider>& f);

 private:
  void showDisplay(bool shown);  // resets the progress too
  float progress_ = 0.0f;
};
