// Scene-file errors name the file, the object path and the field; records
// round-trip through JSON in declared key order.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"

using namespace engine;

namespace {

struct Wheel {
  bool unlocked = false;
  static void describeFields(Fields<Wheel>& f) { f.add("unlocked", &Wheel::unlocked); }
};

// Has one field of each kind that the record tests need: flag, integer, float, text, a list of
// records and a list behind a pointer.
struct Garage {
  bool open = true;
  std::int32_t floors = 1;
  float height = 2.5f;
  std::string name;
  std::vector<Wheel> wheels;
  std::shared_ptr<std::vector<Wheel>> spares;
  // The order of these calls is the order of the keys in the written JSON, so moving one changes
  // the text that RecordJson expects.
  static void describeFields(Fields<Garage>& f) {
    f.add("open", &Garage::open)
        .add("floors", &Garage::floors)
        .add("height", &Garage::height)
        .add("name", &Garage::name)
        .add("wheels", &Garage::wheels)
        .add("spares", &Garage::spares);
  }
};

// Covers both kinds of reference a scene file can hold: a path that gives an object, and a path
// that gives a component on that object. FixtureWorld doesn't register it, so each test that names
// it in a scene has to do so.
class Linker : public Component {
 public:
  Handle<GameObject> target;
  Handle<coretest::Recorder> recorder;
  std::int32_t count = 0;
  std::vector<Wheel> wheels;
  template <class F>
  static void describeFields(F& f) {
    f.add("target", &Linker::target).add("recorder", &Linker::recorder).add("count", &Linker::count).add("wheels", &Linker::wheels);
  }
};

// The stream is a temporary that closes at the end of its statement, so the file is complete
// before its path is returned. A file of the same name is overwritten.
std::string writeScene(const std::string& name, const std::string& body) {
  std::string path = std::string(CARPARK_BINARY_DIR) + "/" + name;
  std::ofstream(path) << body;
  return path;
}

}  // namespace

TEST(SceneLoader, ErrorsNameFileObjectAndField) {
  coretest::FixtureWorld fx;
  ComponentRegistry::instance().add<Linker>("Linker");
  struct Case {
    const char* what;
    const char* body;
    const char* expected;  // after the file name
  };
  // The object is named by its path from the root, as in 'Root/Kid', and list positions count from
  // zero, as in 'wheels[0].unlocked'. Each body has a single mistake, so the first error is the
  // one under test; "cuont" is misspelt on purpose.
  const Case cases[] = {
      {"unknown component", R"({"objects": [{"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]}]})",
       ": object 'Root/Kid', field 'components[0]': unknown component 'Nope'"},
      {"unknown field", R"({"objects": [{"name": "Root", "components": [{"type": "Linker", "cuont": 3}]}]})",
       ": object 'Root', field 'Linker.cuont': unknown field"},
      {"wrong type", R"({"objects": [{"name": "Root", "components": [{"type": "Linker", "wheels": [{"unlocked": 1}]}]}]})",
       ": object 'Root', field 'Linker.wheels[0].unlocked': wrong type: expected bool, got integer"},
      {"dangling reference", R"({"objects": [{"name": "Root", "components": [{"type": "Linker", "target": "Root/Missing"}]}]})",
       ": object 'Root', field 'Linker.target': dangling reference: no object at path 'Root/Missing'"},
      {"reference without the component", R"({"objects": [{"name": "Root", "components": [{"type": "Linker", "recorder": "Root"}]}]})",
       ": object 'Root', field 'Linker.recorder': object 'Root' has no Recorder"},
      {"object field", R"({"objects": [{"name": "Root", "position": [1, 2]}]})",
       ": object 'Root', field 'position': wrong type: expected vec3, got array"},
      {"malformed JSON", "{\"objects\": [ {\"name\": \"Root\",, } ]}", ": malformed JSON: "},
  };
  for (const Case& c : cases) {
    // The position in the table numbers the file, loader_0.json to loader_6.json, so the cases
    // don't overwrite each other.
    std::string path = writeScene(std::string("loader_") + std::to_string(&c - cases) + ".json", c.body);
    std::vector<std::string> errors;
    auto prepared = JsonSceneSource::prepareFile(path, errors);
    // Loading has two stages. A file that can't be prepared gives null and has already filled the
    // errors; one that can is checked next, and its errors come from there.
    if (prepared) errors = JsonSceneSource::check(*prepared);
    ASSERT_FALSE(errors.empty()) << c.what;
    // rfind with start position 0 matches at the beginning or not at all, so this means "starts
    // with". What follows is left open, such as the parser's own words after "malformed JSON: ".
    EXPECT_EQ(errors[0].rfind(path + c.expected, 0), 0u) << c.what << "\n  got: " << errors[0];
  }
}

