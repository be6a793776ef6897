#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

Frustum Frustum::fromViewProjection(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns).
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
  return f;
}

bool Frustum::intersectsSphere(glm::vec3 c, float r) const {
  for (auto& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

void worldBox(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax, glm::vec3& outMin, glm::vec3& outMax) {
  glm::vec3 centre = glm::vec3(model * glm::vec4(0.5f * (localMin + localMax), 1.0f));
  glm::vec3 half = 0.5f * (localMax - localMin), extent(0);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(model[axis])) * half[axis];
  outMin = centre - extent;
  outMax = centre + extent;
}

namespace {
// Cones, wheels and studs: their shadows are a few texels a player hardly
// sees, yet each is a draw into the map every frame.
constexpr float kSmallestShadowCaster = 0.45f;  // bounding radius, metres

bool castsShadow(const DrawItem& d) {
  return d.castShadows && d.color.a > 0.5f && d.radius >= kSmallestShadowCaster;
}

}  // namespace

bool castsIntoShadowMap(const DrawItem& d, const Frustum& shadowBounds) {
  return d.still && castsShadow(d) && shadowBounds.intersectsSphere(d.centre, d.radius);
}

namespace {
// A sun lower than this lays shadows too long to end on the floor.
constexpr float kLowestSunForFlatShadows = 0.05f;
// A caster's floor may reach this far above its bottom: tyres sink a little.
constexpr float kFloorAboveBottom = 0.05f;
}  // namespace

int findShadowFloors(std::vector<DrawItem>& items, glm::vec3 towardsSun) {
  int casting = 0;
  const bool sunHighEnough = glm::normalize(towardsSun).y >= kLowestSunForFlatShadows;
  for (DrawItem& caster : items) {
    caster.flatShadow = false;
    if (!sunHighEnough || caster.still || !castsShadow(caster)) continue;
    const glm::vec2 under(caster.centre.x, caster.centre.z);
    const float highest = caster.boundsMin.y + kFloorAboveBottom;
    for (const DrawItem& floor : items) {
      // What moves is no floor: a car's own parts would catch its shadow inside it.
      if (!floor.receiveShadows || !floor.still || floor.boundsMax.y > highest) continue;
      if (under.x < floor.boundsMin.x || under.x > floor.boundsMax.x || under.y < floor.boundsMin.z ||
          under.y > floor.boundsMax.z)
        continue;
      if (!caster.flatShadow || floor.boundsMax.y > caster.shadowFloor) {
        caster.shadowFloor = floor.boundsMax.y;
        caster.shadowFloorAlbedo = floor.albedo;
      }
      caster.flatShadow = true;
    }
    casting += caster.flatShadow ? 1 : 0;
  }
  return casting;
}

namespace {
// The lit shaders' tone curve (kToneFunction), for a colour already exposed.
glm::vec3 toneCurve(glm::vec3 x) {
  glm::vec3 n = x * (2.51f * x + 0.03f), d = x * (2.43f * x + 0.59f) + 0.14f;
  return glm::min(n / d, glm::vec3(1.0f));
}
}  // namespace

glm::vec3 flatShadowShade(const ViewSetup& view, glm::vec3 floorAlbedo) {
  const glm::vec3 ambient = view.ambientSky;  // a floor faces the sky
  const glm::vec3 sun = view.sunColor * std::max(glm::normalize(view.towardsSun).y, 0.0f);
  auto shown = [&](glm::vec3 light) { return glm::sqrt(toneCurve(floorAlbedo * light * view.exposure)); };
  const glm::vec3 lit = glm::max(shown(ambient + sun), glm::vec3(1e-4f));
  const glm::vec3 shaded = shown(ambient + sun * (1.0f - view.shadowStrength));
  return glm::clamp(shaded / lit, glm::vec3(0.0f), glm::vec3(1.0f));
}

void markShadowReach(std::vector<DrawItem>& items, const Frustum& shadowBounds, glm::vec3 towardsSun) {
  // With the sun at or below the horizon a shadow reaches anywhere.
  const glm::vec3 away = -glm::normalize(towardsSun);
  if (!(away.y < -0.02f)) {
    for (DrawItem& r : items) r.inShadowReach = true;
    return;
  }
  // Each caster's box, stretched along the light down to the floor.
  float floor = 1e30f;
  for (const DrawItem& d : items) floor = std::min(floor, d.boundsMin.y);
  struct Box {
    glm::vec3 min, max;
  };
  // The lookup filters over neighbouring texels and is offset along normals:
  // a margin keeps the edge of a shadow on what it falls on.
  const glm::vec3 margin(0.25f);
  static thread_local std::vector<Box> shadows;  // kept from call to call
  shadows.clear();
  Box all{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (const DrawItem& d : items) {
    if (!castsIntoShadowMap(d, shadowBounds)) continue;
    glm::vec3 drop = away * ((d.boundsMax.y - floor) / -away.y);
    Box& s = shadows.emplace_back(Box{glm::min(d.boundsMin, d.boundsMin + drop) - margin,
                                      glm::max(d.boundsMax, d.boundsMax + drop) + margin});
    all = {glm::min(all.min, s.min), glm::max(all.max, s.max)};
  }
  auto overlaps = [](const DrawItem& r, const Box& s) {
    return glm::all(glm::lessThanEqual(r.boundsMin, s.max)) && glm::all(glm::greaterThanEqual(r.boundsMax, s.min));
  };
  for (DrawItem& r : items) {
    // What moves reads the map wherever it is: it drives in and out of
    // shadows, and its shader should not change (and be built) as it does.
    r.inShadowReach = r.receiveShadows && !r.still;
    if (r.inShadowReach || !r.receiveShadows || !overlaps(r, all)) continue;
    for (const Box& s : shadows)
      if (overlaps(r, s)) {
        r.inShadowReach = true;
        break;
      }
  }
}

std::vector<Batch> sortIntoBatches(std::vector<const DrawItem*>& items, glm::vec3 viewer) {
  std::vector<Batch> batches;
  sortIntoBatches(items, viewer, batches);
  return batches;
}

void sortIntoBatches(std::vector<const DrawItem*>& items, glm::vec3 viewer, std::vector<Batch>& batches) {
  auto distance2 = [&](const DrawItem* d) {
    glm::vec3 v = d->centre - viewer;
    return glm::dot(v, v);
  };
  auto sameBatch = [](const DrawItem* a, const DrawItem* b) {
    return a->mesh == b->mesh && a->texture == b->texture && a->inShadowReach == b->inShadowReach;
  };
  std::sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    if (a->texture != b->texture) return a->texture < b->texture;
    if (a->inShadowReach != b->inShadowReach) return a->inShadowReach;
    return distance2(a) < distance2(b);
  });
  batches.clear();
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    if (batches.empty() || !sameBatch(items[i], items[batches.back().begin]))
      batches.push_back({i, i + 1});
    else
      batches.back().end = i + 1;
  }
  // Near, small things first so that big surfaces behind them (the ground)
  // fail the depth test instead of being shaded and then covered.
  auto key = [&](const Batch& b) {
    float best = 1e30f;
    for (std::uint32_t i = b.begin; i < b.end; ++i) {
      const DrawItem& d = *items[i];
      best = d.wholeRadius < 0 ? std::min(best, std::sqrt(distance2(&d)) + d.radius)
                               : std::min(best, glm::distance(d.wholeCentre, viewer) + d.wholeRadius);
    }
    return best;
  };
  // Kept per thread from call to call, and ordered by an insertion sort
  // (std::stable_sort takes a buffer each time): a few dozen batches.
  static thread_local std::vector<std::pair<float, Batch>> keyed;
  keyed.clear();
  for (auto& b : batches) keyed.push_back({key(b), b});
  for (size_t i = 1; i < keyed.size(); ++i)
    for (size_t j = i; j > 0 && keyed[j].first < keyed[j - 1].first; --j) std::swap(keyed[j], keyed[j - 1]);
  for (size_t i = 0; i < batches.size(); ++i) batches[i] = keyed[i].second;
}

