#include "platform/data/SceneFile.h"

#include <functional>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonText.h"

namespace engine {
namespace {

constexpr int kMaxPrefabDepth = 8;
// Expansion and building recurse once per level of "children"; a limit keeps
// a hostile file from reaching the end of the stack.
constexpr int kMaxObjectDepth = 64;
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "active",     "position", "rotation",
                                              "scale",    "components", "children", "prefab"};

std::map<std::string, JsonSceneSource::Expander>& expanders() {
  static std::map<std::string, JsonSceneSource::Expander> registered;
  return registered;
}

struct JsonScene : PreparedScene {
  std::string file;
  Json objects;
};

std::optional<Json> parseFile(const std::string& path, std::vector<std::string>& errors) {
  auto text = Resources::readFile(path);
  if (!text) {
    errors.push_back(path + ": cannot read the file");
    return std::nullopt;
  }
  std::string problem;
  auto j = parseJsonText(*text, problem);
  if (!j) errors.push_back(path + ": " + problem);
  return j;
}

// A prefab names its own objects relative to its root: "./Disc/Slice0" (or
// "." for the root itself). Once the prefab's place in the scene is known
// these become ordinary scene paths, so one prefab works wherever it is put.
void resolveRelativePaths(Json& value, const std::string& rootPath) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == ".") value = rootPath;
    else if (s.rfind("./", 0) == 0) value = rootPath + s.substr(1);
  } else if (value.is_array() || value.is_object()) {
    for (auto& v : value) resolveRelativePaths(v, rootPath);
  }
}

void resolvePrefabPaths(Json& object, const std::string& rootPath) {
  if (object.contains("components")) resolveRelativePaths(object["components"], rootPath);
  if (object.contains("children") && object["children"].is_array())
    for (auto& c : object["children"])
      if (c.is_object()) resolvePrefabPaths(c, rootPath);
}

bool hasRelativePath(const Json& value) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    return s == "." || s.rfind("./", 0) == 0;
  }
  if (value.is_array() || value.is_object())
    for (const auto& v : value)
      if (hasRelativePath(v)) return true;
  return false;
}

// Prefabs already read and expanded during one scene's read: a level places the same
// cone or kerb dozens of times, and each file is parsed once. Most prefabs name no
// object of their own, and their copies need no walk for relative paths.
struct CachedPrefab {
  Json object;
  bool hasRelativePaths = false;
};
using PrefabCache = std::map<std::string, CachedPrefab>;

// Replaces "prefab" keys by the prefab's content, recursively.
bool expandPrefabs(Json& object, const std::string& file, const std::string& path, int depth,
                   std::vector<std::string>& errors, PrefabCache& cache, int objectDepth = 0) {
  if (objectDepth >= kMaxObjectDepth) {
    errors.push_back(file + ": object '" + path + "', field 'children': nested deeper than " +
                     std::to_string(kMaxObjectDepth) + " objects");
    return false;
  }
  if (!object.is_object()) {
    errors.push_back(file + ": object '" + path + "': wrong type: expected object");
    return false;
  }
  if (object.contains("prefab")) {
    if (!object["prefab"].is_string()) {
      errors.push_back(file + ": object '" + path + "', field 'prefab': wrong type: expected string");
      return false;
    }
    std::string name = object["prefab"].get<std::string>();
    auto prefabFile = Resources::locateAsset("prefabs/" + name + ".json");
    if (depth >= kMaxPrefabDepth) {
      errors.push_back(file + ": object '" + path + "', field 'prefab': prefab '" + name + "' nested deeper than " +
                       std::to_string(kMaxPrefabDepth) + " prefabs (does a prefab contain itself?)");
      return false;
    }
    if (!prefabFile) {
      errors.push_back(file + ": object '" + path + "', field 'prefab': unknown prefab '" + name + "'");
      return false;
    }
    auto cached = cache.find(name);
    if (cached == cache.end()) {
      auto base = parseFile(*prefabFile, errors);
      // Expanded where "." is its root: the paths of prefabs inside it stay relative
      // to this one, so the cached copy fits every place it is put.
      if (!base || !expandPrefabs(*base, *prefabFile, ".", depth + 1, errors, cache)) return false;
      bool relative = hasRelativePath(*base);
      cached = cache.emplace(name, CachedPrefab{std::move(*base), relative}).first;
    }
    // The placing object's own values are moved into the copy: it is replaced by it.
    bool relative = cached->second.hasRelativePaths;
    for (const char* key : {"components", "children"})
      if (auto own = object.find(key); own != object.end()) relative = relative || hasRelativePath(*own);
    Json merged = cached->second.object;
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it.key() == "prefab") continue;
      if (it.key() == "children" && it.value().is_array() && merged["children"].is_array()) {
        for (auto& c : it.value()) merged["children"].push_back(std::move(c));
      } else if (it.key() == "components" && it.value().is_array() && merged["components"].is_array()) {
        for (auto& c : it.value()) {
          Json* same = nullptr;
          for (auto& mc : merged["components"])
            if (mc.is_object() && c.is_object() && mc.value("type", "") == c.value("type", "")) {
              same = &mc;
              break;
            }
          if (same) {
            for (auto f = c.begin(); f != c.end(); ++f) (*same)[f.key()] = std::move(f.value());
          } else {
            merged["components"].push_back(std::move(c));
          }
        }
      } else {
        merged[it.key()] = std::move(it.value());
      }
    }
    object = std::move(merged);
    if (relative) {
      // The object's own name may differ from the path it was reached by ("?").
      std::string ownName =
          object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "?";
      size_t slash = path.rfind('/');
      resolvePrefabPaths(object, (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ownName);
    }
  }
  if (object.contains("children") && object["children"].is_array()) {
    for (auto& c : object["children"]) {
      std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                  ? c["name"].get<std::string>()
                                  : std::string("?");
      if (!expandPrefabs(c, file, path + "/" + childName, depth, errors, cache, objectDepth + 1)) return false;
    }
  }
  return true;
}

