#pragma once
// Draws one generated primitive with a simple lit material.
//
//   {"type": "MeshRenderer", "mesh": "rounded_box", "size": [1.8, 0.6, 4.2], "radius": 0.18,
//    "material": {"color": "#c8202a", "smoothness": 0.8, "metallic": 0.3}}
//
// Meshes: "box", "plane" (facing up), "cylinder" (axis Y), "sphere", "wedge"
// (ramp falling towards -Z) fill `size`; "rounded_box" also takes `radius`,
// `segments` (per rounded edge) and `taper` (top narrower in x and z).
// "<path>#<part>" draws a part of a generated mesh file (MeshFile.h) as it
// was made, unscaled; while that file is missing or broken a box of `size`
// stands in.
#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Sprite.h"

namespace engine {

struct SurfaceMaterial {
  Color color = Color::white();  // alpha below 1 draws see-through
  SpritePtr texture;             // multiplies the colour; a missing picture leaves the plain colour
  glm::vec2 uvTiling{1.0f, 1.0f};
  float smoothness = 0.3f;  // 0 matte .. 1 mirror-like highlights and sky reflection
  float metallic = 0.0f;
  Color emission = Color::black();  // glows regardless of light (lamps, markers)
  float emissionStrength = 1.0f;

  static void describeFields(engine::Fields<SurfaceMaterial>& f);
};

class MeshRenderer : public Component {
 public:
  int rendererSlot = -1;  // the renderer's bookkeeping (see SlotList)
  std::string mesh = "box";
  glm::vec3 size{1.0f};
  float radius = 0.1f;
  int segments = 0;  // 0 = a sensible default for the shape
  glm::vec2 taper{0.0f};
  SurfaceMaterial material;
  bool castShadows = true;
  bool receiveShadows = true;

  static void describeFields(engine::Fields<MeshRenderer>& f);

  // Which shared mesh this draws and how the unit mesh is scaled to `size`.
  // An unknown mesh name logs one warning and draws a box.
  MeshKey meshKey() const;
  glm::vec3 meshScale() const;
  // Object to world, with the mesh scale folded in; cached until the transform moves.
  const glm::mat4& drawMatrix();
  // Called by the renderer once a frame: how many frames in a row the drawn
  // matrix has stayed the same (a great many the first time it is seen).
  // Still casters go into the cached shadow map.
  int countStillFrames();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  glm::mat4 drawMatrix_{1.0f};
  glm::mat4 lastSeenMatrix_{0.0f};
  int framesStill_ = 0;
  bool seen_ = false;
  std::uint64_t matrixStamp_ = ~std::uint64_t(0);
  glm::vec3 cachedSize_{-1.0f};
  std::string cachedMesh_;
  mutable bool warnedUnknownMesh_ = false;
  int fileMesh() const;  // MeshFiles id of `mesh`, -1 if it names no file
  mutable std::string fileMeshName_;
  mutable int fileMeshId_ = -1;
};

}  // namespace engine
