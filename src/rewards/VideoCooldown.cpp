/*
 * Blocks a reward button for a set time after a press. The press stores the current time in
 * PlayerPrefs under the key; Update works out the time left from it, disables the button and
 * writes the label until none remains. With an empty key, or while the host reports real videos,
 * no cooldown is started or enforced.
 */
#include "rewards/VideoCooldown.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/Constant.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/RoundTripTime.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/Widgets.h"

void VideoCooldown::describeFields(engine::Fields<VideoCooldown>& f) {
  f.add("key", &VideoCooldown::key).add("seconds", &VideoCooldown::seconds).add("label", &VideoCooldown::label);
}

engine::Button* VideoCooldown::button() const { return GetComponent<engine::Button>(); }

bool VideoCooldown::applies() const {
  Constant* host = Constant::instance.get();
  return !key.empty() && !(host && host->videosAreReal());
}

double VideoCooldown::remaining(const std::string& key, double length) {
  std::string stored = engine::PlayerPrefs::GetString(key, "");
  if (stored.empty()) return 0;
  auto start = engine::parseRoundTrip(stored);
  if (!start) return 0;
  // With a length of 600 and a start 150 seconds ago, 450 remain; a start 100 seconds ahead would
  // give 700 and is cut to 600.
  double gone = std::chrono::duration<double>(engine::TimedRewards::now() - *start).count();
  return std::clamp(length - gone, 0.0, length);
}

bool VideoCooldown::coolingDown() const { return applies() && remaining(key, seconds) > 0; }

void VideoCooldown::Awake() {
  if (key.empty()) engine::Log::error("VideoCooldown on '" + gameObject().name() + "' has no key; its button is not limited");
  // After the scene's own listeners: the reward is paid, then the cooldown starts.
  if (engine::Button* b = button()) b->onClick.AddListener([this] { pressed(); });
}

// A panel opened this frame is pressable before its first Update: the
// button must be refused from the moment it shows.
void VideoCooldown::OnEnable() { Update(); }

void VideoCooldown::pressed() {
  if (!applies()) return;
  engine::PlayerPrefs::SetString(key, engine::formatRoundTrip(engine::TimedRewards::now()));
  engine::PlayerPrefs::Save();
  // Blocks the button at once instead of leaving it pressable until the next frame.
  Update();
}

void VideoCooldown::Update() {
  engine::Button* b = button();
  if (!b) return;
  double left = applies() ? remaining(key, seconds) : 0;
  engine::Text* text = label.get();
  auto* localized = text ? text->GetComponent<LocalizationText>() : nullptr;
  if (left > 0) {
    b->interactable = false;
    blocked_ = true;
    if (localized) localized->setEnabled(false);  // it would put the label back every frame
    // Rounded up so the label does not reach zero while the button is still blocked: 0.2 seconds
    // left counts as 1.
    if (text) text->text = engine::TimedRewards::formatRemaining(std::ceil(left));
  } else if (blocked_) {
    // Without the blocked_ test this would re-enable, frame after frame, a button that other code
    // had disabled.
    b->interactable = true;
    blocked_ = false;
    if (localized) localized->setEnabled(true);
  }
}
