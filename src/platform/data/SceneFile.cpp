/*
 * Turns scene JSON into objects of a World in two stages. Preparing parses the text, runs the
 * expanders the scene names and expands prefabs, all without a World; building then walks the
 * prepared JSON and creates objects, components and children. The stages share the prefab cache,
 * which travels inside the prepared scene: a placement that needs no path rewriting keeps its
 * "prefab" key, and the builder reads it through a view over the cached prefab. References between
 * objects are resolved last, when all roots exist. Problems are collected as texts, and building
 * carries on past them.
 */
#include "platform/data/SceneFile.h"

#include <deque>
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

// Counts prefab files nested in one another: a scene's own placement is at depth 0, so depths 0 to
// 7 are read and depth 8 is refused.
constexpr int kMaxPrefabDepth = 8;
// Expansion and building recurse once per level of "children"; a limit keeps
// a hostile file from reaching the end of the stack.
constexpr int kMaxObjectDepth = 64;
// The keys that build() handles itself; it reports others as unknown. "prefab" belongs here
// because a placement built from the cache still carries it.
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "active",     "position", "rotation",
                                              "scale",    "components", "children", "prefab"};

// The map is created on the first call, so registering works even from another file's static
// initialiser.
std::map<std::string, JsonSceneSource::Expander>& expanders() {
  static std::map<std::string, JsonSceneSource::Expander> registered;
  return registered;
}

// A nullopt result comes with exactly one error appended, so callers need not add their own.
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
  // Strings are judged by their form alone, whatever field they stand in. With the root
  // "Canvas/Timer", "./Disc" loses its dot and becomes "Canvas/Timer/Disc".
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == ".") value = rootPath;
    else if (s.rfind("./", 0) == 0) value = rootPath + s.substr(1);
  } else if (value.is_array() || value.is_object()) {
    for (auto& v : value) resolveRelativePaths(v, rootPath);
  }
}

// Only "components" are rewritten at each level. Children get the same rootPath, not their own
// path, because "./" counts from the prefab's root however deep the component sits.
void resolvePrefabPaths(Json& object, const std::string& rootPath) {
  if (object.contains("components")) resolveRelativePaths(object["components"], rootPath);
  if (object.contains("children") && object["children"].is_array())
    for (auto& c : object["children"])
      if (c.is_object()) resolvePrefabPaths(c, rootPath);
}

// Looks at every string, names included, which is more than resolvePrefabPaths rewrites. A
// needless hit only costs a copy of the prefab.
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
  // Already expanded, and shared by all its placements, so it must not be changed once it is
  // cached.
  Json object;
  bool hasRelativePaths = false;
};
using PrefabCache = std::map<std::string, CachedPrefab>;

// What prepareText hands out and instantiate casts back to. Building only reads it, so one
// prepared scene can be built more than once.
struct JsonScene : PreparedScene {
  std::string file;
  Json objects;
  PrefabCache prefabs;  // the prefabs that placements without their own parts still name
};

