#pragma once
// What the session record reaches on the running level's controller: the
// level check after an objective or a loss, and the clock's pause switch.
// GameManager knows the controller only through this, so scenes without a
// level (splash, menus) do not carry the level's machinery.
class LevelCheckTarget {
 public:
  virtual ~LevelCheckTarget() = default;
  virtual void OnLevelCheck(int reasonIndex) = 0;
  virtual void setTimerPaused(bool paused) = 0;
  // The level is won or lost and its end is under way: later reports change nothing.
  virtual bool levelDecided() const { return false; }
};
