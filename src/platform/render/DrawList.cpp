#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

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

std::vector<Batch> sortIntoBatches(std::vector<const DrawItem*>& items, glm::vec3 viewer) {
  auto distance2 = [&](const DrawItem* d) {
    glm::vec3 v = d->centre - viewer;
    return glm::dot(v, v);
  };
  std::sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    if (a->texture != b->texture) return a->texture < b->texture;
    return distance2(a) < distance2(b);
  });
  std::vector<Batch> batches;
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    if (batches.empty() || items[i]->mesh != items[batches.back().begin]->mesh ||
        items[i]->texture != items[batches.back().begin]->texture)
      batches.push_back({i, i + 1});
    else
      batches.back().end = i + 1;
  }
  // Near, small things first so that big surfaces behind them (the ground)
  // fail the depth test instead of being shaded and then covered.
  auto key = [&](const Batch& b) {
    float best = 1e30f;
    for (std::uint32_t i = b.begin; i < b.end; ++i) best = std::min(best, std::sqrt(distance2(items[i])) + items[i]->radius);
    return best;
  };
  std::vector<std::pair<float, Batch>> keyed;
  for (auto& b : batches) keyed.push_back({key(b), b});
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < batches.size(); ++i) batches[i] = keyed[i].second;
  return batches;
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
    if (view.shadows && d.receiveShadows && glm::dot(d.centre - view.cameraPosition, forward) - d.radius < view.shadowDistance)
      features |= kLitShadowed;
  }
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
