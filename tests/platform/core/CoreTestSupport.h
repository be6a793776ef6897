/*
 * Keeps one list of strings for the whole test program and a component that appends
 * "label.Callback" to it whenever the engine calls it. Constructing FixtureWorld sets the asset
 * roots, registers Recorder so scene files can name it, creates the world and empties the journal
 * last. A test then loads a scene, runs frames and compares what was appended. Both the journal
 * and the asset roots are global, so the destructor puts the usual roots back.
 */
#pragma once
// Shared by the engine-core tests: a component that writes down every
// callback it gets, and a world that loads the fixture scenes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"

namespace coretest {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  std::string label = "?";
  bool logUpdates = true;

  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override {
    if (logUpdates) note("FixedUpdate");
  }
  void Update() override {
    if (logUpdates) note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) note("LateUpdate");
  }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void Ping() { note("Ping"); }

  // Invoke takes a method by name, and this table turns the name into a member function.
  // Subclasses that don't override it can be invoked by "Ping" too.
  const engine::InvokeTable* invokeTable() const override {
    static const auto table = engine::InvokeTable::of<Recorder>({{"Ping", &Recorder::Ping}});
    return &table;
  }
  template <class F>
  static void describeFields(F& f) {
    f.add("label", &Recorder::label).add("logUpdates", &Recorder::logUpdates);
  }
};

// Points the asset roots at tests/fixtures/core and registers the test components.
class FixtureWorld {
 public:
  FixtureWorld() {
    engine::Resources::setAssetRoots({CARPARK_FIXTURE_DIR "/core"});
    engine::ComponentRegistry::instance().add<Recorder>("Recorder");
    world = std::make_unique<engine::World>();
    world->setSceneSource(std::make_unique<engine::JsonSceneSource>());
    journal().clear();
  }
  // The world goes before the roots change, so nothing it does while closing sees the other
  // folders.
  ~FixtureWorld() {
    world.reset();
    engine::Resources::setAssetRoots({CARPARK_ASSET_DIR, CARPARK_GENERATED_DIR});
  }
  std::unique_ptr<engine::World> world;
};

}  // namespace coretest
