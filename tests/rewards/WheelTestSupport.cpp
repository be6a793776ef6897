/*
 * Gives each wheel test a game session of its own on top of process-wide engine state. The
 * constructor clears what an earlier test left, opens a memory store and ties the reward clock to
 * the member now; load() then picks the asset roots, loads the record and starts the scene. The
 * destructor detaches the clock, closes the store and puts back the asset roots it found.
 * Construct first, load() next, and only then look up or click objects.
 */
#include "rewards/WheelTestSupport.h"

#include <filesystem>
#include <stdexcept>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/ApplicationPause.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"

namespace wheeltest {

WheelWorld::WheelWorld(engine::PrefEntries stored) : roots_(engine::Resources::assetRoots()) {
  static bool registered = false;
  if (!registered) registerGameComponents();
  registered = true;
  GameManager::resetSession();
  SaveData::clearInstance();
  engine::ApplicationPause::reset();
  engine::Time::setTimeScale(1);
  auto store = std::make_unique<engine::MemoryPrefStore>(std::move(stored));
  // Taken before the move, because PlayerPrefs owns the store from then on. The pointer is good
  // only until PlayerPrefs::close().
  store_ = store.get();
  engine::PlayerPrefs::open(std::move(store));
  // The lambda reads now on every call, so a moved clock shows at once. It holds this, so the
  // destructor has to remove it.
  engine::TimedRewards::setTimeSource([this] { return now; });
}

WheelWorld::~WheelWorld() {
  engine::TimedRewards::setTimeSource(nullptr);
  engine::PlayerPrefs::close();
  engine::Resources::setAssetRoots(roots_);
  engine::ApplicationPause::reset();
  SaveData::clearInstance();
  GameManager::resetSession();
}

void WheelWorld::load(const std::string& scene) {
  // A fixture scene comes with the fixtures' scene list; any other is the game's own.
  const std::string fixtures = std::string(CARPARK_FIXTURE_DIR) + "/wheel";
  if (std::filesystem::exists(fixtures + "/scenes/" + scene + ".json"))
    engine::Resources::setAssetRoots({fixtures, CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR});
  else
    engine::Resources::setAssetRoots({CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR});
  world.setSceneSource(std::make_unique<engine::JsonSceneSource>());  // reads that scene list
  GameManager::Instance().Initialized = true;
  SaveData::Load();
  if (!world.loadSceneNow(scene)) throw std::runtime_error("the scene " + scene + " did not load");
  world.frame(kFrame);
}

engine::GameObject& WheelWorld::object(const std::string& path) const { return gametest::findObject(world, path); }
void WheelWorld::click(const std::string& buttonPath) const { gametest::clickButton(world, buttonPath); }

void WheelWorld::advanceWallClock(double seconds) {
  // Fractions survive down to one tick and the rest is cut off; a negative value moves the clock
  // back.
  now += std::chrono::duration_cast<engine::Ticks>(std::chrono::duration<double>(seconds));
}

bool WheelWorld::flushed(const std::string& key) const { return store_->entries().count(key) > 0; }

// A missing key and a value that is not an int both give -1, so a stored -1 needs flushed() to
// tell it apart.
int WheelWorld::flushedInt(const std::string& key) const {
  auto it = store_->entries().find(key);
  if (it == store_->entries().end() || !it->second.asInt()) return -1;
  return *it->second.asInt();
}

std::string WheelWorld::flushedString(const std::string& key) const {
  auto it = store_->entries().find(key);
  if (it == store_->entries().end() || !it->second.asString()) return "";
  return *it->second.asString();
}

}  // namespace wheeltest
