#pragma once
// Building blocks of the mesh generator: a triangle list per part, shapes
// sampled from parametric surfaces (lofts, revolved profiles, patches laid on
// a surface), rounded boxes, and the writer of the game's mesh file (the
// format is described where the game reads it, src/platform/render/MeshFile.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace mesh {

constexpr float kPi = 3.14159265358979f;

struct Vertex {
  glm::vec3 p, n;
  glm::vec2 uv;
};

struct Part {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv = {0, 0}) {
    vertices.push_back({p, glm::normalize(n), uv});
    return std::uint32_t(vertices.size() - 1);
  }
  // A triangle facing where its vertex normals point (counter-clockwise front).
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    glm::vec3 face = glm::cross(vertices[b].p - vertices[a].p, vertices[c].p - vertices[a].p);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate: where a loft closes to a line
    glm::vec3 n = vertices[a].n + vertices[b].n + vertices[c].n;
    if (glm::dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  int triangles() const { return int(indices.size() / 3); }
};

// The parts of one mesh file, by name, written in name order.
using Model = std::map<std::string, Part>;

// A surface S(u, v) with u, v in 0..1; `outside` says which way its normals
// face at a point (a point the surface wraps around).
using Surface = std::function<glm::vec3(float u, float v)>;

inline glm::vec3 surfaceNormal(const Surface& s, float u, float v, glm::vec3 inside, bool wrapV) {
  const float h = 1e-3f;
  auto at = [&](float a, float b) {
    if (wrapV) b = b - std::floor(b);
    else b = std::clamp(b, 0.0f, 1.0f);
    return s(std::clamp(a, 0.0f, 1.0f), b);
  };
  glm::vec3 du = at(u + h, v) - at(u - h, v);
  glm::vec3 dv = at(u, v + h) - at(u, v - h);
  glm::vec3 n = glm::cross(du, dv);
  glm::vec3 p = s(u, v);
  if (glm::dot(n, n) < 1e-16f) n = p - inside;  // a pole or a closed-down edge
  if (glm::dot(n, p - inside) < 0) n = -n;
  return n;
}

// Samples the surface over the grid us x vs (each increasing) into quads;
// `inside(u)` is a point within the shape at u, for the normals' side;
// `offset` moves the sheet out along its normals (panels on a body).
inline void grid(Part& part, const Surface& s, const std::vector<float>& us, const std::vector<float>& vs,
                 const std::function<glm::vec3(float)>& inside, bool wrapV = false, float offset = 0) {
  std::vector<std::uint32_t> ids;
  for (float u : us)
    for (float v : vs) {
      glm::vec3 n = glm::normalize(surfaceNormal(s, u, v, inside(u), wrapV));
      ids.push_back(part.add(s(u, v) + n * offset, n, {u, v}));
    }
  const std::size_t w = vs.size();
  for (std::size_t i = 0; i + 1 < us.size(); ++i)
    for (std::size_t j = 0; j + 1 < w; ++j)
      part.quad(ids[i * w + j], ids[(i + 1) * w + j], ids[(i + 1) * w + j + 1], ids[i * w + j + 1]);
}

// A flat fan closing a loop of points (a loft's end) facing `normal`.
inline void cap(Part& part, const std::vector<glm::vec3>& loop, glm::vec3 normal) {
  glm::vec3 centre(0);
  for (auto& p : loop) centre += p;
  centre /= float(loop.size());
  std::uint32_t c = part.add(centre, normal);
  std::vector<std::uint32_t> ids;
  for (auto& p : loop) ids.push_back(part.add(p, normal));
  for (std::size_t i = 0; i < ids.size(); ++i) part.triangle(c, ids[i], ids[(i + 1) % ids.size()]);
}

// n + 1 values from a to b; `ease` bunches them toward both ends.
inline std::vector<float> steps(float a, float b, int n, float ease = 0) {
  std::vector<float> out;
  for (int i = 0; i <= n; ++i) {
    float t = float(i) / float(n);
    t = t - ease * std::sin(2 * kPi * t) / (2 * kPi);
    out.push_back(a + (b - a) * t);
  }
  return out;
}

