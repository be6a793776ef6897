#pragma once
// Engine services that take part in the frame (physics, tweens, animators,
// rendering, audio). The world creates each on first use and calls them at
// fixed points of the frame.
namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void fixedStep(float /*dt*/) {}  // after every component's FixedUpdate
  virtual void lateUpdate() {}             // after every component's LateUpdate
  virtual void render() {}                 // last in the frame, before objects are removed
  virtual void endOfFrame() {}             // after destroyed objects are removed
  // Lower runs first within each hook.
  virtual int order() const { return 0; }
};

}  // namespace engine