class Builder {
 public:
  Builder(World& world, int sceneId, LoadContext& ctx) : world_(world), sceneId_(sceneId), ctx_(ctx) {}

  GameObject* build(const Json& j, Transform* parent, const std::string& parentPath, int depth = 0) {
    if (depth >= kMaxObjectDepth) {
      ctx_.setObject(parentPath);
      field("children", [&] { ctx_.error("nested deeper than " + std::to_string(kMaxObjectDepth) + " objects"); });
      return nullptr;
    }
    std::string name = "GameObject";
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.setObject(path);
    if (!j.contains("name") || !j["name"].is_string()) field("name", [&] { ctx_.error("missing or not a string"); });

    GameObject& g = world_.createDormantObject(name, sceneId_);
    created_.push_back(&g);
    if (parent) g.transform().SetParent(parent, false);

    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
        field(it.key(), [&] { ctx_.error("unknown field"); });

    if (j.contains("tag")) field("tag", [&] { read<std::string>(j["tag"], [&](auto v) { g.setTag(v); }); });
    if (j.contains("active")) field("active", [&] { read<bool>(j["active"], [&](bool v) { g.SetActive(v); }); });
    if (j.contains("position"))
      field("position", [&] { read<glm::vec3>(j["position"], [&](auto v) { g.transform().setLocalPosition(v); }); });
    if (j.contains("rotation"))
      field("rotation", [&] { read<glm::quat>(j["rotation"], [&](auto v) { g.transform().setLocalRotation(v); }); });
    if (j.contains("scale"))
      field("scale", [&] { read<glm::vec3>(j["scale"], [&](auto v) { g.transform().setLocalScale(v); }); });

    if (j.contains("components")) {
      const Json& comps = j["components"];
      if (!comps.is_array()) field("components", [&] { detail::wrongType(ctx_, "array", comps); });
      else
        for (size_t i = 0; i < comps.size(); ++i) addComponent(g, comps[i], i);
    }
    if (j.contains("children")) {
      const Json& kids = j["children"];
      if (!kids.is_array()) field("children", [&] { detail::wrongType(ctx_, "array", kids); });
      else
        for (const Json& k : kids) {
          build(k, &g.transform(), path, depth + 1);
          ctx_.setObject(path);
        }
    }
    return &g;
  }

  const std::vector<GameObject*>& created() const { return created_; }

 private:
  template <class F>
  void field(const std::string& name, F&& f) {
    ctx_.pushField(name);
    f();
    ctx_.pop();
  }

  template <class T, class Apply>
  void read(const Json& j, Apply&& apply) {
    T value{};
    size_t before = ctx_.errors().size();
    FieldCodec<T>::load(j, value, ctx_);
    if (ctx_.errors().size() == before) apply(value);
  }

  void addComponent(GameObject& g, const Json& c, size_t index) {
    ctx_.pushField("components");
    ctx_.pushIndex(index);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx_.error("a component needs a \"type\" string");
    } else {
      std::string type = c["type"].get<std::string>();
      auto* entry = ComponentRegistry::instance().find(type);
      if (!entry) {
        ctx_.error("unknown component '" + type + "'");
      } else {
        auto component = entry->create();
        component->setTypeName(entry->name);
        Component& added = g.addComponent(std::move(component));
        ctx_.pop();
        ctx_.pop();
        ctx_.pushField(type);  // field errors read "Text.color"
        static const std::vector<std::string> kTypeKey = {"type"};
        entry->fields->load(&added, c, ctx_, false, kTypeKey);
        ctx_.pop();
        return;
      }
    }
    ctx_.pop();
    ctx_.pop();
  }

  World& world_;
  int sceneId_;
  LoadContext& ctx_;
  std::vector<GameObject*> created_;
};

GameObject* resolvePath(const std::vector<GameObject*>& roots, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

bool buildAll(const Json& objects, const std::string& file, World& world, int sceneId,
              std::vector<GameObject*>& created, std::vector<std::string>& errors) {
  LoadContext ctx(file);
  Builder builder(world, sceneId, ctx);
  std::vector<GameObject*> roots;
  for (const Json& o : objects) roots.push_back(builder.build(o, nullptr, ""));
  ctx.setObject("");
  ctx.resolveReferences([&](std::string_view path) { return resolvePath(roots, path); });
  created = builder.created();
  errors = ctx.errors();
  return errors.empty();
}

}  // namespace

