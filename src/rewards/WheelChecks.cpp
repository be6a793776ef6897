/*
 * Goes through the given objects and appends a message to the caller's list for each broken rule.
 * An object with a TimedReward must also carry a TimedRewards clock and a BaseSpin; without
 * either, its remaining checks are skipped, as the counts compared last come from those two.
 * Messages start with the file and the object's full path.
 */
#include "rewards/WheelChecks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "rewards/BaseSpin.h"
#include "rewards/TimedReward.h"

namespace {
std::string pathOf(const engine::GameObject& g) {
  std::string path = g.name();
  for (const engine::Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}
}  // namespace

void checkPrizeWheels(const std::string& file, const std::vector<engine::GameObject*>& objects,
                      std::vector<std::string>& errors) {
  for (engine::GameObject* g : objects) {
    if (!g->GetComponent<TimedReward>()) continue;
    std::string where = file + ": object '" + pathOf(*g) + "'";
    auto* clock = g->GetComponent<engine::TimedRewards>();
    auto* spin = g->GetComponent<BaseSpin>();
    if (!clock) {
      errors.push_back(where + ": TimedReward needs a TimedRewards clock on the same object");
      continue;
    }
    if (!spin) {
      errors.push_back(where + ": TimedReward needs a spin wheel on the same object");
      continue;
    }
    // Extra prizes pass. With 8 stops, 5 prizes give the shortfall message, while 0 prizes give
    // only the empty-list one.
    int prizes = int(clock->rewards.size()), stops = spin->prizeCount();
    if (prizes == 0) errors.push_back(where + ", field 'TimedRewards.rewards': the prize list is empty");
    if (stops < 1) errors.push_back(where + ": the wheel has no slices or tiles to stop at");
    else if (prizes > 0 && prizes < stops)
      errors.push_back(where + ", field 'TimedRewards.rewards': " + std::to_string(prizes) + " prizes for " +
                       std::to_string(stops) + " slices or tiles; every one needs a prize");
  }
}
