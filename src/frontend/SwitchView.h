#pragma once
// Shows which side of a menu switch is on: the record's sound switch or the
// session's control choice. The menu's operations change the state and keep
// no picture of it, so this follows the state every frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
}

enum class SwitchState : std::uint8_t { Sound, SteeringControl };
template <>
struct engine::EnumNames<SwitchState> {
  static constexpr std::pair<SwitchState, const char*> values[] = {{SwitchState::Sound, "Sound"},
                                                                   {SwitchState::SteeringControl, "SteeringControl"}};
};

class SwitchView : public engine::Component {
 public:
  SwitchState state = SwitchState::Sound;
  engine::Handle<engine::GameObject> whenOn;
  engine::Handle<engine::GameObject> whenOff;

  void Update() override;
  static void describeFields(engine::Fields<SwitchView>& f);
};
