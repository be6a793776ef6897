// The generated meshes must face outwards (a flipped winding is culled away)
// and carry normals that agree with their faces.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/render/MeshLibrary.h"
#include "platform/render/Primitives.h"

namespace {

using namespace engine;

struct Case {
  const char* name;
  MeshData mesh;
  // Has to lie strictly inside: from a point on a face, the vector to that face's centre is at
  // right angles to its normal, and the outward test would see 0. The wedge therefore names a
  // point of its own instead of the origin.
  glm::vec3 inside;  // a point inside the (convex) shape
};

std::vector<Case> shapes() {
  return {
      {"box", primitives::box(), {0, 0, 0}},
      {"cylinder", primitives::cylinder(12), {0, 0, 0}},
      {"sphere", primitives::sphere(12), {0, 0, 0}},
      {"wedge", primitives::wedge(), {0, -0.3f, 0.3f}},
      {"rounded_box", primitives::roundedBox({1.8f, 0.6f, 4.2f}, 0.2f, 3), {0, 0, 0}},
      {"tapered rounded_box", primitives::roundedBox({1.5f, 0.5f, 2.2f}, 0.12f, 2, {0.2f, 0.3f}), {0, 0, 0}},
  };
}

// In a convex shape, the vector from an inner point to a face's centre points the same way as the
// outward normal. A positive dot product with the normal given by the winding therefore proves the
// triangle faces out.
TEST(Primitives, TrianglesFaceOutwardAndNormalsAgree) {
  for (const Case& c : shapes()) {
    SCOPED_TRACE(c.name);
    const MeshData& m = c.mesh;
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Counts the triangles really tested, so a mesh of nothing but collapsed ones cannot pass by
    // skipping them all.
    int checked = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vertex& a = m.vertices[m.indices[t]];
      const Vertex& b = m.vertices[m.indices[t + 1]];
      const Vertex& d = m.vertices[m.indices[t + 2]];
      glm::vec3 faceNormal = glm::cross(b.position - a.position, d.position - a.position);
      // The cross product's length is twice the triangle's area. Near zero it has no usable
      // direction, and normalizing it below could give NaN.
      if (glm::length(faceNormal) < 1e-7f) continue;  // collapsed corner quads
      glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
      ASSERT_GT(glm::dot(faceNormal, centre - c.inside), 0.0f) << "triangle " << t / 3 << " faces inwards";
      for (const Vertex* v : {&a, &b, &d}) {
        ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-3f);
        // Smooth shading tilts vertex normals away from the flat face, so they need not be equal.
        // A dot product of 0.2 allows about 78 degrees between them.
        ASSERT_GT(glm::dot(glm::normalize(faceNormal), v->normal), 0.2f) << "triangle " << t / 3;
      }
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST(Primitives, PlaneFacesUp) {
  MeshData m = primitives::plane();
  const Vertex& a = m.vertices[m.indices[0]];
  // Looks at the first triangle only; the subdivided plane test goes through all of them.
  glm::vec3 n = glm::cross(m.vertices[m.indices[1]].position - a.position, m.vertices[m.indices[2]].position - a.position);
  EXPECT_GT(n.y, 0.0f);
  EXPECT_EQ(a.normal, glm::vec3(0, 1, 0));
}

TEST(Primitives, UnitShapesFitTheUnitCubeAndRoundedBoxesTheirSize) {
  for (auto mesh : {primitives::box(), primitives::cylinder(16), primitives::sphere(16), primitives::wedge()}) {
    EXPECT_NEAR(mesh.boundsMin().y, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh.boundsMax().x, 0.5f, 1e-5f);
  }
  MeshData rounded = primitives::roundedBox({1.8f, 0.6f, 4.2f}, 0.2f, 3);
  glm::vec3 size = rounded.boundsMax() - rounded.boundsMin();
  EXPECT_NEAR(size.x, 1.8f, 1e-4f);
  EXPECT_NEAR(size.y, 0.6f, 1e-4f);
  EXPECT_NEAR(size.z, 4.2f, 1e-4f);

  // The taper narrows the top only: the widest point at the top is 20% in.
  MeshData cabin = primitives::roundedBox({1.0f, 1.0f, 1.0f}, 0.05f, 2, {0.2f, 0.0f});
  // Widths are twice the largest |x|, which relies on the mesh being centred on x = 0. Only
  // vertices within 0.001 of the top or bottom at y = ±0.5 count.
  float topWidth = 0, bottomWidth = 0;
  for (auto& v : cabin.vertices) {
    if (v.position.y > 0.499f) topWidth = std::max(topWidth, 2 * std::abs(v.position.x));
    if (v.position.y < -0.499f) bottomWidth = std::max(bottomWidth, 2 * std::abs(v.position.x));
  }
  // The radius of 0.05 comes off both sides of the flat bottom: 1 - 2 * 0.05 = 0.9.
  EXPECT_NEAR(bottomWidth, 0.9f, 0.02f);  // inside the rounded edge
  // The x taper of 0.2 leaves 80% of that at the top, 0.9 * 0.8 = 0.72.
  EXPECT_NEAR(topWidth, 0.9f * 0.8f, 0.02f);
}

TEST(Primitives, ASubdividedPlaneCoversTheSameSquareFacingUp) {
  for (int segments : {1, 4}) {
    SCOPED_TRACE(segments);
    MeshData m = primitives::plane(segments);
    // Two triangles of three indices for each grid cell: 6 for one segment, 96 for four.
    EXPECT_EQ(m.indices.size(), size_t(segments * segments * 6));
    EXPECT_EQ(m.boundsMin(), glm::vec3(-0.5f, 0, -0.5f));
    EXPECT_EQ(m.boundsMax(), glm::vec3(0.5f, 0, 0.5f));
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
      ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
    // The picture spans the whole plane once, whatever the grid: +x is u, -z is v.
    for (auto& v : m.vertices) {
      // The corner at x = -0.5, z = -0.5 must have u = 0 and v = 1; the one at x = 0.5, z = 0.5
      // has u = 1 and v = 0.
      EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-5f);
      EXPECT_NEAR(v.uv.y, 0.5f - v.position.z, 1e-5f);
    }
  }
}

// Drawn cell by cell, a big plane must look as drawn whole: every corner of
// every cell where the plane has it, with the plane's picture coordinates.
TEST(Primitives, PlaneCellsTileThePlaneWithItsPicture) {
  const int segments = 5;
  // The one-segment plane is the mesh each cell reuses; the cell's transform and its picture scale
  // and offset put it in place.
  MeshData whole = primitives::plane(segments), unit = primitives::plane(1);
  std::vector<Vertex> fromCells;
  for (int row = 0; row < segments; ++row)
    for (int column = 0; column < segments; ++column) {
      primitives::PlaneCell cell = primitives::planeCell(segments, column, row);
      for (const Vertex& v : unit.vertices)
        fromCells.push_back({glm::vec3(cell.transform * glm::vec4(v.position, 1)), v.normal,
                             v.uv * cell.uvScale + cell.uvOffset});
    }
  // First direction: each cell corner must match a vertex of the whole plane in both position and
  // picture coordinates.
  for (const Vertex& v : fromCells) {
    auto same = std::find_if(whole.vertices.begin(), whole.vertices.end(), [&](const Vertex& w) {
      return glm::distance(w.position, v.position) < 1e-5f && glm::distance(w.uv, v.uv) < 1e-5f;
    });
    EXPECT_NE(same, whole.vertices.end()) << "a cell corner at " << v.position.x << ", " << v.position.z
                                          << " with picture " << v.uv.x << ", " << v.uv.y;
  }
  // Other direction: each vertex of the whole plane must be reached by some cell. Without this,
  // cells all piled onto one square would pass the check above.
  for (const Vertex& w : whole.vertices)
    EXPECT_TRUE(std::any_of(fromCells.begin(), fromCells.end(),
                            [&](const Vertex& v) { return glm::distance(w.position, v.position) < 1e-5f; }))
        << "no cell reaches " << w.position.x << ", " << w.position.z;
}

TEST(Primitives, NamesAndOversizedRadiusAreHandled) {
  // Filled in by primitiveFromName; the test looks only at whether a name is known.
  PrimitiveKind kind;
  for (const char* name : {"box", "cylinder", "wedge", "plane", "sphere", "rounded_box"})
    EXPECT_TRUE(primitiveFromName(name, kind)) << name;
  EXPECT_FALSE(primitiveFromName("teapot", kind));

  // A radius larger than the box is clamped to a sphere-like box, not a broken mesh.
  MeshData m = primitives::roundedBox({0.4f, 0.4f, 0.4f}, 5.0f, 2);
  // Half of 0.4 is the largest radius that fits, so each vertex must lie within 0.2 of the centre.
  // A sharp cube corner would be about 0.35 away and fail.
  for (auto& v : m.vertices) ASSERT_LE(glm::length(v.position), 0.2f + 1e-4f);
}

}  // namespace