unsigned litFeaturesOf(const std::vector<const DrawItem*>& items, Batch batch, const ViewSetup& view) {
  unsigned features = view.fog ? kLitFogged : 0u;
  if (batch.begin < batch.end && items[batch.begin]->texture) features |= kLitTextured;
  const glm::vec3 forward = viewForward(view);
  for (std::uint32_t i = batch.begin; i < batch.end; ++i) {
    const DrawItem& d = *items[i];
    // The shader's own test for a highlight, so the plain variant loses none.
    if (d.surface.x > 0.2f || d.surface.y > 0.0f) features |= kLitGlossy;
    // Wholly deeper than the shadow distance, the shadow has faded out anyway
    // (the shaders fade by depth along the view).
    const float nearestDepth = glm::dot(d.centre - view.cameraPosition, forward) - d.radius;
    if (view.shadows && d.receiveShadows && d.inShadowReach && nearestDepth < view.shadowDistance)
      features |= kLitShadowed;
  }
  // Glossy surfaces are few pixels (paint, chrome, glass), so with a map to
  // read they all read it: one variant fewer for a level's first frame to
  // compile, for a comparison that finds them lit where no shadow reaches.
  if ((features & kLitGlossy) && view.shadows) features |= kLitShadowed;
  return features;
}

glm::vec3 viewForward(const ViewSetup& view) {
  // The view matrix's third row is the camera's back axis.
  return -glm::vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
}

glm::vec3 toLinear(glm::vec3 c) {
  c = glm::max(c, glm::vec3(0));
  return c * c;  // gamma 2, as the shaders decode pictures
}

}  // namespace engine
