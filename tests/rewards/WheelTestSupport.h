#pragma once
// A headless world over the game's scenes or the wheel fixtures
// (tests/fixtures/wheel, with the real assets behind them), every game
// component registered, a memory store, a fresh session and a reward clock
// whose "now" the test moves by hand.
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/rewards_clock/RoundTripTime.h"

namespace wheeltest {

constexpr float kFrame = 1.0f / 60;

// Where the wheel sits in the main menu: the prefab's root and badge stay in
// the slot; its panels move under the canvas.
inline const std::string kWheel = "Canvas/WheelSlot/PrizeWheel";
inline const std::string kPanel = "Canvas/WheelPanel/Wheel";

// 2026-12-30T08:00:00Z, far from any day or hour boundary trouble.
inline engine::WallTime fixedNow() {
  using namespace std::chrono;
  return time_point_cast<engine::Ticks>(sys_days(year(2026) / 12 / 30)) + hours(8);
}

class WheelWorld {
 public:
  explicit WheelWorld(engine::PrefEntries stored = {});
  ~WheelWorld();

  // Loads a fixture scene, or else the game's scene of that name, as a
  // started session would (the stored record loaded), and runs its first frame.
  void load(const std::string& scene);
  void step(float seconds) { world.runSeconds(seconds, kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  engine::GameObject& object(const std::string& path) const;
  void click(const std::string& buttonPath) const;
  bool active(const std::string& path) const { return object(path).activeInHierarchy(); }

  // The reward clock's wall time; moves only when the test says.
  void advanceWallClock(double seconds);

  engine::MemoryPrefStore& store() const { return *store_; }
  // What reached the store by a flush, not the in-memory cache.
  bool flushed(const std::string& key) const;
  int flushedInt(const std::string& key) const;
  std::string flushedString(const std::string& key) const;

  engine::World world;
  engine::WallTime now = fixedNow();

 private:
  engine::MemoryPrefStore* store_ = nullptr;
  std::vector<std::string> roots_;
};

}  // namespace wheeltest
