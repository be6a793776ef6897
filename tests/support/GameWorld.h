#pragma once
// A headless world running the real scenes of assets/scenes with every game
// component registered, a memory preference store, and the session state of
// a fresh run. Helpers start a level and drive the chosen car's body into a
// zone by giving it a velocity, so the zones fire through the physics
// world's own trigger events.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"

class QZ_GameController;
namespace engine {
class Rigidbody;
class Button;
}  // namespace engine

namespace gametest {

class GameWorld {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit GameWorld(engine::PrefEntries stored = {});
  // On another store (the real SQLite one, for runs that span processes).
  explicit GameWorld(std::unique_ptr<engine::PrefStore> store);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // As the level and car choice would leave the session: initialised, the
  // stored record loaded. Loads "Gameplay" and runs its first frame.
  void startLevel(int level, int car = 0);
  // As the program starts: the scene list's first scene, with the load-time
  // initializer that sends every launch through the advisory scene.
  void launch();
  void step(float seconds) { world.runSeconds(seconds, kFrame); }

  QZ_GameController& controller() const;
  engine::GameObject& car() const;
  engine::Rigidbody& body() const;
  // Scene objects by path ("Canvas/LevelComplete/Box/NextButton").
  engine::GameObject& object(const std::string& path) const;
  void click(const std::string& buttonPath) const;
  // Presses and releases the mouse at the middle of the object's on-screen
  // rectangle, through the input system, one frame each: what a player's
  // click does, scene bindings and all. Throws when the object is not on screen.
  void clickOnScreen(const std::string& path);


  using Until = std::function<bool()>;
  // Steps frames until `until` holds; false when `seconds` ran out first.
  bool runUntil(const Until& until, float seconds);
  const std::string& sceneName() const;
  // Puts the car a few metres before the zone, facing it, and drives it in at
  // `speed` until its centre reaches the zone's centre (or `until` holds),
  // then stops it there.
  void driveInto(const engine::GameObject& zone, float speed = 5.0f, const Until& until = nullptr);
  // Keeps the car still (as a driver holding the brake would) for `seconds`
  // or until `until` holds, checked after every frame.
  void holdStill(float seconds, const Until& until = nullptr);
  // Backs the car out the way it came until it is well clear of the zone.
  void backOutOf(const engine::GameObject& zone, float speed = 5.0f);

  // What reached the store (flushed), not the in-memory cache.
  std::optional<std::string> stored(const std::string& key) const;

  engine::World world;

 private:
  glm::vec3 approachDirection(const engine::GameObject& zone) const;
  void moveCar(glm::vec3 velocity, float seconds, const Until& until);

  engine::MemoryPrefStore* store_ = nullptr;  // none on another store
};

// An object by its path from a scene root ("Canvas/PlayButton"), and a click
// on the button there; both throw where the scene lacks it.
engine::GameObject& findObject(const engine::World& world, const std::string& path);
void clickButton(const engine::World& world, const std::string& buttonPath);

}  // namespace gametest
