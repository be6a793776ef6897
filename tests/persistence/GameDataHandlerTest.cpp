/*
 * Drives the save handler in a live world, over the memory store of StoreTest, with scenes read
 * from fixture files. A setter changes the current SaveData record, writes its text to the store
 * and then refreshes the display attached for that value, if there is one. A handler that wakes
 * reloads the record from the store, so changes not yet saved are lost; tests that need stored
 * text put it there before the first call of Instance(). One handler lives on through scene loads,
 * and a second one brought in by a scene is removed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "persistence/GameDataHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"

using engine::GameObject;
using engine::World;

namespace {
int objectsNamed(const World& world, const std::string& name) {
  int n = 0;
  for (auto& o : world.objects()) n += o->name() == name;
  return n;
}
}  // namespace

// Adds a world with a scene source to the memory store. The asset roots are shared by the whole
// process, so they are remembered here and put back afterwards.
class FacadeTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    roots_ = engine::Resources::assetRoots();
    engine::Resources::setAssetRoots({std::string(CARPARK_FIXTURE_DIR) + "/savefacade"});
    // Scene files name their components by text, so the handler has to be registered before a
    // scene that holds one is loaded.
    engine::ComponentRegistry::instance().add<GameDataHandler>("GameDataHandler");
    world_ = std::make_unique<World>();
    world_->setSceneSource(std::make_unique<engine::JsonSceneSource>());
  }
  void TearDown() override {
    // The world goes first, so that its components are destroyed while the preference store they
    // may use is still open; the base class closes it last.
    world_.reset();
    engine::Resources::setAssetRoots(roots_);
    StoreTest::TearDown();
  }
  // Opening a store also drops the current record, so the next reader loads this text.
  void storeRecord(const std::string& text) { openStore({{SaveData::kStoreKey, engine::PrefValue(text)}}); }

  std::vector<std::string> roots_;
  std::unique_ptr<World> world_;
};

TEST_F(FacadeTest, InstanceWithoutHandlerCreatesOneThatReloadsAndSurvivesLoads) {
  storeRecord(R"({"Level":4,"Coins":300})");
  // The 5 coins exist in memory only. Reading 300 further down proves that creating the handler
  // went back to the store.
  SaveData::installFresh().Coins = 5;  // an unsaved change, as after the splash's fresh start
  GameDataHandler& handler = GameDataHandler::Instance();
  EXPECT_EQ(handler.gameObject().name(), "GameDataHandler");
  EXPECT_EQ(SaveData::Instance().Coins, 300);
  EXPECT_EQ(SaveData::Instance().Level, 4);
  EXPECT_EQ(&GameDataHandler::Instance(), &handler) << "a live handler is reused";

  // An ordinary object would go with its scene; the handler must still be there, at the same
  // address, after the switch and one frame.
  ASSERT_TRUE(world_->loadSceneNow("Elsewhere"));
  world_->frame(1.0f / 60);
  EXPECT_TRUE(GameDataHandler::hasInstance());
  EXPECT_EQ(&GameDataHandler::Instance(), &handler);
}

// The second load of the menu brings another SaveFacade object. Its handler reloads the record as
// it wakes, which turns the unsaved 999 back into 120, and only then gives way to the first.
TEST_F(FacadeTest, EnteringTheMenuAgainReloadsAndRemovesTheDuplicate) {
  storeRecord(R"({"Coins":120})");
  ASSERT_TRUE(world_->loadSceneNow("Menu"));
  GameDataHandler* first = &GameDataHandler::Instance();
  EXPECT_EQ(first->gameObject().name(), "SaveFacade");
  SaveData::Instance().Coins = 999;  // never saved

  engine::SceneManager::LoadScene("Menu");
  world_->frame(1.0f / 60);  // the switch: the new handler wakes and reloads
  EXPECT_EQ(SaveData::Instance().Coins, 120);
  world_->frame(1.0f / 60);  // its object goes at the end of the frame
  EXPECT_EQ(objectsNamed(*world_, "SaveFacade"), 1);
  EXPECT_EQ(&GameDataHandler::Instance(), first);
}

// One handler and one record serve the whole table, so the changes add up and the last check sees
// them together. Comparing the store after each case shows that every setter saves by itself and
// does not rely on a later one.
TEST_F(FacadeTest, EverySetterChangesTheRecordAndStoresIt) {
  struct Case {
    const char* name;
    std::function<void(GameDataHandler&)> set;
    std::function<bool(const GameDataHandler&)> readsBack;
  };
  // Read back by comparing pointers: the handler must keep this very list and not a copy of it.
  auto cars = std::make_shared<std::vector<PlayerCar>>(std::vector<PlayerCar>{PlayerCar(true)});
  const Case cases[] = {
      {"FirstTime", [](auto& h) { h.SaveFirstTime(false); }, [](auto& h) { return !h.LoadFirstTime(); }},
      {"isRated", [](auto& h) { h.SaveIsRated(true); }, [](auto& h) { return h.LoadIsRated(); }},
      {"RemoveAds", [](auto& h) { h.SaveRemoveAds(true); }, [](auto& h) { return h.LoadRemoveAds(); }},
      {"UnlockCars", [](auto& h) { h.SaveUnlockCars(true); }, [](auto& h) { return h.LoadUnlockCars(); }},
      {"UnlockLevels", [](auto& h) { h.SaveUnlockLevels(true); }, [](auto& h) { return h.LoadUnlockLevels(); }},
      {"UnlockEverything", [](auto& h) { h.SaveUnlockEverything(true); },
       [](auto& h) { return h.LoadUnlockEverything(); }},
      {"Level", [](auto& h) { h.SaveLevel(5); }, [](auto&) { return SaveData::Instance().Level == 5; }},
      {"Coins", [](auto& h) { h.SaveCoins(1500); }, [](auto&) { return SaveData::Instance().Coins == 1500; }},
      {"IsSoundOn", [](auto& h) { h.SaveIsSoundOn(false); }, [](auto& h) { return !h.LoadIsSoundOn(); }},
      {"Cars", [cars](auto& h) { h.SaveCars(cars); }, [cars](auto& h) { return h.LoadCars() == cars; }},
  };
  GameDataHandler& handler = GameDataHandler::Instance();
  for (const Case& c : cases) {
    c.set(handler);
    EXPECT_TRUE(c.readsBack(handler)) << c.name;
    EXPECT_EQ(stored(SaveData::kStoreKey), SaveData::Instance().toStoredText()) << c.name;
  }
  // The literal text pins key names, order and values, which comparing the record with its own
  // output could not do.
  EXPECT_EQ(*stored(SaveData::kStoreKey),
            R"({"FirstTime":false,"isRated":true,"RemoveAds":true,"UnlockCars":true,"UnlockLevels":true,)"
            R"("UnlockEverything":true,"Level":5,"Coins":1500,"Cars":[{"unlocked":true}],"IsSoundOn":false,)"
            R"("hashOfSaveData":"","Version":2,"Levels":[]})");
}

TEST_F(FacadeTest, LevelAndCoinSavesRefreshOnlyTheirAttachedDisplay) {
  GameDataHandler& handler = GameDataHandler::Instance();
  handler.SaveLevel(2);  // nothing attached: saved, nothing else happens

  GameObject& screen = GameObject::Create("LevelScreen");
  auto& owner = screen.AddComponent<engine::Component>();
  int levelRefreshes = 0, coinRefreshes = 0;
  // The callback itself checks the store, because a display that refreshed before the save would
  // pass a check made afterwards.
  GameDataHandler::levelDisplay().attach(owner, [&] {
    ++levelRefreshes;
    EXPECT_EQ(stored(SaveData::kStoreKey), SaveData::Instance().toStoredText()) << "refreshed after the save";
  });
  GameDataHandler::coinsDisplay().attach(owner, [&] { ++coinRefreshes; });
  handler.SaveLevel(5);
  handler.SaveCoins(40);
  // Sound has no display among the two, so neither counter may move.
  handler.SaveIsSoundOn(false);
  EXPECT_EQ(levelRefreshes, 1);
  EXPECT_EQ(coinRefreshes, 1);

  // Destruction takes effect in the frame that follows. After it the owner is gone, and saving
  // level 6 must leave the callback uncalled.
  GameObject::Destroy(&screen);
  world_->frame(1.0f / 60);
  handler.SaveLevel(6);
  EXPECT_EQ(levelRefreshes, 1) << "a display whose scene has gone is skipped";
}

// Creating the handler replaces the record by a load from an empty store, so the first list is
// lost and null comes back. The list made after that belongs to the current record, and unlocking
// a car through the returned pointer therefore shows up in the next save.
TEST_F(FacadeTest, LoadCarsHandsOutTheRecordsOwnList) {
  SaveData::Instance().InitializeCars(2, {true, false});
  GameDataHandler& handler = GameDataHandler::Instance();  // reloads: no cars stored yet
  EXPECT_EQ(handler.LoadCars(), nullptr);
  SaveData::Instance().InitializeCars(2, {true, false});
  (*handler.LoadCars())[1].unlocked = true;
  SaveData::Instance().Save();
  EXPECT_NE(stored(SaveData::kStoreKey)->find(R"("Cars":[{"unlocked":true},{"unlocked":true}])"), std::string::npos);
}
