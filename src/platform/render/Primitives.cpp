/*
 * Builds vertices and indices for the unit shapes and for rounded boxes, without touching GL. Flat
 * shapes are put together from single faces, while curved ones lay out rows of vertices and join
 * neighbouring rows with quads. Corners run counter-clockwise seen from outside, so changing their
 * order turns a face inside out. planeCell() repeats the clamp and the layout of plane(), and the
 * two must change together.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 MeshData::boundsMin() const {
  glm::vec3 m(0);
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  // An empty mesh gives zero for both bounds.
  if (!vertices.empty()) m = vertices.front().position;
  for (auto& v : vertices) m = glm::min(m, v.position);
  return m;
}
glm::vec3 MeshData::boundsMax() const {
  glm::vec3 m(0);
  if (!vertices.empty()) m = vertices.front().position;
  for (auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

namespace primitives {
namespace {

// One flat quad face: corner at `origin`, spanning `u` and `v`; the normal is u x v.
void addFace(MeshData& m, glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
  // `u` and `v` must not be zero or parallel, or there is no normal to normalize. Each face has
  // its own four vertices, so edges between faces stay sharp.
  glm::vec3 n = glm::normalize(glm::cross(u, v));
  auto a = m.addVertex(origin, n, {0, 0});
  auto b = m.addVertex(origin + u, n, {1, 0});
  auto c = m.addVertex(origin + u + v, n, {1, 1});
  auto d = m.addVertex(origin + v, n, {0, 1});
  m.addQuad(a, b, c, d);
}

}  // namespace

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  addFace(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});    // +Z
  addFace(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});   // -Z
  addFace(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0});    // +X
  addFace(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});   // -X
  addFace(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1});    // +Y
  addFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});   // -Y
  return m;
}

MeshData plane(int segments) {
  segments = std::clamp(segments, 1, 64);
  MeshData m;
  const int n = segments + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      glm::vec2 t(float(i) / float(segments), float(j) / float(segments));
      // The picture's second coordinate grows towards -Z: t = (0, 0) lands on the corner (-0.5, 0,
      // 0.5).
      m.addVertex({t.x - 0.5f, 0, 0.5f - t.y}, {0, 1, 0}, t);
    }
  for (int j = 0; j < segments; ++j)
    for (int i = 0; i < segments; ++i) {
      // Vertices lie row by row, n to a row. With 2 segments n is 3, and the cell i = 1, j = 1
      // joins 4, 5, 8 and 7.
      auto a = std::uint32_t(j * n + i);
      m.addQuad(a, a + 1, a + 1 + std::uint32_t(n), a + std::uint32_t(n));
    }
  return m;
}

PlaneCell planeCell(int segments, int column, int row) {
  segments = std::clamp(segments, 1, 64);
  const float n = float(segments);
  PlaneCell cell;
  // plane() puts picture coordinate t at (t.x - 0.5, 0, 0.5 - t.y).
  glm::vec2 first(float(column) / n, float(row) / n);
  // Moves to the cell's centre. For 4 segments, column 1, row 0: first is (0.25, 0), so x = 0.25 +
  // 0.125 - 0.5 = -0.125 and z = 0.5 - 0 - 0.125 = 0.375, with a scale of 0.25 next.
  cell.transform = glm::translate(glm::mat4(1.0f), {first.x + 0.5f / n - 0.5f, 0, 0.5f - first.y - 0.5f / n});
  cell.transform = glm::scale(cell.transform, {1 / n, 1, 1 / n});
  cell.uvScale = 1 / n;
  cell.uvOffset = first;
  return cell;
}

MeshData cylinder(int segments) {
  segments = std::clamp(segments, 3, 128);
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  // The last step repeats the first position with t = 1; without that seam the last quad would run
  // the picture backwards from near 1 to 0.
  for (int i = 0; i <= segments; ++i) {
    float t = float(i) / float(segments);
    float a = t * glm::two_pi<float>();
    // The minus sign leads the ring from +X towards -Z, which makes the side quads below face
    // outwards.
    glm::vec3 n(std::cos(a), 0, -std::sin(a));
    m.addVertex(n * r + glm::vec3(0, -h, 0), n, {t, 0});
    m.addVertex(n * r + glm::vec3(0, h, 0), n, {t, 1});
  }
  for (int i = 0; i < segments; ++i) {
    std::uint32_t b = std::uint32_t(i * 2);
    m.addQuad(b, b + 2, b + 3, b + 1);
  }
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n(0, side, 0);
    // The caps need vertices of their own, since their normals point along Y and not outwards like
    // the side's.
    auto centre = m.addVertex({0, side * h, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = std::uint32_t(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
      float a = float(i) / float(segments) * glm::two_pi<float>();
      float c = std::cos(a), s = -std::sin(a);
      m.addVertex({c * r, side * h, s * r}, n, {0.5f + 0.5f * c, 0.5f - 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
      // A cap has no seam vertex, so the last triangle wraps round to the first rim vertex.
      std::uint32_t a = first + std::uint32_t(i), b = first + std::uint32_t((i + 1) % segments);
      if (side > 0) m.addTriangle(centre, a, b);
      else m.addTriangle(centre, b, a);
    }
  }
  return m;
}

MeshData sphere(int segments) {
  segments = std::clamp(segments, 4, 128);
  // Half as many rings as segments gives equal angles both ways: 16 segments and 8 rings are 22.5
  // degrees each.
  const int rings = std::max(2, segments / 2);
  MeshData m;
  for (int y = 0; y <= rings; ++y) {
    float v = float(y) / float(rings);
    float polar = v * glm::pi<float>();
    // The first and last rows collapse onto the poles but keep a vertex per column, each with its
    // own u. One triangle of each quad there has no area.
    for (int x = 0; x <= segments; ++x) {
      float u = float(x) / float(segments);
      float a = u * glm::two_pi<float>();
      glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), -std::sin(polar) * std::sin(a));
      m.addVertex(n * 0.5f, n, {u, 1 - v});
    }
  }
  const std::uint32_t row = std::uint32_t(segments + 1);
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < segments; ++x) {
      std::uint32_t a = std::uint32_t(y) * row + std::uint32_t(x);
      m.addQuad(a, a + row, a + row + 1, a + 1);
    }
  return m;
}

MeshData wedge() {
  MeshData m;
  const float h = 0.5f;
  addFace(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});   // bottom
  addFace(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});    // back (+Z)
  addFace(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 1});   // slope, facing up and forward
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n(side, 0, 0);
    auto a = m.addVertex({side * h, -h, -h}, n, {0, 0});
    auto b = m.addVertex({side * h, -h, h}, n, {1, 0});
    auto c = m.addVertex({side * h, h, h}, n, {1, 1});
    // The two sides are mirror images, so one of them swaps its corners to face outwards.
    if (side > 0) m.addTriangle(a, c, b);
    else m.addTriangle(a, b, c);
  }
  return m;
}

MeshData roundedBox(glm::vec3 size, float radius, int segments, glm::vec2 taper) {
  segments = std::clamp(segments, 1, 16);
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(1e-4f));
  // The radius must stay above zero: the normals below come from the offset to the inner box,
  // which would vanish on the flat parts.
  const float r = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  const glm::vec3 inner = half - r;

  // Grid coordinates along one axis: the rounded band at each end, flat between.
  auto axisStops = [&](float h) {
    std::vector<float> stops;
    // For h = 1, r = 0.2 and 2 segments the stops are -1, -0.9, -0.8, 0.8, 0.9, 1. If r equals h
    // the middle two coincide and the flat band has no width.
    for (int i = 0; i <= segments; ++i) stops.push_back(-h + r * float(i) / float(segments));
    for (int i = 0; i <= segments; ++i) stops.push_back(h - r + r * float(i) / float(segments));
    return stops;
  };
  const std::vector<float> stops[3] = {axisStops(half.x), axisStops(half.y), axisStops(half.z)};

  // Taper: x and z scale linearly with height; normals follow the inverse transpose.
  const float dy = 2 * half.y;
  auto shaped = [&](glm::vec3 p, glm::vec3 n, glm::vec3& outP, glm::vec3& outN) {
    float t = (p.y + half.y) / dy;
    // A taper of 0.4 gives a factor of 1 at the bottom (t = 0) and 0.6 at the top (t = 1).
    float a = 1 - taper.x * t, b = 1 - taper.y * t;
    float da = -taper.x / dy, db = -taper.y / dy;
    outP = {p.x * a, p.y, p.z * b};
    // The inverse transpose is multiplied through by a * b, which avoids dividing by either;
    // normalize() takes that factor out again.
    outN = glm::normalize(glm::vec3(b * n.x, -p.x * da * b * n.x + a * b * n.y - a * p.z * db * n.z, a * n.z));
  };

  MeshData m;
  // Six faces: (fixed axis, sign, u axis, v axis) with u x v pointing outwards.
  struct Face { int axis; float sign; int u, v; };
  const Face faces[] = {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}};
  for (const Face& f : faces) {
    const auto& us = stops[f.u];
    const auto& vs = stops[f.v];
    std::uint32_t first = std::uint32_t(m.vertices.size());
    for (float vc : vs)
      for (float uc : us) {
        glm::vec3 p(0);
        p[f.axis] = f.sign * half[f.axis];
        p[f.u] = uc;
        p[f.v] = vc;
        // The nearest point of the inner box is the centre of the rounding. With half 1 and r 0.2,
        // p = (1, 0.9, 0) has core (0.8, 0.8, 0), so the normal is about (0.89, 0.45, 0) and the
        // point moves to about (0.98, 0.89, 0).
        glm::vec3 core = glm::clamp(p, -inner, inner);
        glm::vec3 n = glm::normalize(p - core);
        glm::vec3 rounded = core + n * r;
        // Taken before the taper, so the picture narrows together with the shape.
        glm::vec2 uv((rounded[f.u] + half[f.u]) / (2 * half[f.u]), (rounded[f.v] + half[f.v]) / (2 * half[f.v]));
        glm::vec3 outP, outN;
        shaped(rounded, n, outP, outN);
        m.addVertex(outP, outN, uv);
      }
    const std::uint32_t row = std::uint32_t(us.size());
    for (std::uint32_t y = 0; y + 1 < vs.size(); ++y)
      for (std::uint32_t x = 0; x + 1 < row; ++x) {
        std::uint32_t a = first + y * row + x;
        m.addQuad(a, a + 1, a + row + 1, a + row);
      }
  }
  return m;
}

}  // namespace primitives
}  // namespace engine
