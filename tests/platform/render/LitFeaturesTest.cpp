// The lit variant a batch is drawn with must keep every effect one of its
// items shows: a glossy item drawn with the plain variant would lose its
// highlight, a shadowed one its shadow.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.h"

namespace {

using namespace engine;

DrawItem item(float smoothness, float metallic, glm::vec3 centre = {0, 0, -5}, bool receives = true) {
  DrawItem d;
  d.surface = {smoothness, metallic, 1, 1};
  d.centre = centre;
  d.radius = 1;
  d.receiveShadows = receives;
  return d;
}

TEST(LitFeatures, ABatchGetsWhatAnyOfItsItemsNeeds) {
  ViewSetup view;
  view.shadows = true;
  view.shadowDistance = 30;
  view.fog = false;
  struct Row {
    std::vector<DrawItem> items;
    unsigned expected;
    const char* what;
  } rows[] = {
      {{item(0.1f, 0)}, kLitShadowed, "matte"},
      {{item(0.2f, 0)}, kLitShadowed, "at the highlight threshold, still matte"},
      {{item(0.1f, 0), item(0.8f, 0)}, kLitShadowed | kLitGlossy, "one smooth item makes the batch glossy"},
      {{item(0.0f, 0.5f)}, kLitShadowed | kLitGlossy, "metal is glossy even when rough"},
      {{item(0.1f, 0, {0, 0, -5}, false)}, 0, "does not receive shadows"},
      {{item(0.1f, 0, {0, 0, -40})}, 0, "wholly beyond the shadow distance"},
      {{item(0.1f, 0, {0, 0, -30.5f})}, kLitShadowed, "straddles the shadow distance"},
      {{item(0.1f, 0, {0, 0, -40}), item(0.1f, 0)}, kLitShadowed, "a near item keeps the batch shadowed"},
      // Shadows fade by depth along the view, as far as the shadow map reaches.
      {{item(0.1f, 0, {-30, 0, -20})}, kLitShadowed, "off to the side: far away, yet not deep"},
      // Glossy batches share the shadowed variant whenever the view has a map:
      // the shader itself leaves items lit that receive no shadow.
      {{item(0.8f, 0, {0, 0, -5}, false)}, kLitShadowed | kLitGlossy, "glossy, receiving no shadow"},
      {{item(0.8f, 0, {0, 0, -40})}, kLitShadowed | kLitGlossy, "glossy, beyond the shadow distance"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<const DrawItem*> pointers;
    for (const DrawItem& d : r.items) pointers.push_back(&d);
    EXPECT_EQ(litFeaturesOf(pointers, {0, std::uint32_t(pointers.size())}, view), r.expected);
  }
}

TEST(LitFeatures, ViewSettingsSwitchShadowsAndFogForEveryBatch) {
  DrawItem d = item(0.1f, 0);
  std::vector<const DrawItem*> pointers{&d};
  ViewSetup view;
  view.shadows = false;
  view.fog = true;
  EXPECT_EQ(litFeaturesOf(pointers, {0, 1}, view), unsigned(kLitFogged));
  view.shadows = true;
  view.fog = false;
  EXPECT_EQ(litFeaturesOf(pointers, {0, 1}, view), unsigned(kLitShadowed));
  // Without a map drawn this frame nothing may read it, glossy or not.
  DrawItem glossy = item(0.8f, 0);
  std::vector<const DrawItem*> glossyBatch{&glossy};
  view.shadows = false;
  EXPECT_EQ(litFeaturesOf(glossyBatch, {0, 1}, view), unsigned(kLitGlossy));
}

TEST(LitFeatures, OnlyABatchWithAPictureSamplesOne) {
  DrawItem plain = item(0.1f, 0), pictured = item(0.1f, 0);
  pictured.texture = 7;  // a batch shares one texture: its first item's
  std::vector<const DrawItem*> pointers{&plain, &pictured};
  ViewSetup view;
  view.fog = false;
  EXPECT_EQ(litFeaturesOf(pointers, {0, 1}, view), 0u);
  EXPECT_EQ(litFeaturesOf(pointers, {1, 2}, view), unsigned(kLitTextured));
}

TEST(LitFeatures, OnlyTheBatchRangeCounts) {
  DrawItem matte = item(0.1f, 0), glossy = item(0.9f, 0);
  std::vector<const DrawItem*> pointers{&glossy, &matte};
  ViewSetup view;
  view.fog = false;
  EXPECT_EQ(litFeaturesOf(pointers, {1, 2}, view), 0u);
  EXPECT_EQ(litFeaturesOf(pointers, {0, 1}, view), unsigned(kLitGlossy));
}

}  // namespace
