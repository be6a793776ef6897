#pragma once
// Meshes generated in code, so the world needs no model files. Unit shapes
// (box, plane, cylinder, sphere, wedge) are centred on the origin and fit a
// 1 m cube; a renderer scales them to its size. Rounded boxes are made at
// their real size, since scaling would squash the rounded edges.
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace engine::primitives {

MeshData box();
// Facing +Y at y = 0.
// A grid of segments x segments quads: big ground planes need vertices for per-vertex fog.
MeshData plane(int segments = 1);
// One cell of plane(segments), so that a big ground plane can be drawn cell
// by cell: each culled on its own, and shadowed only where a shadow can fall.
// plane(1) under `transform` covers the cell, and its picture coordinates
// times `uvScale` plus `uvOffset` are the whole plane's there.
struct PlaneCell {
  glm::mat4 transform{1.0f};
  float uvScale = 1;
  glm::vec2 uvOffset{0};
};
PlaneCell planeCell(int segments, int column, int row);
// Axis along Y, with caps.
MeshData cylinder(int segments);
MeshData sphere(int segments);
// A ramp: flat bottom, full-height back face at +Z, sloping down to the front edge at -Z.
MeshData wedge();
// A box of `size` with edges rounded by `radius` (clamped to fit), `segments`
// steps per rounded edge. `taper` narrows the top: x and z shrink by that
// fraction from bottom to top (a car cabin).
MeshData roundedBox(glm::vec3 size, float radius, int segments, glm::vec2 taper = {0, 0});

}  // namespace engine::primitives