// Replaces a placement by a copy of its prefab with the placement's own values
// merged in (moved: the placement is replaced), and its relative paths made
// paths of the scene.
void mergePlacement(Json& object, const Json& prefab, const std::string& path) {
  // The cached prefab is copied here and stays as it was for the next placement.
  Json merged = prefab;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == "prefab") continue;
    // On a prefab without children, merged["children"] adds a null entry. That is no array, so the
    // last branch runs and puts the placement's own list there. "components" works the same way.
    if (it.key() == "children" && it.value().is_array() && merged["children"].is_array()) {
      for (auto& c : it.value()) merged["children"].push_back(std::move(c));
    } else if (it.key() == "components" && it.value().is_array() && merged["components"].is_array()) {
      for (auto& c : it.value()) {
        // Components are paired by "type", and the first match wins. If the prefab's Text has a
        // color and a size and the placement's Text gives only a color, the size stays. The search
        // also covers components appended by this loop, so a second one of a new type is folded
        // into the first.
        Json* same = nullptr;
        for (auto& mc : merged["components"])
          if (mc.is_object() && c.is_object() && mc.value("type", "") == c.value("type", "")) {
            same = &mc;
            break;
          }
        if (same) {
          // A field's value is replaced whole; arrays and objects inside it are not merged.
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
  // The object's own name may differ from the path it was reached by ("?").
  std::string ownName =
      object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "?";
  // Only the last segment of the path is exchanged: "Canvas/?" with the name "Timer" gives the
  // root "Canvas/Timer", and a path without a slash gives just the name.
  size_t slash = path.rfind('/');
  resolvePrefabPaths(object, (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ownName);
}

// Replaces "prefab" keys by the prefab's content, recursively.
bool expandPrefabs(Json& object, const std::string& file, const std::string& path, int depth,
                   std::vector<std::string>& errors, PrefabCache& cache, int objectDepth = 0) {
  // The count starts again at zero inside each prefab file, since the call that expands one leaves
  // objectDepth at its default. Builder::build applies the same limit to the whole tree, prefabs
  // included.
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
    // This test is what ends a prefab that contains itself: a prefab enters the cache only after
    // its expansion, so the inner placement misses the cache and the file is read again one level
    // deeper, until depth 8.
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
      // Paths of a prefab merged into this one were rewritten from this root, for example "./Hub"
      // to "./Wheel/Hub", so they still count as relative and are found here.
      bool relative = hasRelativePath(*base);
      cached = cache.emplace(name, CachedPrefab{std::move(*base), relative}).first;
    }
    bool relative = cached->second.hasRelativePaths;
    for (const char* key : {"components", "children"})
      if (auto own = object.find(key); own != object.end()) relative = relative || hasRelativePath(*own);
    // A placement where no object is named relative to the prefab (neither in the
    // prefab nor in what the placement adds) keeps its "prefab" key and is built
    // straight from the cache: the prefab is not copied for every place it is put.
    if (relative) mergePlacement(object, cached->second.object, path);
  }
  // After a merge these include the prefab's children. Placements kept inside them are looked up
  // again and stay as they are.
  if (object.contains("children") && object["children"].is_array()) {
    for (auto& c : object["children"]) {
      std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                  ? c["name"].get<std::string>()
                                  : std::string("?");
      // The first error ends this tree; prepareText still goes on to the next root object.
      if (!expandPrefabs(c, file, path + "/" + childName, depth, errors, cache, objectDepth + 1)) return false;
    }
  }
  return true;
}

// One object as the builder reads it: its own keys, and behind them those of
// the cached prefab it is placed from (see buildsFromCache), in the order a
// merged copy would have them.
class ObjectView {
 public:
  // Holds references only: the object and the cached prefab must outlive the view and the pointers
  // it returns.
  ObjectView(const Json& own, const Json* prefab) : own_(own), prefab_(prefab) {}

  // The placement's own key hides the prefab's. The result is null when neither has it.
  const Json* find(const char* key) const {
    if (auto it = own_.find(key); it != own_.end()) return &*it;
    if (prefab_)
      if (auto it = prefab_->find(key); it != prefab_->end()) return &*it;
    return nullptr;
  }

  // The components as a merged copy would list them: the prefab's, with the fields of the
  // placement's own component of the same type laid over them (only those are copied,
  // into `store`), then the placement's further ones.
  std::vector<const Json*> components(std::deque<Json>& store) const {
    std::vector<const Json*> list;
    const Json* own = find("components");
    if (!own || !own->is_array()) return list;
    auto base = prefab_ ? prefab_->find("components") : Json::const_iterator();
    // find() falls back to the prefab, so own and base may be the same array. Without that test
    // the prefab's components would be matched against themselves, and two of one type would run
    // together.
    if (!prefab_ || base == prefab_->end() || !base->is_array() || own == &*base) {
      for (const Json& c : *own) list.push_back(&c);
      return list;
    }
    // Runs parallel to list: an entry is null while list still points at the original, and
    // otherwise is the writable copy. Both must grow together.
    std::vector<Json*> copies;
    for (const Json& c : *base) {
      list.push_back(&c);
      copies.push_back(nullptr);
    }
    for (const Json& c : *own) {
      size_t same = 0;
      while (same < list.size() &&
             !(list[same]->is_object() && c.is_object() && list[same]->value("type", "") == c.value("type", "")))
        ++same;
      if (same == list.size()) {
        list.push_back(&c);
        copies.push_back(nullptr);
        continue;
      }
      // Copied on the first overlay only, because the original is shared. The store is a deque
      // since adding at its end leaves earlier elements in place; pointers into a growing vector
      // would dangle.
      if (!copies[same]) list[same] = copies[same] = &store.emplace_back(*list[same]);
      for (auto f = c.begin(); f != c.end(); ++f) (*copies[same])[f.key()] = f.value();
    }
    return list;
  }

  // The children: the prefab's, then the placement's own.
  std::vector<const Json*> children() const {
    std::vector<const Json*> list;
    const Json* own = find("children");
    if (!own || !own->is_array()) return list;
    auto base = prefab_ ? prefab_->find("children") : Json::const_iterator();
    // When the placement has no children of its own, own is already the prefab's list, and adding
    // base as well would build each child twice.
    if (prefab_ && base != prefab_->end() && base->is_array() && own != &*base)
      for (const Json& c : *base) list.push_back(&c);
    for (const Json& c : *own) list.push_back(&c);
    return list;
  }

  // Visits the prefab's keys first and then those only the placement has, so a key present in both
  // is reported once.
  template <class F>
  void forEachKey(F&& f) const {
    if (!prefab_) {
      for (auto it = own_.begin(); it != own_.end(); ++it) f(it.key());
      return;
    }
    for (auto it = prefab_->begin(); it != prefab_->end(); ++it) f(it.key());
    for (auto it = own_.begin(); it != own_.end(); ++it)
      if (it.key() != "prefab" && !prefab_->contains(it.key())) f(it.key());
  }

 private:
  const Json& own_;
  const Json* prefab_;
};

// Builds the objects of one scene or snippet. All errors and deferred references go into the
// shared context, so its object and field path must be right at every call.
class Builder {
 public:
  Builder(World& world, int sceneId, LoadContext& ctx, const PrefabCache& prefabs)
      : world_(world), sceneId_(sceneId), ctx_(ctx), prefabs_(prefabs) {}

  GameObject* build(const Json& j, Transform* parent, const std::string& parentPath, int depth = 0) {
    // Nothing is created for the object that is too deep; the error names its parent, whose
    // "children" hold it.
    if (depth >= kMaxObjectDepth) {
      ctx_.setObject(parentPath);
      field("children", [&] { ctx_.error("nested deeper than " + std::to_string(kMaxObjectDepth) + " objects"); });
      return nullptr;
    }
    const ObjectView v(j, placedPrefab(j));
    const Json* own = v.find("name");
    std::string name = own && own->is_string() ? own->get<std::string>() : "GameObject";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.setObject(path);
    if (!own || !own->is_string()) field("name", [&] { ctx_.error("missing or not a string"); });

    GameObject& g = world_.createDormantObject(name, sceneId_);
    // Recorded before its children are built, so a parent comes ahead of them in created().
    // instantiateObjectJson relies on this when it returns the first entry as the root.
    created_.push_back(&g);
    if (parent) g.transform().SetParent(parent, false);

    v.forEachKey([&](const std::string& key) {
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        field(key, [&] { ctx_.error("unknown field"); });
    });

    if (const Json* tag = v.find("tag")) field("tag", [&] { read<std::string>(*tag, [&](auto x) { g.setTag(x); }); });
    if (const Json* active = v.find("active"))
      field("active", [&] { read<bool>(*active, [&](bool x) { g.SetActive(x); }); });
    if (const Json* position = v.find("position"))
      field("position", [&] { read<glm::vec3>(*position, [&](auto x) { g.transform().setLocalPosition(x); }); });
    if (const Json* rotation = v.find("rotation"))
      field("rotation", [&] { read<glm::quat>(*rotation, [&](auto x) { g.transform().setLocalRotation(x); }); });
    if (const Json* scale = v.find("scale"))
      field("scale", [&] { read<glm::vec3>(*scale, [&](auto x) { g.transform().setLocalScale(x); }); });

    if (const Json* comps = v.find("components")) {
      if (!comps->is_array()) {
        field("components", [&] { detail::wrongType(ctx_, "array", *comps); });
      } else {
        // Owns the overlaid copies that list points into, so it has to live until the loop is
        // done.
        std::deque<Json> merged;
        std::vector<const Json*> list = v.components(merged);
        // The index in error texts is the position in the combined list: with two components in
        // the prefab, the first one that the placement adds is "components[2]".
        for (size_t i = 0; i < list.size(); ++i) addComponent(g, *list[i], i);
      }
    }
    if (const Json* kids = v.find("children")) {
      if (!kids->is_array()) field("children", [&] { detail::wrongType(ctx_, "array", *kids); });
      else
        for (const Json* k : v.children()) {
          build(*k, &g.transform(), path, depth + 1);
          // Building a child leaves the context on that child's path; without this, later errors
          // would name the wrong object.
          ctx_.setObject(path);
        }
    }
    return &g;
  }

  const std::vector<GameObject*>& created() const { return created_; }

 private:
  // The cached prefab a placement still names, when it is built from the cache.
  const Json* placedPrefab(const Json& j) const {
    // Null means the object is read on its own: it has no "prefab" string, or the cache does not
    // hold that name.
    auto it = j.is_object() ? j.find("prefab") : j.end();
    if (it == j.end() || !it->is_string()) return nullptr;
    auto cached = prefabs_.find(it->get_ref<const std::string&>());
    return cached == prefabs_.end() ? nullptr : &cached->second.object;
  }

  // Runs f with the name on the field path. One entry is popped afterwards, so f must leave the
  // path as it found it.
  template <class F>
  void field(const std::string& name, F&& f) {
    ctx_.pushField(name);
    f();
    ctx_.pop();
  }

  template <class T, class Apply>
  void read(const Json& j, Apply&& apply) {
    T value{};
    // The codec returns no status, so success is read from the error count: if it was 2 before and
    // is 3 after, the value is dropped and the object keeps what it had.
    size_t before = ctx_.errors().size();
    FieldCodec<T>::load(j, value, ctx_);
    if (ctx_.errors().size() == before) apply(value);
  }

  void addComponent(GameObject& g, const Json& c, size_t index) {
    // Until the type is known, errors are placed by index. Each way out has to pop what it pushed,
    // or later paths would carry the leftovers.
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
        // The object owns the component from here on and the fields are read straight into it. A
        // bad field leaves the component attached, and its other fields are still read.
        Component& added = g.addComponent(std::move(component));
        ctx_.pop();
        ctx_.pop();
        ctx_.pushField(type);  // field errors read "Text.color"
        static const std::vector<std::string> kTypeKey = {"type"};
        // Unknown keys are errors here, so "type", which the table need not list, is passed as a
        // key to skip.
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
  const PrefabCache& prefabs_;
  std::vector<GameObject*> created_;
};

// The first segment is matched against root names and the rest is left to Find:
// "Canvas/Panel/Timer" looks for "Panel/Timer" below "Canvas". When that fails, a further root of
// the same name is tried.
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

// Fills created even when it returns false, so that the caller can dispose of a partly built
// result.
bool buildAll(const Json& objects, const std::string& file, const PrefabCache& prefabs, World& world, int sceneId,
              std::vector<GameObject*>& created, std::vector<std::string>& errors) {
  LoadContext ctx(file);
  Builder builder(world, sceneId, ctx, prefabs);
  std::vector<GameObject*> roots;
  for (const Json& o : objects) roots.push_back(builder.build(o, nullptr, ""));
  ctx.setObject("");
  // Runs after the last root is built, so a reference may point to an object that stands later in
  // the file.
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
  // A bad entry is logged and skipped while the good names are kept. If parsing failed, j is empty
  // and its error is already in the list.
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
  // Moved out of the parsed text before the expanders run, since they work on the scene's own
  // list.
  scene->objects = std::move((*j)["objects"]);
  bool ok = true;
  PrefabCache& prefabs = scene->prefabs;
  if (j->contains("expand")) {
    const Json& names = (*j)["expand"];
    if (!names.is_array()) {
      errors.push_back(path + ": field 'expand': expected an array of expander names");
      return nullptr;
    }
    for (const Json& n : names) {
      auto it = n.is_string() ? expanders().find(n.get<std::string>()) : expanders().end();
      // An unknown name fails the scene, but the loop goes on so that every wrong name is
      // reported.
      if (it == expanders().end()) {
        errors.push_back(path + ": field 'expand': unknown expander " + n.dump());
        ok = false;
        continue;
      }
      // Expanders run before the prefab pass, so placements they put into the list are expanded
      // like authored ones.
      it->second(scene->objects);
    }
  }
  for (auto& o : scene->objects) {
    std::string name = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?";
    // The call stands left of && on purpose: the other way round, objects after the first failure
    // would go unchecked.
    ok = expandPrefabs(o, path, name, 0, errors, prefabs) && ok;
  }
  return ok ? scene : nullptr;
}

// A second registration under the same name replaces the first. It must happen before a scene
// naming it is prepared.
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
  // An unchecked cast: the argument must come from this class's prepare functions.
  const auto& scene = static_cast<const JsonScene&>(prepared);
  std::vector<std::string> errors;
  bool ok = buildAll(scene.objects, scene.file, scene.prefabs, world, sceneId, created, errors);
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

// Builds into a World of its own that ends with this call, so a check must not keep the object
// pointers. Checks run even after build errors and may meet incomplete objects.
std::vector<std::string> JsonSceneSource::check(const PreparedScene& prepared) {
  const auto& scene = static_cast<const JsonScene&>(prepared);
  World scratch;
  std::vector<GameObject*> created;
  std::vector<std::string> errors;
  buildAll(scene.objects, scene.file, scene.prefabs, scratch, 1, created, errors);
  for (auto& c : authoringChecks()) c(scene.file, created, errors);
  return errors;
}

GameObject* instantiateObjectJson(const Json& object, const std::string& sourceName) {
  World& world = World::get();
  // Expansion rewrites its input, so it works on a copy and the caller's object stays unchanged.
  Json expanded = object;
  std::vector<std::string> errors;
  std::vector<GameObject*> created;
  PrefabCache prefabs;
  bool ok = expandPrefabs(expanded, sourceName, "?", 0, errors, prefabs) &&
            buildAll(Json::array({std::move(expanded)}), sourceName, prefabs, world, world.activeScene().id, created, errors);
  for (auto& e : errors) Log::error(e);
  if (!ok) {
    // Created is empty if expansion failed, and otherwise holds whatever was built before the
    // errors were counted.
    for (GameObject* g : created) world.destroy(*g);
    return nullptr;
  }
  // Waking waits until all fields are read and all references are resolved. The list cannot be
  // empty here, because a root object is always recorded.
  world.wakeObjects(created);
  return created.front();
}

}  // namespace engine
