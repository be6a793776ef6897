/*
 * Builds a fresh game session for a test and steps it by hand in frames of kFrame. Construction
 * clears the session state, which lives outside the object, then opens the store and gives the
 * world its scene source, so two GameWorlds alive together would reset each other. A scene with a
 * level controller must be running before controller(), car() and body() can answer; otherwise
 * they throw. The driving helpers work out a direction and a stopping test and hand both to
 * moveCar, which steps the frames.
 */
#include "support/GameWorld.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <functional>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameRegistration.h"
#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "host/Health.h"
#include "host/HostSettings.h"
#include "localization/LaunchLanguage.h"
#include "localization/LocalizationManager.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFile.h"
#include "platform/android/JavaActivity.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace gametest {
namespace {
// Runs both before a session and after it, so a test neither inherits a choice, override, held key
// or pause nor leaves one behind.
void resetRunState() {
  GameManager::resetSession();
  SaveData::clearInstance();
  HostSettings::overrides() = {};
  engine::JavaHost::clearActivityProvider();
  engine::Input::reset();
  engine::AudioListener::setPause(false);
  engine::Application::clearQuitRequest();
  // A fresh run builds its language manager anew and asks for no language.
  LocalizationManager::dropInstance();
  LaunchLanguage::chosen().reset();
}
}  // namespace

GameWorld::GameWorld(engine::PrefEntries stored) : GameWorld(std::make_unique<engine::MemoryPrefStore>(std::move(stored))) {}

GameWorld::GameWorld(std::unique_ptr<engine::PrefStore> store) {
  // Registration lasts for the whole process, so only the first GameWorld does it.
  static bool registered = false;
  if (!registered) {
    registerGameComponents();
    registered = true;
  }
  resetRunState();
  // Taken before the move below empties `store`. The pointer does not own the store, and the cast
  // gives null for any other kind, which stored() checks.
  store_ = dynamic_cast<engine::MemoryPrefStore*>(store.get());
  engine::PlayerPrefs::open(std::move(store));
  world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
}

// This body runs before the members are destroyed, so `world` and its objects still exist while
// the store closes and the state resets.
GameWorld::~GameWorld() {
  engine::PlayerPrefs::close();
  resetRunState();
}

void GameWorld::startLevel(int level, int car) {
  GameManager& gm = GameManager::Instance();
  // The choice and the saved record are in place before the scene loads, so whatever runs during
  // loading already finds them.
  gm.Initialized = true;
  gm.choose({level, car});
  SaveData::Load();
  if (!world.loadSceneNow("Gameplay")) throw std::runtime_error("the Gameplay scene did not load");
  world.frame(kFrame);
}

void GameWorld::launch() {
  world.setLoadTimeInitializer(&Health::Initialize);
  // The empty() test comes first because front() on an empty list is undefined.
  if (world.sceneList().empty() || !world.loadSceneNow(world.sceneList().front()))
    throw std::runtime_error("the first scene did not load");
}

// Looked up anew on each call, so after a scene change call it again rather than keep the old
// reference.
QZ_GameController& GameWorld::controller() const {
  QZ_GameController* c = QZ_GameController::instance.get();
  if (!c) throw std::runtime_error("no level controller is running");
  return *c;
}

engine::GameObject& GameWorld::car() const {
  engine::GameObject* g = controller().chosenCar();
  if (!g) throw std::runtime_error("no car was chosen");
  return *g;
}

engine::Rigidbody& GameWorld::body() const {
  auto* b = car().GetComponent<engine::Rigidbody>();
  if (!b) throw std::runtime_error("the car has no Rigidbody");
  return *b;
}

engine::GameObject& GameWorld::object(const std::string& path) const { return findObject(world, path); }
void GameWorld::click(const std::string& buttonPath) const { clickButton(world, buttonPath); }

