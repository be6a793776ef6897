#pragma once
// The timed-reward clock: a cooldown that counts down in real time, survives
// restarts, and holds the authored prize list of a free-spin wheel.
//
// Stored form: the start of the running cooldown, as round-trip text
// ("2026-12-30T07:27:06.1234567Z", see RoundTripTime.h), under
// "TimedRewardsTime" for clock 0 and "TimedRewardsTime_<n>" for clock n.
// The remaining time is worked out from that start when the clock starts and
// when the application pauses or resumes; in between it is counted down by
// each tick's real frame time.
//
// Notifications: initialization (error flag, message) once when the scene
// starts, then "available" when the cooldown has run out (at that check, at a
// tick, or by a reset), and "prize claimed" (index) inside a claim.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Multicast.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"
#include "platform/rewards_clock/RoundTripTime.h"

namespace engine {

struct TimedRewardPrize {
  std::string unit;  // text shown with the amount ("金币")
  int amount = 0;
  SpritePtr picture;

  static void describeFields(Fields<TimedRewardPrize>& f);
};

class TimedRewards : public Component {
 public:
  static constexpr double kDefaultCooldown = 3600.0;
  static constexpr double kFutureTolerance = 60.0;  // a start later than this is a clock moved back

  int clockId = 0;
  float cooldownSeconds = float(kDefaultCooldown);
  std::vector<TimedRewardPrize> rewards;

  Multicast<bool, const std::string&> onInitialize;
  Multicast<> onCanClaim;
  Multicast<int> onClaimPrize;

  TimedRewards();
  ~TimedRewards() override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Counts the cooldown down by this frame's real time.
  void tick();
  void tick(double realSeconds);
  double remainingSeconds() const { return remaining_; }
  std::string formattedRemaining() const { return formatRemaining(remaining_); }
  // "00:59:05" under a day, "01 days 02:03:04" from a day on; whole seconds.
  static std::string formatRemaining(double seconds);

  // Starts a full cooldown now, stores its start, and reports the prize.
  void claim(int index);
  // Entry `index` of the prize list, or null outside it.
  const TimedRewardPrize* prize(int index) const;
  // Forgets the stored start: the spin is available at once.
  void reset();
  // The application went to the background (true) or came back (false).
  void onApplicationPause(bool paused);

  bool initialized() const { return initialized_; }
  std::string storeKey() const;

  // The clock numbered `id` among the clocks of the running world, or null.
  static TimedRewards* find(int id);

  // Where "now" comes from: the system clock unless a test or tool injects one.
  using TimeSource = std::function<WallTime()>;
  static void setTimeSource(TimeSource source);  // empty: the system clock
  static WallTime now();

  static void describeFields(Fields<TimedRewards>& f);

 private:
  void initialize();
  void beginCooldown();  // start = now, stored and flushed
  void recomputeFromStore();
  void reportIfAvailable();

  double remaining_ = 0;
  bool initialized_ = false;
  bool availableReported_ = false;
  int pauseListener_ = 0;
};

}  // namespace engine
