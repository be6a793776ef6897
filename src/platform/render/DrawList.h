#pragma once
// What the renderer hands the GL drawer each frame: surfaces to draw (one per
// MeshRenderer) and the view and lighting they are drawn with. Plain data, so
// batching and culling can be checked without a GL context.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct GpuMesh;

struct DrawItem {
  GpuMesh* mesh = nullptr;
  unsigned texture = 0;  // 0 = untextured
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};     // linear rgb, alpha
  glm::vec4 emission{0.0f};  // linear rgb
  glm::vec4 surface{0.3f, 0.0f, 1.0f, 1.0f};  // smoothness, metallic, uv tiling
  glm::vec2 uvOffset{0};  // added after the tiling: where a cell of a bigger plane starts
  bool castShadows = true;
  bool receiveShadows = true;
  // Has not moved for a while: cast into the cached shadow map, not redrawn
  // each frame. What moves casts a flat shadow instead (findShadowFloors).
  bool still = false;
  // A moving caster's shadow, laid flat on the top of what it stands on, at
  // the height `shadowFloor` (set by findShadowFloors).
  bool flatShadow = false;
  float shadowFloor = 0;
  glm::vec3 shadowFloorAlbedo{1.0f};
  // The surface's overall linear colour, its picture's average included.
  glm::vec3 albedo{1.0f};
  // False when no caster's shadow can fall on it this frame (markShadowReach).
  bool inShadowReach = true;
  glm::vec3 centre{0};  // world bounding sphere
  float radius = 0;
  // The whole surface's sphere, which batches are ordered by: a cell of a
  // ground plane keeps the plane's, so the ground still goes after what
  // stands on it (negative radius: the item's own).
  glm::vec3 wholeCentre{0};
  float wholeRadius = -1;
  glm::vec3 boundsMin{0}, boundsMax{0};  // world box
};

// A mesh's local box under `model`, as a world box.
void worldBox(const glm::mat4& model, glm::vec3 localMin, glm::vec3 localMax, glm::vec3& outMin, glm::vec3& outMax);

// A view's clip planes (ax + by + cz + d >= 0 inside), for culling spheres.
struct Frustum {
  std::array<glm::vec4, 6> planes{};
  static Frustum fromViewProjection(const glm::mat4& viewProjection);
  bool intersectsSphere(glm::vec3 centre, float radius) const;
};

// Whether an item is drawn into the sun's shadow map whose view is `shadowBounds`:
// the still casters alone.
bool castsIntoShadowMap(const DrawItem& d, const Frustum& shadowBounds);

// Moving casters (the cars) are not drawn into the shadow map: the map would
// be drawn again every frame, and every pixel of the ground around them would
// read it. Each is flattened along the sun onto the top of what it stands
// on instead, which costs only the pixels of its shadow. This finds that
// floor: the highest top of a still, shadow-receiving item under the
// caster's centre and no higher than its bottom. A caster over
// nothing, or a sun too low for a flat shadow to end, casts none. Returns
// how many cast one.
int findShadowFloors(std::vector<DrawItem>& items, glm::vec3 towardsSun);

// Clears inShadowReach on the items that no caster's shadow can fall on, so
// that they are drawn without reading the shadow map: a software renderer
// pays for every pixel's lookup, and most of a ground plane is open field. A
// caster's shadow is taken as its box swept away from the sun, down to the
// lowest item. Moving receivers are always in reach.
void markShadowReach(std::vector<DrawItem>& items, const Frustum& shadowBounds, glm::vec3 towardsSun);

struct ViewSetup {
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0};
  Frustum frustum;
  // Linear colours.
  glm::vec3 skyHorizon{0.8f}, skyZenith{0.4f}, skyGround{0.3f};
  glm::vec3 towardsSun{0, 1, 0}, sunColor{1.0f}, sunGlow{1.0f};
  glm::vec3 ambientSky{0.3f}, ambientGround{0.2f};
  bool fog = true;
  float fogStart = 40, fogDensity = 0.006f;
  float exposure = 1.0f;
  bool shadows = false;
  glm::mat4 shadowMatrix{1.0f};  // world to shadow-map texture space (0..1)
  float shadowTexel = 1.0f / 2048, shadowStrength = 0.8f, shadowSoftness = 1.0f;
  float shadowDistance = 40;
  float shadowNormalOffset = 0.05f;
};

// How a flat shadow darkens the display colour of a floor of `floorAlbedo`
// lit as the view's sun and sky light a surface facing up, channel by
// channel (1 = not at all):
// the ratio of the floor in shadow to the floor in sun, as the lit shaders
// show them (shadow strength, tone curve and display encoding included).
glm::vec3 flatShadowShade(const ViewSetup& view, glm::vec3 floorAlbedo);

// Sorts items into batches of one mesh, one texture and one shadow reach: the
// order the drawer issues instanced draws in. Returns [begin, end) index
// ranges into `items`, which it reorders; within a batch nearer items come
// first.
struct Batch {
  std::uint32_t begin = 0, end = 0;
};
std::vector<Batch> sortIntoBatches(std::vector<const DrawItem*>& items, glm::vec3 viewer);
// The same into `batches`, whose storage is kept from frame to frame.
void sortIntoBatches(std::vector<const DrawItem*>& items, glm::vec3 viewer, std::vector<Batch>& batches);

// What the lit shader has to compute for a batch: each feature is a compiled
// variant, since software renderers pay for a branch's both sides. A batch
// gets a feature when any of its items needs it (and a glossy batch reads
// the shadow map whenever there is one); all of a batch's items share one
// texture, and without one the variant samples nothing.
enum LitFeature : unsigned { kLitGlossy = 1, kLitShadowed = 2, kLitFogged = 4, kLitTextured = 8, kLitVariantCount = 16 };
unsigned litFeaturesOf(const std::vector<const DrawItem*>& items, Batch batch, const ViewSetup& view);

// The direction the view looks in, in world space.
glm::vec3 viewForward(const ViewSetup& view);

// Colour conversion of authored (display) colours to linear light.
glm::vec3 toLinear(glm::vec3 display);

}  // namespace engine
