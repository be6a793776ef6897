// The parked cars of the levels and menus draw the generator's plainer car
// bodies: every part on file, the whole car inside the parked piece's
// 1.8 x 4.4 m box (what the player steers round), and few triangles, since a
// level parks up to fourteen of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/common.hpp>

#include "platform/core/Resources.h"
#include "platform/data/JsonText.h"
#include "platform/render/MeshFile.h"

namespace {

using namespace engine;

TEST(ParkedCars, DrawPlainGeneratedBodiesInsideTheirBox) {
  for (const char* name : {"ParkedCar_Blue", "ParkedCar_Red", "ParkedCar_White"}) {
    SCOPED_TRACE(name);
    auto file = Resources::locateAsset(std::string("prefabs/Visual/") + name + ".json");
    ASSERT_TRUE(file);
    std::string error;
    auto prefab = parseJsonText(*Resources::readFile(*file), error);
    ASSERT_TRUE(prefab) << error;

    int parts = 0, triangles = 0;
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::function<void(const Json&, glm::vec3)> walk = [&](const Json& o, glm::vec3 at) {
      if (o.contains("position")) at += glm::vec3(o["position"][0], o["position"][1], o["position"][2]);
      for (const Json& comp : o.value("components", Json::array())) {
        if (comp.value("type", "") != "MeshRenderer") continue;
        std::string mesh = comp.value("mesh", "");
        const MeshData* data = MeshFiles::mesh(MeshFiles::idOf(mesh));
        ASSERT_NE(data, nullptr) << mesh << " is not a generated part";
        ++parts;
        triangles += int(data->indices.size() / 3);
        lo = glm::min(lo, data->boundsMin() + at);
        hi = glm::max(hi, data->boundsMax() + at);
      }
      for (const Json& child : o.value("children", Json::array())) walk(child, at);
    };
    walk(*prefab, glm::vec3(0));
    EXPECT_LE(parts, 3) << "a few draws a car";
    EXPECT_LT(triangles, 900);
    // A bumper or a plate may stand a couple of centimetres proud.
    EXPECT_GE(lo.x, -0.92f);
    EXPECT_LE(hi.x, 0.92f);
    EXPECT_GE(lo.z, -2.23f);
    EXPECT_LE(hi.z, 2.23f);
    EXPECT_NEAR(lo.y, 0.0f, 0.01f) << "standing on its tyres";
    EXPECT_GT(hi.y, 1.3f) << "a car's height";
  }
}

}  // namespace