namespace {

TEST(Primitives, CoarserMeshesFillTheSameSpaceWithFewerTriangles) {
  // Sets the same radius on each key. Size and taper stay zero unless given, as only the rounded
  // boxes below use them.
  auto key = [](PrimitiveKind kind, int segments, glm::vec3 size = glm::vec3(0), glm::vec2 taper = glm::vec2(0)) {
    MeshKey k;
    k.kind = kind;
    k.segments = segments;
    k.size = size;
    k.radius = 0.15f;
    k.taper = taper;
    return k;
  };
  // The order matters: the check after the loop picks the car body as keys[3].
  const MeshKey keys[] = {
      key(PrimitiveKind::Cylinder, 20),
      key(PrimitiveKind::Cylinder, 8),
      key(PrimitiveKind::Sphere, 24),
      key(PrimitiveKind::RoundedBox, 8, {1.8f, 0.6f, 4.2f}),
      key(PrimitiveKind::RoundedBox, 4, {0.4f, 0.7f, 0.4f}, {0.7f, 0.7f}),  // a cone
      key(PrimitiveKind::Box, 0),
      key(PrimitiveKind::Plane, 24),
  };
  for (const MeshKey& k : keys) {
    MeshData full = generateMesh(k);
    // Carries the last index count forward, so level 1 is held against the full mesh and level 2
    // against level 1. Equal counts are allowed, for shapes that have nothing left to remove.
    size_t previous = full.indices.size();
    for (int level = 1; level <= 2; ++level) {
      SCOPED_TRACE("kind " + std::to_string(int(k.kind)) + " level " + std::to_string(level));
      CoarserMesh coarse = coarserMesh(k, level);
      MeshData stand = generateMesh(coarse.key);
      EXPECT_LE(stand.indices.size(), previous);
      previous = stand.indices.size();
      // The stand-in, scaled as told, spans the original's box (a polygon
      // of few sides sits a little inside the circle it stands for).
      const float extent = glm::length(full.boundsMax() - full.boundsMin());
      EXPECT_LT(glm::length(stand.boundsMin() * coarse.scale - full.boundsMin()), 0.1f * extent);
      EXPECT_LT(glm::length(stand.boundsMax() * coarse.scale - full.boundsMax()), 0.1f * extent);
    }
  }
  EXPECT_LT(generateMesh(coarserMesh(keys[3], 2).key).indices.size(), generateMesh(keys[3]).indices.size() / 10)
      << "a far car body becomes a plain box";
  // The level -1 means the object is left out, as opposed to 0 for full detail and higher numbers
  // for coarser meshes.
  EXPECT_EQ(detailLevel(0.5f), -1) << "under a pixel: not drawn";
}

// The overload that takes a key weighs two things: the object's size on screen and the width of
// its rounded edges. Thin edges force level 2 even at a radius of 100 pixels, but must not bring
// back an object too small to draw.
TEST(Primitives, RoundedEdgesUnderAPixelAreDroppedWhateverTheSize) {
  MeshKey rounded{PrimitiveKind::RoundedBox, 2, {2, 0.2f, 0.3f}, 0.05f};
  // Has no rounded edges, so an edge width of 0 must not coarsen it: the edge rule has to depend
  // on the kind of shape.
  MeshKey cylinder{PrimitiveKind::Cylinder, 24};
  struct Row {
    MeshKey key;
    float radiusPixels, edgePixels;
    int level;
    const char* what;
  } rows[] = {
      {rounded, 100, 3, 0, "near: full detail"},
      {rounded, 100, 0.5f, 2, "big, but its edges are thinner than a pixel"},
      {rounded, 20, 1.5f, 1, "edges wide enough: by size"},
      {rounded, 0.5f, 0.01f, -1, "too small to draw stays undrawn"},
      {cylinder, 100, 0, 0, "no rounded edges to drop"},
  };
  for (const Row& r : rows) EXPECT_EQ(detailLevel(r.key, r.radiusPixels, r.edgePixels), r.level) << r.what;
}

}  // namespace