// A named expander adds generated objects that load, and reference each other,
// like authored ones; a name nobody registered is an error, not a silent skip.
TEST(SceneLoader, ExpandersAddObjectsBeforeTheSceneIsBuilt) {
  coretest::FixtureWorld fx;
  ComponentRegistry::instance().add<Linker>("Linker");
  // The expander is handed the scene's list of objects to change in place. It appends at the end,
  // so objects[0] is still the authored Root, whose Linker is then pointed at the generated
  // "Made/Kid". The check below finds no errors only if the new objects are in place before
  // references are looked up.
  JsonSceneSource::registerExpander("test_kid", [](Json& objects) {
    objects.push_back({{"name", "Made"}, {"children", Json::array({{{"name", "Kid"}}})}});
    objects[0]["components"][0]["target"] = "Made/Kid";
  });
  std::string path = writeScene("loader_expand.json",
                                R"({"expand": ["test_kid"], "objects": [{"name": "Root", "components": [{"type": "Linker"}]}]})");
  std::vector<std::string> errors;
  auto prepared = JsonSceneSource::prepareFile(path, errors);
  ASSERT_TRUE(prepared);
  EXPECT_TRUE(JsonSceneSource::check(*prepared).empty());

  // Two ways to get "expand" wrong: a name without an expander, and a known name given as plain
  // text where a list belongs. Both must stop the file from being prepared, with one error that
  // names the field.
  for (const char* body : {R"({"expand": ["nobody"], "objects": []})", R"({"expand": "test_kid", "objects": []})"}) {
    // Cleared on each pass, so the count below covers just this file.
    errors.clear();
    std::string bad = writeScene("loader_expand_bad.json", body);
    EXPECT_EQ(JsonSceneSource::prepareFile(bad, errors), nullptr) << body;
    ASSERT_EQ(errors.size(), 1u) << body;
    EXPECT_EQ(errors[0].rfind(bad + ": field 'expand': ", 0), 0u) << errors[0];
  }
}

TEST(SceneLoader, ReferencesResolveAndAFailedLoadLeavesNothingBehind) {
  coretest::FixtureWorld fx;
  ComponentRegistry::instance().add<Linker>("Linker");
  // Reference paths begin with the name of the outermost object, so the child is "Root/Kid" even
  // though the Linker sits on Root itself. The Linker refers to a child that comes later in the
  // text.
  Json good = Json::parse(R"({"name": "Root", "components": [{"type": "Linker", "target": "Root/Kid", "recorder": "Root/Kid", "count": 7}],
                             "children": [{"name": "Kid", "components": [{"type": "Recorder", "label": "kid"}]}]})");
  GameObject* root = instantiateObjectJson(good, "snippet");
  ASSERT_NE(root, nullptr);
  auto* linker = root->GetComponent<Linker>();
  EXPECT_EQ(linker->count, 7);
  EXPECT_EQ(linker->target.get(), &root->transform().Find("Kid")->gameObject());
  EXPECT_EQ(linker->recorder->label, "kid");

  // Counted before the bad load, to compare with the number of objects after it.
  size_t before = fx.world->objects().size();
  LogCapture log;
  Json bad = Json::parse(R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"type": "Linker", "target": "Nowhere"}]}]})");
  EXPECT_EQ(instantiateObjectJson(bad, "snippet"), nullptr);
  // Destroyed objects stay until the end of a frame, so one frame runs before the objects are
  // counted again.
  fx.world->frame(0.02f);
  EXPECT_EQ(fx.world->objects().size(), before);
  EXPECT_EQ(log.lines().front().level, LogLevel::Error);
}