std::vector<std::string> JsonSceneSource::sceneList() {
  std::vector<std::string> errors, names;
  auto file = Resources::locateAsset("scenes/index.json");
  if (!file) {
    Log::error("The scene list scenes/index.json is missing from the assets");
    return names;
  }
  auto j = parseFile(*file, errors);
  if (j && j->is_object() && j->contains("scenes") && (*j)["scenes"].is_array()) {
    for (auto& s : (*j)["scenes"])
      if (s.is_string()) names.push_back(s.get<std::string>());
      else errors.push_back(*file + ": field 'scenes': every entry must be a scene name");
  } else if (j) {
    errors.push_back(*file + ": field 'scenes': expected an array of scene names");
  }
  for (auto& e : errors) Log::error(e);
  return names;
}

std::shared_ptr<PreparedScene> JsonSceneSource::prepareFile(const std::string& path, std::vector<std::string>& errors) {
  auto text = Resources::readFile(path);
  if (!text) {
    errors.push_back(path + ": cannot read the file");
    return nullptr;
  }
  return prepareText(*text, path, errors);
}

std::shared_ptr<PreparedScene> JsonSceneSource::prepareText(std::string_view text, const std::string& path,
                                                            std::vector<std::string>& errors) {
  std::string problem;
  auto j = parseJsonText(text, problem);
  if (!j) {
    errors.push_back(path + ": " + problem);
    return nullptr;
  }
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    errors.push_back(path + ": field 'objects': expected an array of objects");
    return nullptr;
  }
  auto scene = std::make_shared<JsonScene>();
  scene->file = path;
  scene->objects = std::move((*j)["objects"]);
  bool ok = true;
  PrefabCache prefabs;
  if (j->contains("expand")) {
    const Json& names = (*j)["expand"];
    if (!names.is_array()) {
      errors.push_back(path + ": field 'expand': expected an array of expander names");
      return nullptr;
    }
    for (const Json& n : names) {
      auto it = n.is_string() ? expanders().find(n.get<std::string>()) : expanders().end();
      if (it == expanders().end()) {
        errors.push_back(path + ": field 'expand': unknown expander " + n.dump());
        ok = false;
        continue;
      }
      it->second(scene->objects);
    }
  }
  for (auto& o : scene->objects) {
    std::string name = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?";
    ok = expandPrefabs(o, path, name, 0, errors, prefabs) && ok;
  }
  return ok ? scene : nullptr;
}

void JsonSceneSource::registerExpander(const std::string& name, Expander expander) {
  expanders()[name] = std::move(expander);
}

std::shared_ptr<PreparedScene> JsonSceneSource::prepare(const std::string& sceneName) {
  std::vector<std::string> errors;
  auto file = Resources::locateAsset("scenes/" + sceneName + ".json");
  if (!file) {
    Log::error("Scene file scenes/" + sceneName + ".json is missing from the assets");
    return nullptr;
  }
  auto scene = prepareFile(*file, errors);
  for (auto& e : errors) Log::error(e);
  return scene;
}

bool JsonSceneSource::instantiate(const PreparedScene& prepared, World& world, int sceneId,
                                  std::vector<GameObject*>& created) {
  const auto& scene = static_cast<const JsonScene&>(prepared);
  std::vector<std::string> errors;
  bool ok = buildAll(scene.objects, scene.file, world, sceneId, created, errors);
  for (auto& e : errors) Log::error(e);
  return ok;
}

namespace {
std::vector<JsonSceneSource::AuthoringCheck>& authoringChecks() {
  static std::vector<JsonSceneSource::AuthoringCheck> checks;
  return checks;
}
}  // namespace

void JsonSceneSource::addAuthoringCheck(AuthoringCheck check) { authoringChecks().push_back(std::move(check)); }

std::vector<std::string> JsonSceneSource::check(const PreparedScene& prepared) {
  const auto& scene = static_cast<const JsonScene&>(prepared);
  World scratch;
  std::vector<GameObject*> created;
  std::vector<std::string> errors;
  buildAll(scene.objects, scene.file, scratch, 1, created, errors);
  for (auto& c : authoringChecks()) c(scene.file, created, errors);
  return errors;
}

GameObject* instantiateObjectJson(const Json& object, const std::string& sourceName) {
  World& world = World::get();
  Json expanded = object;
  std::vector<std::string> errors;
  std::vector<GameObject*> created;
  PrefabCache prefabs;
  bool ok = expandPrefabs(expanded, sourceName, "?", 0, errors, prefabs) &&
            buildAll(Json::array({expanded}), sourceName, world, world.activeScene().id, created, errors);
  for (auto& e : errors) Log::error(e);
  if (!ok) {
    for (GameObject* g : created) world.destroy(*g);
    return nullptr;
  }
  world.wakeObjects(created);
  return created.front();
}

}  // namespace engine
