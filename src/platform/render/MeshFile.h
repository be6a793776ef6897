#pragma once
// Meshes made by the build's mesh generator (tools/gen_car_meshes.cpp), read
// from Resources/<path>.mesh under the asset folders. A MeshRenderer names one
// part of such a file as "<path>#<part>", e.g. "Meshes/Cars/Car_Sedan#paint";
// each part is drawn with the renderer's own material, so a file holds one
// part per material (paint, glass, lights...) and a car is a few draws.
//
// The file, little-endian throughout:
//   8 bytes   "CARMESH1"
//   u32       part count (1..64)
//   per part:
//     u32     name length (1..64), then the name's bytes
//     u32     vertex count, u32 index count (a multiple of 3)
//     vertex count x 8 float32: position xyz, normal xyz, uv
//     index count x u32, each below the vertex count
//   nothing after the last part.
// Positions are in metres in the object's space: the mesh is drawn unscaled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

namespace engine {

struct MeshFilePart {
  std::string name;
  MeshData mesh;
};

// The parts of a mesh file's bytes; nullopt with the reason in `error`.
std::optional<std::vector<MeshFilePart>> parseMeshFile(std::string_view bytes, std::string& error);
// The bytes of a mesh file holding `parts` (what the reader takes back).
std::string writeMeshFile(const std::vector<MeshFilePart>& parts);

// Splits "<path>#<part>"; false for names that are not of that form.
bool splitMeshFileName(std::string_view name, std::string& path, std::string& part);

// Named file meshes, read once per file and kept for the process. An id
// stays valid for the process; a name whose file is missing or broken gets
// an id too, with `available` false: the error is logged once per file, and
// once per name for a part the file lacks.
class MeshFiles {
 public:
  static int idOf(std::string_view name);  // -1 if the name is not "<path>#<part>"
  static bool available(int id);
  static const MeshData* mesh(int id);  // nullptr when not available
  // Forgets every file read (tests that write their own files).
  static void clear();
};

}  // namespace engine
