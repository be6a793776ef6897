// Surfaces no shadow can fall on are drawn without reading the shadow map.
// Getting that wrong one way loses a shadow the player should see; the other
// way only costs time, so these check both edges of a caster's reach.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawList.h"

namespace {

using namespace engine;

DrawItem box(glm::vec3 min, glm::vec3 max, bool casts) {
  DrawItem d;
  d.boundsMin = min;
  d.boundsMax = max;
  d.centre = 0.5f * (min + max);
  d.radius = 0.5f * glm::length(max - min);
  d.castShadows = casts;
  d.still = true;  // the fixed things of a level; movers cast flat shadows instead
  return d;
}

// A ground tile of 10 m, its top at y = 0, centred on (x, z).
DrawItem tile(float x, float z) { return box({x - 5, -0.02f, z - 5}, {x + 5, 0, z + 5}, false); }

const Frustum kEverything = Frustum::fromViewProjection(glm::ortho(-500.0f, 500.0f, -500.0f, 500.0f, -500.0f, 500.0f));

TEST(ShadowReach, ACasterReachesWhatLiesDownTheLightFromIt) {
  // A car-sized caster at the origin; the sun 45 degrees up in the +x direction,
  // so its shadow falls towards -x, about as long as the car is high.
  const glm::vec3 towardsSun = glm::normalize(glm::vec3(1, 1, 0));
  std::vector<DrawItem> items = {box({-1, 0, -2}, {1, 1.5f, 2}, true)};
  struct Row {
    float x, z;
    bool reached;
    const char* what;
  } rows[] = {
      {0, 0, true, "the tile under it"},
      {-7.0f, 0, true, "the tile its shadow falls on"},
      {-13.0f, 0, false, "past the end of its shadow"},
      {7.0f, 0, false, "on the sun's side"},
      {0, 12, false, "off to the side"},
  };
  for (const Row& r : rows) items.push_back(tile(r.x, r.z));
  markShadowReach(items, kEverything, towardsSun);
  EXPECT_TRUE(items[0].inShadowReach) << "a caster shadows itself";
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(items[i + 1].inShadowReach, rows[i].reached) << rows[i].what;
}

TEST(ShadowReach, OnlyCastersInTheMapCountAndALowSunReachesAll) {
  const glm::vec3 highSun{0, 1, 0};
  std::vector<DrawItem> items = {box({-1, 0, -1}, {1, 1, 1}, false), tile(0, 0)};
  markShadowReach(items, kEverything, highSun);
  EXPECT_FALSE(items[1].inShadowReach) << "the box casts no shadow";

  items[0].castShadows = true;
  const Frustum elsewhere = Frustum::fromViewProjection(glm::ortho(100.0f, 200.0f, -10.0f, 10.0f, -10.0f, 10.0f));
  markShadowReach(items, elsewhere, highSun);
  EXPECT_FALSE(items[1].inShadowReach) << "the box is not drawn into this map";

  items.push_back(tile(200, 0));
  markShadowReach(items, kEverything, glm::vec3(1, 0, 0));
  EXPECT_TRUE(items[2].inShadowReach) << "a sun on the horizon casts without end";
}

TEST(ShadowReach, ReachSplitsBatchesSoThatOnlyReachedTilesReadTheMap) {
  GpuMesh* sharedMesh = reinterpret_cast<GpuMesh*>(0x10);  // never dereferenced
  std::vector<DrawItem> tiles = {tile(0, 0), tile(10, 0), tile(20, 0), tile(30, 0)};
  for (DrawItem& t : tiles) {
    t.mesh = sharedMesh;
    t.surface.x = 0.1f;  // matte ground: a glossy batch reads the map wherever it lies
  }
  tiles[1].inShadowReach = false;
  tiles[3].inShadowReach = false;
  std::vector<const DrawItem*> order;
  for (const DrawItem& t : tiles) order.push_back(&t);
  std::vector<Batch> batches = sortIntoBatches(order, {0, 1, 0});
  ViewSetup view;
  view.shadows = true;
  view.fog = false;
  view.shadowDistance = 1000;
  ASSERT_EQ(batches.size(), 2u);
  for (const Batch& b : batches) {
    bool reached = order[b.begin]->inShadowReach;
    for (std::uint32_t i = b.begin; i < b.end; ++i) EXPECT_EQ(order[i]->inShadowReach, reached);
    EXPECT_EQ((litFeaturesOf(order, b, view) & kLitShadowed) != 0, reached);
  }
}

TEST(ShadowReach, WhatMovesCastsAFlatShadowOntoWhatItStandsOnAndAlwaysReadsTheMap) {
  const glm::vec3 highSun = glm::normalize(glm::vec3(0.3f, 1, 0));
  // A car on a lot that lies on the field, a kerb top beside it, a roof above it.
  DrawItem car = box({-1, 0.5f, -2}, {1, 1.4f, 2}, true);
  car.still = false;
  DrawItem sill = box({-1, 0.02f, -2}, {1, 0.5f, 2}, false);  // the car's own lower part, casting nothing
  sill.still = false;
  std::vector<DrawItem> items = {car,
                                 tile(0, 0),
                                 box({-3, 0, -3}, {3, 0.02f, 3}, false),           // the lot
                                 box({1.2f, 0, -3}, {1.5f, 0.15f, 3}, false),      // a kerb beside, not under
                                 box({-4, 3, -4}, {4, 3.2f, 4}, true),             // a roof over it
                                 sill};
  findShadowFloors(items, highSun);
  EXPECT_TRUE(items[0].flatShadow);
  EXPECT_FLOAT_EQ(items[0].shadowFloor, 0.02f) << "the top of the lot, the highest still thing under it";
  for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].flatShadow) << "only what moves and casts lies flat";

  markShadowReach(items, kEverything, highSun);
  EXPECT_EQ(items[0].castShadows && castsIntoShadowMap(items[0], kEverything), false) << "no mover in the map";
  EXPECT_TRUE(items[0].inShadowReach) << "a mover reads the map wherever it goes";
  EXPECT_TRUE(items[2].inShadowReach) << "the roof's shadow falls on the lot";

  struct Row {
    glm::vec3 sun;
    glm::vec3 at;
    bool casts;
    const char* what;
  } rows[] = {
      {highSun, {0, 0, 0}, true, "over the lot"},
      {highSun, {30, 0, 0}, false, "over nothing at all"},
      {glm::normalize(glm::vec3(1, 0.02f, 0)), {0, 0, 0}, false, "a sun at the horizon: no end to the shadow"},
  };
  for (const Row& r : rows) {
    std::vector<DrawItem> scene = {car, items[2]};
    scene[0].centre = r.at + glm::vec3(0, 0.7f, 0);
    findShadowFloors(scene, r.sun);
    EXPECT_EQ(scene[0].flatShadow, r.casts) << r.what;
  }
}

TEST(ShadowReach, AFlatShadowDarkensAsTheMapsShadowDoes) {
  ViewSetup view;
  view.towardsSun = glm::normalize(glm::vec3(0.4f, 1, 0.2f));
  view.sunColor = glm::vec3(2.0f, 1.8f, 1.5f);
  view.ambientSky = glm::vec3(0.35f, 0.4f, 0.5f);
  view.shadowStrength = 0.8f;
  const glm::vec3 asphalt(0.08f), white(1.0f);
  glm::vec3 shade = flatShadowShade(view, asphalt);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GT(shade[c], 0.2f);
    EXPECT_LT(shade[c], 0.85f);
  }
  EXPECT_LT(shade.r, shade.b) << "shadows keep the sky's blue";
  EXPECT_GT(flatShadowShade(view, white).g, shade.g) << "the tone curve's shoulder softens shadows on a bright floor";
  view.shadowStrength = 0;
  EXPECT_EQ(flatShadowShade(view, asphalt), glm::vec3(1.0f));
}

}  // namespace
