#pragma once
// Engine services that take part in the frame (physics, tweens, animators,
// rendering, audio). The world creates each on first use and calls them at
// fixed points of the frame, in the order of their phases.
namespace engine {

// The phases of the frame's system hooks, in the order they run. Every hook
// (fixedStep, lateUpdate, render, endOfFrame) visits the systems in this
// order. One system per phase: the order is written here, never settled by
// which system happened to be created first.
enum class Phase {
  HostMessages,   // lateUpdate: messages from the Java side reach their receivers first
  Physics,        // fixedStep: Bullet step, trigger events; lateUpdate: interpolated poses
  FollowCameras,  // lateUpdate: chase cameras follow the interpolated poses
  Tweens,         // lateUpdate: tweens advance
  Animators,      // lateUpdate: animators advance
  Ui,             // lateUpdate: layout for the screen, then the pointers (clicks)
  DriveControls,  // lateUpdate: on-screen driving reads the pointers of this frame
  Audio,          // lateUpdate: the sound device follows what has moved
  Rendering,      // render: cameras, their effects, the UI overlay; last
  Count
};
inline constexpr int kPhaseCount = static_cast<int>(Phase::Count);

class System {
 public:
  virtual ~System() = default;
  virtual Phase phase() const = 0;
  virtual void fixedStep(float /*dt*/) {}  // after every component's FixedUpdate
  virtual void afterFixedSteps() {}        // once a frame, after the fixed steps, before any Update
  virtual void lateUpdate() {}             // after every component's LateUpdate
  virtual void render() {}                 // last in the frame, before objects are removed
  virtual void endOfFrame() {}             // after destroyed objects are removed
};

}  // namespace engine
