/*
 * Keeps a cooldown whose persisted state is its start time; the seconds left are derived from that
 * start and then counted down in memory. Start runs initialize, which reads the stored start or
 * writes a new one, and tick subtracts frame time until reportIfAvailable raises onCanClaim. A
 * claim writes a new start, a reset deletes it, and a pause or resume works the remainder out
 * again from the store. Ticks and pauses have no effect until initialize has succeeded. The list
 * of live clocks and the time source are shared by all instances.
 */
#include "platform/rewards_clock/TimedRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/ApplicationPause.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Built on first use, so it exists before the first clock registers. The pointers are not owned:
// the constructor adds them and the destructor takes them out.
std::vector<TimedRewards*>& liveClocks() {
  static std::vector<TimedRewards*> clocks;
  return clocks;
}

TimedRewards::TimeSource& timeSource() {
  static TimedRewards::TimeSource source;
  return source;
}

}  // namespace

void TimedRewardPrize::describeFields(Fields<TimedRewardPrize>& f) {
  f.add("unit", &TimedRewardPrize::unit).add("amount", &TimedRewardPrize::amount).add("picture", &TimedRewardPrize::picture);
}

void TimedRewards::describeFields(Fields<TimedRewards>& f) {
  f.add("clockId", &TimedRewards::clockId)
      .add("cooldownSeconds", &TimedRewards::cooldownSeconds)
      .add("rewards", &TimedRewards::rewards);
}

// Registered from construction, so that a hook woken before this clock's
// object (earlier in the scene file) still finds it.
TimedRewards::TimedRewards() { liveClocks().push_back(this); }

TimedRewards::~TimedRewards() {
  auto& clocks = liveClocks();
  clocks.erase(std::remove(clocks.begin(), clocks.end(), this), clocks.end());
  if (pauseListener_) ApplicationPause::removeListener(pauseListener_);
}

// Clocks of other worlds, and those waiting to be destroyed, stay listed until their destructors
// run, so both are passed over. If two clocks share an id, the one constructed first is returned.
TimedRewards* TimedRewards::find(int id) {
  World* world = World::current();
  for (TimedRewards* c : liveClocks())
    if (c->clockId == id && &c->gameObject().world() == world && !c->destroyRequested()) return c;
  return nullptr;
}

void TimedRewards::setTimeSource(TimeSource source) { timeSource() = std::move(source); }

WallTime TimedRewards::now() {
  if (timeSource()) return timeSource()();
  return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

std::string TimedRewards::storeKey() const {
  return clockId == 0 ? std::string("TimedRewardsTime") : "TimedRewardsTime_" + std::to_string(clockId);
}

void TimedRewards::OnEnable() {
  // Id 0 means no listener, so enabling twice registers one. The callback captures this, which is
  // why the destructor also removes it.
  if (!pauseListener_) pauseListener_ = ApplicationPause::addListener([this](bool paused) { onApplicationPause(paused); });
}

void TimedRewards::OnDisable() {
  if (pauseListener_) ApplicationPause::removeListener(pauseListener_);
  pauseListener_ = 0;
}

void TimedRewards::Start() { initialize(); }

void TimedRewards::initialize() {
  // initialized_ stays false here, so later ticks and pauses leave the clock alone.
  if (!PlayerPrefs::isOpen()) {
    onInitialize.raise(true, "the preference store is not open");
    return;
  }
  const std::string key = storeKey();
  if (!PlayerPrefs::HasKey(key)) {
    beginCooldown();
  } else {
    std::string text = PlayerPrefs::GetString(key);
    auto start = parseRoundTrip(text);
    // Negative when the stored start lies ahead of now.
    double since = start ? std::chrono::duration<double>(now() - *start).count() : 0.0;
    if (!start) {
      Log::warning("The stored cooldown start " + key + " = '" + text + "' does not parse; a full cooldown starts now");
      beginCooldown();
    } else if (since < -kFutureTolerance) {
      Log::warning("The stored cooldown start " + key + " = '" + text +
                   "' lies in the future (the clock was moved back); a full cooldown starts now");
      beginCooldown();
    } else {
      // With a 3600 s cooldown, a start 600 s ago leaves 3000 and one 5000 s ago leaves -1400,
      // which counts as run out. A start 30 s ahead is within the tolerance and would give 3630,
      // so it is capped at 3600.
      remaining_ = std::min<double>(cooldownSeconds, cooldownSeconds - since);
    }
  }
  // Set before the events, so a handler of onInitialize already sees the clock as initialized. A
  // cooldown that ran out while the game was closed is announced right after it.
  initialized_ = true;
  availableReported_ = false;
  onInitialize.raise(false, "");
  reportIfAvailable();
}

void TimedRewards::beginCooldown() {
  PlayerPrefs::SetString(storeKey(), formatRoundTrip(now()));
  PlayerPrefs::Save();
  remaining_ = cooldownSeconds;
  availableReported_ = false;
}

void TimedRewards::reportIfAvailable() {
  // The flag makes this one announcement per cooldown, although ticks and pauses both come through
  // here.
  if (remaining_ > 0 || availableReported_) return;
  availableReported_ = true;
  onCanClaim.raise();
}

void TimedRewards::tick() { tick(Time::unscaledDeltaTime()); }

void TimedRewards::tick(double realSeconds) {
  if (!initialized_ || remaining_ <= 0) return;
  remaining_ -= realSeconds;
  reportIfAvailable();
}

std::string TimedRewards::formatRemaining(double seconds) {
  // 93784.9 becomes 93784: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds. Negative
  // remainders show as zero.
  long long total = seconds > 0 ? (long long)std::floor(seconds) : 0;
  long long d = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
  char buf[64];
  if (d > 0) std::snprintf(buf, sizeof buf, "%02lld days %02lld:%02lld:%02lld", d, h, m, s);
  else std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
  return buf;
}

void TimedRewards::claim(int index) {
  // Restarted before the event, so a handler already sees the full cooldown. The index is passed
  // on as given.
  beginCooldown();
  onClaimPrize.raise(index);
}

const TimedRewardPrize* TimedRewards::prize(int index) const {
  if (index < 0 || index >= int(rewards.size())) return nullptr;
  return &rewards[size_t(index)];
}

void TimedRewards::reset() {
  PlayerPrefs::DeleteKey(storeKey());
  PlayerPrefs::Save();
  remaining_ = 0;
  // Marked as reported because the event is raised directly below; otherwise the next pause would
  // announce it again.
  availableReported_ = true;
  onCanClaim.raise();
}

void TimedRewards::recomputeFromStore() {
  // Nothing stored (after a reset) or unreadable: what the clock holds stands.
  auto start = parseRoundTrip(PlayerPrefs::GetString(storeKey()));
  if (!start) return;
  double since = std::chrono::duration<double>(now() - *start).count();
  remaining_ = std::min<double>(cooldownSeconds, cooldownSeconds - since);
  // A clock that is still run out keeps its flag, so resuming does not announce the same reward
  // twice.
  if (remaining_ > 0) availableReported_ = false;
}

void TimedRewards::onApplicationPause(bool /*paused*/) {
  // Both ways the wall clock decides: time spent away counts, whatever the
  // frame times said. now() is read afresh, so a resume sees the current time.
  if (!initialized_ || !PlayerPrefs::isOpen()) return;
  recomputeFromStore();
  reportIfAvailable();
}

}  // namespace engine