TEST(RecordJson, CompactAndIndentedKeepDeclaredOrder) {
  Garage g;
  g.name = "Nord";
  g.wheels = {Wheel{true}, Wheel{false}};
  // The list behind the pointer was never set, and it's written as an empty array rather than
  // null.
  EXPECT_EQ(toJson(g),
            R"({"open":true,"floors":1,"height":2.5,"name":"Nord","wheels":[{"unlocked":true},{"unlocked":false}],"spares":[]})");
  std::string pretty = toJson(g, true);
  // Looks for one key with its indent of four spaces and a space after the colon, which the
  // compact form doesn't have.
  EXPECT_NE(pretty.find("\n    \"floors\": 1,"), std::string::npos);

  Garage back;
  auto r = fromJson(toJson(g), back);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(back.name, "Nord");
  ASSERT_EQ(back.wheels.size(), 2u);
  EXPECT_TRUE(back.wheels[0].unlocked);
  ASSERT_TRUE(back.spares);  // an empty array gives an empty list, not a missing one
  EXPECT_TRUE(back.spares->empty());
}

TEST(RecordJson, OddTextsAreReportedAndKeepTheRecord) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The third text is valid JSON but has a list at the top, and the fourth is an object with a
  // wrong value, so the failures come from different stages of reading.
  const Case cases[] = {
      {"", "malformed JSON"},
      {"not json", "malformed JSON"},
      {"[1, 2]", "expected a JSON object, got array"},
      {R"({"floors": "three"})", "field 'floors': wrong type: expected int, got string"},
  };
  for (const Case& c : cases) {
    Garage g;
    // 4 differs from the default of 1, so a record that was reset and one that was overwritten
    // would both be noticed.
    g.floors = 4;
    auto r = fromJson(c.text, g, "save");
    EXPECT_FALSE(r.ok) << c.text;
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
    EXPECT_EQ(g.floors, 4) << c.text;
  }
  Garage g;
  auto r = fromJson(R"({"floors": 3, "extra": 1})", g);  // unknown keys are ignored, missing keep values
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(g.floors, 3);
  EXPECT_TRUE(g.open);
}

TEST(ResourcesByPath, FindsTextUnderResourcesAndStaysInsideTheAssetFolders) {
  coretest::FixtureWorld fx;
  auto text = Resources::LoadText("My/lang");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("开始"), std::string::npos);
  // A path that leaves the asset folders gives the same empty result as a file that isn't there,
  // both when it climbs with ".." and when it is absolute.
  EXPECT_FALSE(Resources::LoadText("My/missing").has_value());
  EXPECT_FALSE(Resources::LoadText("../scenes/index").has_value());
  EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}

namespace {

// A scene written from `json` and read with the prefab fixtures as the only
// asset root; a failure to read it is reported as the test's failure.
std::shared_ptr<PreparedScene> prepareWithPrefabFixtures(const char* file, const char* json) {
  // The roots are global, so they are saved and put back before the result is looked at. The
  // prefabs are needed just while the file is prepared: callers create the objects later, with the
  // earlier roots in force. On failure the result is null, so callers must test it.
  std::vector<std::string> roots = Resources::assetRoots();
  Resources::setAssetRoots({std::string(CARPARK_FIXTURE_DIR) + "/prefab_paths"});
  std::string path = writeScene(file, json);
  std::vector<std::string> errors;
  auto prepared = JsonSceneSource::prepareFile(path, errors);
  Resources::setAssetRoots(roots);
  EXPECT_TRUE(prepared) << (errors.empty() ? "" : errors[0]);
  return prepared;
}

}  // namespace

TEST(SceneLoader, PrefabPathsRelativeToTheirRootFitEveryPlaceTheyArePut) {
  coretest::FixtureWorld fx;
  ComponentRegistry::instance().add<Linker>("Linker");
  // The same prefab twice (its read is cached), with a prefab inside it, at two depths.
  auto prepared = prepareWithPrefabFixtures("loader_prefab_paths.json", R"({"objects": [
      {"name": "A", "prefab": "Post"},
      {"name": "Street", "children": [{"name": "B", "prefab": "Post"}]}]})");
  ASSERT_TRUE(prepared);
  std::vector<GameObject*> created;
  ASSERT_TRUE(JsonSceneSource().instantiate(*prepared, *fx.world, fx.world->activeScene().id, created));
  // Finds a created object by its full path, built from the object upwards: "Lamp" becomes
  // "Top/Lamp", then "B/Top/Lamp", then "Street/B/Top/Lamp". Gives null when no path matches.
  auto find = [&](const std::string& p) -> GameObject* {
    for (GameObject* g : created) {
      std::string full = g->name();
      for (Transform* t = g->transform().parent(); t; t = t->parent()) full = t->gameObject().name() + "/" + full;
      if (full == p) return g;
    }
    return nullptr;
  };
  for (std::string post : {"A", "Street/B"}) {
    GameObject* root = find(post);
    ASSERT_NE(root, nullptr) << post;
    // Each copy must point into itself. If paths worked out for the first placement were kept with
    // the cached prefab, the post under Street would refer to the lamp of A.
    EXPECT_EQ(root->GetComponent<Linker>()->target.get(), find(post + "/Top/Lamp")) << post;
    EXPECT_EQ(find(post + "/Top/Lamp")->GetComponent<Linker>()->target.get(), find(post + "/Top/Lamp/Bulb")) << post;
  }
}