// A box of `size` about `centre` whose edges are rounded by `radius`, `n`
// quads along each face edge: a subdivided cube pushed out onto the rounding.
inline void roundedBox(Part& part, glm::vec3 centre, glm::vec3 size, float radius, int n = 4) {
  glm::vec3 half = size * 0.5f;
  radius = std::min({radius, half.x, half.y, half.z});
  glm::vec3 core = half - glm::vec3(radius);
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      int a = (axis + 1) % 3, b = (axis + 2) % 3;
      std::vector<std::uint32_t> ids;
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
          glm::vec3 q;
          q[axis] = float(sign) * half[axis];
          q[a] = (2.0f * float(i) / float(n) - 1) * half[a];
          q[b] = (2.0f * float(j) / float(n) - 1) * half[b];
          glm::vec3 inner = glm::clamp(q, -core, core);
          glm::vec3 d = q - inner;
          glm::vec3 normal = glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0);
          normal[axis] += 1e-3f * float(sign);  // a flat face keeps its side
          normal = glm::normalize(normal);
          ids.push_back(part.add(centre + inner + normal * radius, normal));
        }
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          int w = n + 1;
          part.quad(ids[i * w + j], ids[(i + 1) * w + j], ids[(i + 1) * w + j + 1], ids[i * w + j + 1]);
        }
    }
}

// A profile of (radius, x) points revolved about the X axis in `segments`
// steps; it runs from the +x side over its outside to the -x side.
inline void revolve(Part& part, const std::vector<glm::vec2>& profile, int segments, glm::vec3 centre = {0, 0, 0}) {
  Surface s = [&](float u, float v) {
    float a = u * 2 * kPi;
    float f = v * float(profile.size() - 1);
    int i = std::min(int(f), int(profile.size()) - 2);
    glm::vec2 rx = glm::mix(profile[i], profile[i + 1], f - float(i));
    return centre + glm::vec3(rx.y, rx.x * std::cos(a), rx.x * std::sin(a));
  };
  std::vector<float> us = steps(0, 1, segments);
  std::vector<float> vs;
  for (std::size_t i = 0; i < profile.size(); ++i) vs.push_back(float(i) / float(profile.size() - 1));
  // Normals from the profile itself: its turn at each point, not the sampled surface.
  std::vector<std::uint32_t> ids;
  for (float u : us) {
    float a = u * 2 * kPi;
    glm::vec3 radial(0, std::cos(a), std::sin(a));
    for (std::size_t i = 0; i < profile.size(); ++i) {
      glm::vec2 prev = profile[i == 0 ? 0 : i - 1], next = profile[std::min(i + 1, profile.size() - 1)];
      glm::vec2 t = glm::normalize(next - prev);
      glm::vec2 n2(-t.y, t.x);  // (radius, x): outward when the profile runs from +x over the top to -x
      glm::vec3 n = radial * n2.x + glm::vec3(n2.y, 0, 0);
      ids.push_back(part.add(s(u, vs[i]), n, {u, vs[i]}));
    }
  }
  const std::size_t w = profile.size();
  for (std::size_t i = 0; i + 1 < us.size(); ++i)
    for (std::size_t j = 0; j + 1 < w; ++j)
      part.quad(ids[i * w + j], ids[(i + 1) * w + j], ids[(i + 1) * w + j + 1], ids[i * w + j + 1]);
}

// --- the file ------------------------------------------------------------------

inline void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
inline void putF32(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  putU32(out, bits);
}

inline bool writeModel(const std::filesystem::path& file, const Model& model) {
  std::string out = "CARMESH1";
  putU32(out, std::uint32_t(model.size()));
  for (const auto& [name, part] : model) {
    putU32(out, std::uint32_t(name.size()));
    out += name;
    putU32(out, std::uint32_t(part.vertices.size()));
    putU32(out, std::uint32_t(part.indices.size()));
    for (const Vertex& v : part.vertices)
      for (float f : {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, v.uv.x, v.uv.y}) putF32(out, f);
    for (std::uint32_t i : part.indices) putU32(out, i);
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream f(file, std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  return bool(f);
}

}  // namespace mesh
