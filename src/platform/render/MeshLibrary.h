#pragma once
// The generated meshes a MeshRenderer can name, uploaded once and shared.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace engine {

// File: a part of a generated mesh file (MeshFile.h), named by `file`.
enum class PrimitiveKind : std::uint8_t { Box, Cylinder, Wedge, Plane, Sphere, RoundedBox, File };

// The primitive name in scene files ("box", "rounded_box", ...); false when unknown.
bool primitiveFromName(std::string_view name, PrimitiveKind& out);

// What makes two meshes the same: unit shapes differ only by tessellation;
// rounded boxes by every parameter.
struct MeshKey {
  PrimitiveKind kind = PrimitiveKind::Box;
  int segments = 0;
  glm::vec3 size{0};
  float radius = 0;
  glm::vec2 taper{0};
  int file = -1;  // MeshFiles id of a File mesh
  friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

MeshData generateMesh(const MeshKey& key);

// The same shape with fewer triangles, for things that look small on screen:
// level 1 takes the curves down to a few steps, level 2 is the plainest
// stand-in. `scale` is what the stand-in needs on top of the original's
// matrix (a rounded box is made at its size; its plain box is a unit one).
struct CoarserMesh {
  MeshKey key;
  glm::vec3 scale{1.0f};
};
CoarserMesh coarserMesh(const MeshKey& key, int level);

// How much detail a thing gets for how big it looks: 0 full, 1 and 2 the
// coarser meshes, -1 too small to draw at all.
inline constexpr float kFullDetailPixels = 48, kCoarseDetailPixels = 12, kSmallestDrawnPixels = 0.75f;
inline int detailLevel(float radiusInPixels) {
  if (radiusInPixels >= kFullDetailPixels) return 0;
  if (radiusInPixels >= kCoarseDetailPixels) return 1;
  return radiusInPixels >= kSmallestDrawnPixels ? 2 : -1;
}
// The same for `key`, whose rounded edges (if any) are `edgeInPixels` wide
// on screen: narrower than a pixel they only cost (each edge is a strip of
// triangles), so the shape takes its plainest stand-in however big it is.
// A kerb by the road is 20 px long and its edge a fifth of a pixel.
inline constexpr float kSmallestRoundedEdgePixels = 1.0f;
inline int detailLevel(const MeshKey& key, float radiusInPixels, float edgeInPixels) {
  int level = detailLevel(radiusInPixels);
  if (level >= 0 && key.kind == PrimitiveKind::RoundedBox && edgeInPixels < kSmallestRoundedEdgePixels) return 2;
  return level;
}

// A mesh on the GPU: a vertex array with the vertex and index buffers.
struct GpuMesh {
  unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  int indexCount = 0;
  bool closed = true;  // encloses a volume (every shape but the plane)
  glm::vec3 boundsMin{0}, boundsMax{0};
};

class MeshLibrary {
 public:
  // Uploads on first use; nullptr without a context. The vertex array also
  // enables the per-instance attributes (locations 3..9, divisor 1); the
  // drawer points them into its instance buffer before each draw.
  static GpuMesh* get(const MeshKey& key);
  static int uploadedCount();
};

}  // namespace engine