// "Canvas/LevelComplete/Box/NextButton" splits at the first slash into the root "Canvas" and the
// rest, which Find looks up below it. Without a slash the whole path is the root's name. Where
// several roots share a name, one lacking the child does not end the search, and roots about to be
// destroyed are passed over.
engine::GameObject& findObject(const engine::World& world, const std::string& path) {
  auto slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (engine::GameObject* root : world.rootObjects()) {
    if (root->name() != rootName || root->isDestroyPending()) continue;
    if (slash == std::string::npos) return *root;
    if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  throw std::runtime_error("no object " + path);
}

// Calls the button directly, so unlike clickOnScreen it needs no rectangle on screen.
void clickButton(const engine::World& world, const std::string& buttonPath) {
  auto* b = findObject(world, buttonPath).GetComponent<engine::Button>();
  if (!b) throw std::runtime_error(buttonPath + " is not a button");
  b->click();
}

void GameWorld::clickOnScreen(const std::string& path) {
  engine::GameObject& target = object(path);
  auto rect = world.system<engine::UiSystem>().screenRect(target);
  if (!rect) throw std::runtime_error(path + " is not on screen");
  glm::vec2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
  engine::Input::setMousePosition(centre);
  // Press and release each get a frame of their own; set back to back, the release would overwrite
  // the press before a frame could see it.
  engine::Input::setMouseButton(0, true);
  world.frame(kFrame);
  engine::Input::setMouseButton(0, false);
  world.frame(kFrame);
}

bool GameWorld::runUntil(const Until& until, float seconds) {
  // Scenes load in the background on another thread, which needs real time
  // as well: past the game-time limit the frames go on, slowed, for up to
  // ten seconds of real time before giving up.
  using Wall = std::chrono::steady_clock;
  const double end = engine::Time::clock().unscaledTime + seconds;
  // Counted from the start of the call, not from the moment game time runs out.
  const auto wallEnd = Wall::now() + std::chrono::seconds(10);
  // Tested before the first frame, so a condition that already holds costs no frame and returns
  // true even with `seconds` at 0.
  while (!until()) {
    if (engine::Time::clock().unscaledTime >= end) {
      if (Wall::now() >= wallEnd) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    world.frame(kFrame);
  }
  return true;
}

const std::string& GameWorld::sceneName() const { return world.activeScene().name; }

// Gives nullopt both for a missing key and for an entry that is not a string.
std::optional<std::string> GameWorld::stored(const std::string& key) const {
  if (!store_) throw std::runtime_error("stored() reads the memory store only");
  auto it = store_->entries().find(key);
  if (it == store_->entries().end() || !it->second.asString()) return std::nullopt;
  return *it->second.asString();
}

glm::vec3 GameWorld::approachDirection(const engine::GameObject& zone) const {
  // Roads run along -Z at x = 0; zones beside the road are entered sideways.
  glm::vec3 p = zone.transform().position();
  // A zone at x = 4 is entered along +X, one at x = -4 along -X, and one at x = 0.5 counts as on
  // the road. The result is a horizontal unit vector, which driveInto needs to measure distance
  // with a dot product.
  if (std::abs(p.x) > 1.0f) return {p.x > 0 ? 1.0f : -1.0f, 0.0f, 0.0f};
  return {0.0f, 0.0f, -1.0f};
}

// Sets the velocity again before each frame, so what the physics did to it in the last frame does
// not add up, and clears the spin so the car keeps its heading. The last velocity stays on the
// body at the end, which is why driveInto and backOutOf finish with holdStill.
void GameWorld::moveCar(glm::vec3 velocity, float seconds, const Until& until) {
  engine::Rigidbody& b = body();
  double end = engine::Time::clock().unscaledTime + seconds;
  while (engine::Time::clock().unscaledTime < end && !(until && until())) {
    glm::vec3 v = velocity;
    v.y = b.velocity().y;  // gravity keeps the car on the ground
    b.setVelocity(v);
    b.setAngularVelocity(glm::vec3(0.0f));
    world.frame(kFrame);
  }
}

void GameWorld::driveInto(const engine::GameObject& zone, float speed, const Until& until) {
  glm::vec3 dir = approachDirection(zone);
  glm::vec3 target = zone.transform().position();
  engine::Transform& t = car().transform();
  // For a zone at z = -50 entered along -Z, the car starts at z = -43. It keeps its own height,
  // since the zone's centre may lie above or below it.
  glm::vec3 start = target - dir * 7.0f;
  start.y = t.position().y;
  t.setPositionAndRotation(start, glm::quatLookAt(dir, glm::vec3(0, 1, 0)));
  body().setVelocity(glm::vec3(0.0f));
  world.frame(kFrame);
  auto reached = [&] {
    glm::vec3 d = target - t.position();
    // The dot product is the distance still to go and turns negative past the centre. Testing for
    // "at most" matters: at 5 m/s a frame covers about 0.083 m and could step over the 0.05 m
    // mark.
    return glm::dot(glm::vec3(d.x, 0, d.z), dir) <= 0.05f || (until && until());
  };
  // At 5 m/s the limit is 7 / 5 + 2 = 3.4 s for a drive of about 1.4 s. `speed` must be above
  // zero, and running out of time is not reported.
  moveCar(dir * speed, 7.0f / speed + 2.0f, reached);
  holdStill(kFrame);
}

void GameWorld::holdStill(float seconds, const Until& until) { moveCar(glm::vec3(0.0f), seconds, until); }

void GameWorld::backOutOf(const engine::GameObject& zone, float speed) {
  glm::vec3 dir = approachDirection(zone);
  glm::vec3 centre = zone.transform().position();
  engine::Transform& t = car().transform();
  auto clear = [&] {
    glm::vec3 d = t.position() - centre;
    // Height is left out, so only the distance along the ground counts; a car already 6 m away
    // does not move.
    return glm::length(glm::vec3(d.x, 0, d.z)) >= 6.0f;
  };
  moveCar(-dir * speed, 6.0f / speed + 2.0f, clear);
  holdStill(kFrame);
}

}  // namespace gametest
