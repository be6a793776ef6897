#pragma once
// Scenes and prefabs as JSON files.
//
// assets/scenes/index.json    {"scenes": ["SplashScreen", "MainMenu", ...]}  (index 0 loads at launch)
// assets/scenes/<Name>.json   {"objects": [ <object>, ... ]}
// assets/prefabs/<Name>.json  one <object>
//
// <object>: {"name": "Timer", "tag": "Untagged", "active": true,
//            "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//            "components": [{"type": "Text", "text": "00:00", ...}, ...],
//            "children": [<object>, ...],
//            "prefab": "Cone"}   -- optional: starts from the prefab; this object's keys override
//                                   its keys, components of a type the prefab has merge their
//                                   fields into it, further components and children are appended.
// Field values that reference objects are paths from a root object: "Canvas/Panel/Timer";
// inside a prefab, "./Panel/Timer" is relative to the prefab's root.
//
// A scene file may also name expanders, {"expand": ["levels"], "objects": [...]}: each one,
// registered by the game under that name, runs on the scene's objects right after the file is
// read (off the main thread for a background load) and may add objects and fill in fields before
// prefabs are expanded and the objects are built, so generated content loads like authored content.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/FieldCodec.h"

namespace engine {

class JsonSceneSource : public SceneSource {
 public:
  // Scene files are looked up under "scenes/" and prefabs under "prefabs/" of the asset roots.
  JsonSceneSource() = default;

  std::vector<std::string> sceneList() override;
  std::shared_ptr<PreparedScene> prepare(const std::string& sceneName) override;
  bool instantiate(const PreparedScene& scene, World& world, int sceneId, std::vector<GameObject*>& created) override;

  // Loads a scene file from any path (fixtures, the validator).
  static std::shared_ptr<PreparedScene> prepareFile(const std::string& path, std::vector<std::string>& errors);
  // The same from text already in memory; `name` stands for the file in errors.
  static std::shared_ptr<PreparedScene> prepareText(std::string_view text, const std::string& name,
                                                    std::vector<std::string>& errors);
  // Checks a prepared scene by creating it in a scratch world; returns the errors.
  static std::vector<std::string> check(const PreparedScene& scene);
  // Further checks of authored values that the field types alone cannot catch
  // (the game adds its own); run by check() over the scratch world's objects.
  using AuthoringCheck = std::function<void(const std::string& file, const std::vector<GameObject*>& objects,
                                            std::vector<std::string>& errors)>;
  static void addAuthoringCheck(AuthoringCheck check);

  // An expander gets the scene's "objects" array. It reports its own faults (to the log); what
  // it cannot build it leaves out, so one bad piece of content does not cost the whole scene.
  // Expanders are registered once at start-up, before any scene is read.
  using Expander = std::function<void(Json& objects)>;
  static void registerExpander(const std::string& name, Expander expander);
};

// Builds objects from one <object> JSON into the running world (tests, tools).
// Returns the root, or nullptr after logging the errors.
GameObject* instantiateObjectJson(const Json& object, const std::string& sourceName);

}  // namespace engine
