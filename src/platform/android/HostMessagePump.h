#pragma once
// Hands the Java side's messages to their receivers once per frame, on the
// main thread. The bridge creates it when it wakes.
#include "platform/core/System.h"
#include "platform/android/JavaActivity.h"

namespace engine {

class HostMessagePump : public System {
 public:
  void lateUpdate() override { JavaHost::deliverMessages(); }
  Phase phase() const override { return Phase::HostMessages; }  // before tweens and drawing
};

}  // namespace engine
