#pragma once
// Triangle meshes on the CPU side: what the primitive generators make and the
// GPU mesh cache uploads. Counter-clockwise front faces.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    vertices.push_back({p, n, uv});
    return std::uint32_t(vertices.size() - 1);
  }
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
  }
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

}  // namespace engine