// A placement lays its own values over the prefab's: keys replace, a component
// of a type the prefab has merges its fields into it, further components and
// children are appended; and no placement changes what the next one gets.
TEST(SceneLoader, PlacementsLayTheirValuesOverThePrefabAndLeaveItForTheNext) {
  coretest::FixtureWorld fx;
  ComponentRegistry::instance().add<Linker>("Linker");
  auto prepared = prepareWithPrefabFixtures("loader_placements.json", R"({"objects": [
      {"name": "Plain", "prefab": "Cone"},
      {"name": "Moved", "prefab": "Cone", "position": [1, 2, 3], "active": false},
      {"name": "Counted", "prefab": "Cone", "components": [{"type": "Linker", "count": 5}, {"type": "Recorder"}]},
      {"name": "Flagged", "prefab": "Cone", "children": [{"name": "Flag"}]},
      {"name": "Street", "children": [{"name": "Again", "prefab": "Cone"}]}]})");
  ASSERT_TRUE(prepared);
  std::vector<GameObject*> created;
  ASSERT_TRUE(JsonSceneSource().instantiate(*prepared, *fx.world, fx.world->activeScene().id, created));
  // Looks at objects without a parent, by name. It returns a reference and so needs an object even
  // when nothing matches; it then gives the world's first one.
  auto root = [&](const std::string& name) -> GameObject& {
    for (GameObject* g : created)
      if (g->name() == name && !g->transform().parent()) return *g;
    return *fx.world->objects().front();
  };
  struct Case {
    GameObject& object;
    glm::vec3 position;
    bool active;
    int count;
    size_t components;
    std::vector<std::string> children;
  };
  // "Plain" shows the prefab's own values: height 0.5, active, count 2, one component and the
  // child "Tip". In "Counted" the Linker is merged, so its count goes from 2 to 5, and the
  // Recorder is added, which makes two components. "Again" comes after the changed placements and
  // must still equal "Plain", one level further down.
  Case cases[] = {
      {root("Plain"), {0, 0.5f, 0}, true, 2, 1, {"Tip"}},
      {root("Moved"), {1, 2, 3}, false, 2, 1, {"Tip"}},
      {root("Counted"), {0, 0.5f, 0}, true, 5, 2, {"Tip"}},
      {root("Flagged"), {0, 0.5f, 0}, true, 2, 1, {"Tip", "Flag"}},
      {root("Street").transform().Find("Again")->gameObject(), {0, 0.5f, 0}, true, 2, 1, {"Tip"}},
  };
  for (const Case& c : cases) {
    // Adds the object's name to any failure in this pass, as the same checks run for five
    // placements.
    SCOPED_TRACE(c.object.name());
    EXPECT_EQ(c.object.transform().localPosition(), c.position);
    EXPECT_EQ(c.object.activeSelf(), c.active);
    // Stops the test here if the Linker is missing, since the next check reads through the
    // pointer.
    ASSERT_NE(c.object.GetComponent<Linker>(), nullptr);
    EXPECT_EQ(c.object.GetComponent<Linker>()->count, c.count);
    EXPECT_EQ(c.object.components().size(), c.components);
    std::vector<std::string> children;
    // The names are gathered in child order, so the comparison also shows that an added child
    // comes after the prefab's own.
    for (int i = 0; i < c.object.transform().childCount(); ++i)
      children.push_back(c.object.transform().GetChild(i)->gameObject().name());
    EXPECT_EQ(children, c.children);
  }
}
