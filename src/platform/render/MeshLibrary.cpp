/*
 * Turns a MeshKey into a mesh on the GPU, generating and uploading it the first time and sharing
 * it afterwards. MeshLibrary::get() searches the list of uploaded entries for an equal key; on a
 * miss it runs generateMesh() and upload() and keeps the result. The list lasts until the GL
 * context is lost, when its GL objects are deleted and it is emptied. coarserMesh() only derives
 * another key, which goes through the same path to become a mesh of its own.
 */
#include "platform/render/MeshLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/MeshFile.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderDevice.h"

namespace engine {
namespace {

constexpr std::pair<PrimitiveKind, const char*> kNames[] = {
    {PrimitiveKind::Box, "box"},       {PrimitiveKind::Cylinder, "cylinder"},
    {PrimitiveKind::Wedge, "wedge"},   {PrimitiveKind::Plane, "plane"},
    {PrimitiveKind::Sphere, "sphere"}, {PrimitiveKind::RoundedBox, "rounded_box"},
};

constexpr int kFirstInstanceAttribute = 3;
constexpr int kInstanceAttributes = 7;

struct Entry {
  MeshKey key;
  GpuMesh mesh;
};

std::vector<std::unique_ptr<Entry>>& entries() {
  // Entries are held by pointer so the GpuMesh addresses get() returns stay valid while the list
  // grows.
  static std::vector<std::unique_ptr<Entry>> list;
  return list;
}

GpuMesh upload(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vertexArray);
  glBindVertexArray(m.vertexArray);
  glGenBuffers(1, &m.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  for (int i = 0; i < kInstanceAttributes; ++i) {
    glEnableVertexAttribArray(GLuint(kFirstInstanceAttribute + i));
    glVertexAttribDivisor(GLuint(kFirstInstanceAttribute + i), 1);
  }
  glGenBuffers(1, &m.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers the index buffer binding, so it is released with that buffer still
  // bound. Unbinding the buffer first would leave the array without indices.
  glBindVertexArray(0);
  m.indexCount = int(data.indices.size());
  m.boundsMin = data.boundsMin();
  m.boundsMax = data.boundsMax();
  return m;
}

}  // namespace

bool primitiveFromName(std::string_view name, PrimitiveKind& out) {
  // On an unknown name `out` keeps its value, which MeshRenderer::meshScale() relies on for its
  // Box default. PrimitiveKind::File has no entry here, so no plain name can select it.
  for (auto& [kind, n] : kNames)
    if (name == n) {
      out = kind;
      return true;
    }
  return false;
}

MeshData generateMesh(const MeshKey& key) {
  switch (key.kind) {
    case PrimitiveKind::Box: return primitives::box();
    case PrimitiveKind::Plane: return primitives::plane(key.segments);
    case PrimitiveKind::Wedge: return primitives::wedge();
    case PrimitiveKind::Cylinder: return primitives::cylinder(key.segments);
    case PrimitiveKind::Sphere: return primitives::sphere(key.segments);
    case PrimitiveKind::RoundedBox: return primitives::roundedBox(key.size, key.radius, key.segments, key.taper);
    case PrimitiveKind::File:
      if (const MeshData* m = MeshFiles::mesh(key.file)) return *m;
      // A file part that isn't available falls through to the box at the end.
      break;
  }
  return primitives::box();
}

CoarserMesh coarserMesh(const MeshKey& key, int level) {
  CoarserMesh out{key};
  if (level <= 0) return out;
  switch (key.kind) {
    // The outer min() never adds triangles. With 20 segments, level 1 gives max(10, 10) = 10 and
    // level 2 gives 6; a shape made with 8 stays at 8 on level 1.
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Sphere:
      // Round enough to read as round, even as a few pixels.
      out.key.segments = std::min(key.segments, level == 1 ? std::max(10, key.segments / 2) : 6);
      break;
    case PrimitiveKind::RoundedBox:
      // The plain box can't show a taper, so a tapered shape keeps its own generator, size and
      // scale at every level.
      if (level >= 2 && key.taper == glm::vec2(0.0f)) {
        out.key = MeshKey{};  // a plain box of the same size
        out.scale = key.size;
      } else {
        out.key.segments = 1;  // one bevel per edge keeps a tapered cabin's shape
      }
      break;
    case PrimitiveKind::Plane:
      // Ground planes are subdivided for per-vertex fog; they are never small.
    case PrimitiveKind::Box:
    case PrimitiveKind::Wedge:
    case PrimitiveKind::File: break;
  }
  return out;
}

GpuMesh* MeshLibrary::get(const MeshKey& key) {
  // Comes first because everything below may call GL; a null result isn't stored, so a later call
  // can still succeed.
  if (!RenderDevice::ready()) return nullptr;
  auto& list = entries();
  for (auto& e : list)
    if (e->key == key) return &e->mesh;
  if (list.empty()) {
    RenderDevice::onContextLost([] {
      for (auto& e : entries()) {
        glDeleteVertexArrays(1, &e->mesh.vertexArray);
        glDeleteBuffers(1, &e->mesh.vertexBuffer);
        glDeleteBuffers(1, &e->mesh.indexBuffer);
      }
      // With the list empty, the next get() uploads afresh instead of handing out names from the
      // lost context.
      entries().clear();
    });
  }
  list.push_back(std::make_unique<Entry>(Entry{key, upload(generateMesh(key))}));
  // Decided by kind alone, so a mesh from a file counts as closed too.
  list.back()->mesh.closed = key.kind != PrimitiveKind::Plane;
  return &list.back()->mesh;
}

int MeshLibrary::uploadedCount() { return int(entries().size()); }

}  // namespace engine
