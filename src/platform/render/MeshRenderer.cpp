/*
 * Works out which shared mesh a component draws and with what matrix, and signs the component up
 * with the current Renderer while it is enabled. meshKey() and meshScale() have to agree: a mesh
 * made at its final size gets scale 1, and a unit mesh gets `size`. drawMatrix() folds that scale
 * into the transform and caches the product, and countStillFrames() compares the product from one
 * call to the next.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFile.h"
#include "platform/render/Renderer.h"
#include "platform/data/Fields.h"

namespace engine {

int MeshRenderer::fileMesh() const {
  // Looks the id up again only when the name has changed, sparing the lock and search in idOf() on
  // each call. The starting values, an empty name and -1, already agree.
  if (mesh != fileMeshName_) {
    fileMeshName_ = mesh;
    fileMeshId_ = MeshFiles::idOf(mesh);
  }
  return fileMeshId_;
}

MeshKey MeshRenderer::meshKey() const {
  MeshKey key;
  if (!primitiveFromName(mesh, key.kind)) {
    if (int id = fileMesh(); id >= 0) {
      // A missing or broken file is logged once by MeshFiles; the box fills `size`.
      if (MeshFiles::available(id)) {
        key.kind = PrimitiveKind::File;
        key.file = id;
      }
      // With the file unavailable this is still the default Box key, and meshScale() returns
      // `size` to match.
      return key;
    }
    if (!warnedUnknownMesh_) {
      warnedUnknownMesh_ = true;
      Log::warning("MeshRenderer on '" + gameObject().name() + "': unknown mesh '" + mesh + "'; a box stands in");
    }
    key.kind = PrimitiveKind::Box;
  }
  // Defaults are filled in here so that equal shapes get equal keys: a cylinder with segments 0
  // and one with 20 share one upload. Size goes into the key for rounded boxes alone; putting it
  // in for the unit shapes would upload a copy per size.
  switch (key.kind) {
    case PrimitiveKind::Cylinder: key.segments = segments > 0 ? segments : 20; break;
    case PrimitiveKind::Sphere: key.segments = segments > 0 ? segments : 20; break;
    // A plane left at 0 segments gets 1, and 100 becomes 64.
    case PrimitiveKind::Plane: key.segments = std::clamp(segments, 1, 64); break;
    case PrimitiveKind::RoundedBox:
      key.segments = segments > 0 ? segments : 2;
      key.size = size;
      key.radius = radius;
      key.taper = taper;
      break;
    default: break;
  }
  return key;
}

glm::vec3 MeshRenderer::meshScale() const {
  PrimitiveKind kind = PrimitiveKind::Box;
  if (!primitiveFromName(mesh, kind) && fileMesh() >= 0 && MeshFiles::available(fileMesh())) return glm::vec3(1.0f);
  // A rounded box already has `size` built into its vertices, so scaling it again would apply the
  // size twice.
  return kind == PrimitiveKind::RoundedBox ? glm::vec3(1.0f) : size;
}

const glm::mat4& MeshRenderer::drawMatrix() {
  std::uint64_t stamp = transform().hierarchyStamp();
  // Size and mesh are public fields that can change without moving the transform, so they are
  // compared next to its stamp. The mesh name matters because it decides the scale.
  if (stamp != matrixStamp_ || size != cachedSize_ || mesh != cachedMesh_) {
    matrixStamp_ = stamp;
    cachedSize_ = size;
    cachedMesh_ = mesh;
    drawMatrix_ = glm::scale(transform().localToWorldMatrix(), meshScale());
  }
  return drawMatrix_;
}

int MeshRenderer::countStillFrames() {
  // By value, not by the transform's stamp: a resting body whose transform
  // is set to the same place every step stays still.
  const glm::mat4& m = drawMatrix();
  if (!seen_) {
    // First seen, it counts as long still: a level's fixed things cast into
    // the kept shadow map from its first frame; what then moves leaves it.
    seen_ = true;
    lastSeenMatrix_ = m;
    // About a million frames, far beyond what counting up from 0 reaches in a short time.
    framesStill_ = 1 << 20;
  } else if (m != lastSeenMatrix_) {
    lastSeenMatrix_ = m;
    // Any difference in the matrix restarts the count, including a change of size or mesh.
    framesStill_ = 0;
  } else if (framesStill_ < 1 << 30) {
    // Counting stops at 1 << 30, so the int can't overflow however long the object rests.
    ++framesStill_;
  }
  return framesStill_;
}

void MeshRenderer::OnEnable() {
  // Without a current renderer nothing is registered, so the component can also be enabled
  // headless.
  if (auto* r = Renderer::current()) r->add(*this);
}
void MeshRenderer::OnDisable() {
  if (auto* r = Renderer::current()) r->remove(*this);
}
void MeshRenderer::OnDestroy() { OnDisable(); }

// --- authored fields ---------------------------------------------------------

void SurfaceMaterial::describeFields(engine::Fields<SurfaceMaterial>& f) {
  f.add("color", &SurfaceMaterial::color)
      .add("texture", &SurfaceMaterial::texture)
      .add("uvTiling", &SurfaceMaterial::uvTiling)
      .add("smoothness", &SurfaceMaterial::smoothness)
      .add("metallic", &SurfaceMaterial::metallic)
      .add("emission", &SurfaceMaterial::emission)
      .add("emissionStrength", &SurfaceMaterial::emissionStrength);
}

void MeshRenderer::describeFields(engine::Fields<MeshRenderer>& f) {
  // Lists the authored values only; the renderer slot and the cached matrices and ids are worked
  // out at run time.
  f.add("mesh", &MeshRenderer::mesh)
      .add("size", &MeshRenderer::size)
      .add("radius", &MeshRenderer::radius)
      .add("segments", &MeshRenderer::segments)
      .add("taper", &MeshRenderer::taper)
      .add("material", &MeshRenderer::material)
      .add("castShadows", &MeshRenderer::castShadows)
      .add("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
