/*
 * Reads and writes the binary mesh format and keeps a process-wide cache of the files read. A name
 * is first registered by idOf(), which touches no file; the first mesh() or available() call for
 * its id locates, reads and parses the file, then points the name at its part. Later calls return
 * that stored result, whether it was a mesh or a failure. One mutex guards both the names and the
 * files, so every public MeshFiles call may come from a worker thread.
 */
#include "platform/render/MeshFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'A', 'R', 'M', 'E', 'S', 'H', '1'};
constexpr std::uint32_t kMaxParts = 64, kMaxNameLength = 64;
// Position 3, normal 3 and uv 2, so a vertex takes 32 bytes in the file.
constexpr std::size_t kFloatsPerVertex = 8;

// Reads little-endian values off the front of the bytes; false once they run out.
struct Reader {
  std::string_view bytes;
  bool u32(std::uint32_t& out) {
    if (bytes.size() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Built up byte by byte, so the result doesn't depend on the machine's byte order or on
    // alignment. The bytes are read as unsigned because a negative char would spill its sign into
    // the higher bits.
    out = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    bytes.remove_prefix(4);
    return true;
  }
  bool f32(float& out) {
    std::uint32_t bits;
    if (!u32(bits)) return false;
    std::memcpy(&out, &bits, 4);
    return true;
  }
  // Room for `count` items of `size` bytes, checked before anything is reserved.
  bool holds(std::uint64_t count, std::uint64_t size) const { return count <= bytes.size() / size; }
};

// The inverse of Reader::u32, lowest byte first: 0x01020304 is written as 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void putF32(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  putU32(out, bits);
}

}  // namespace

std::optional<std::vector<MeshFilePart>> parseMeshFile(std::string_view bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a mesh file (no CARMESH1 header)";
    return std::nullopt;
  }
  // A view into the caller's bytes, not a copy; each read moves its front forward.
  Reader in{bytes.substr(sizeof kMagic)};
  std::uint32_t partCount = 0;
  if (!in.u32(partCount) || partCount == 0 || partCount > kMaxParts) {
    error = "bad part count";
    return std::nullopt;
  }
  std::vector<MeshFilePart> parts;
  std::set<std::string, std::less<>> names;
  for (std::uint32_t p = 0; p < partCount; ++p) {
    const std::string where = "part " + std::to_string(p + 1) + ": ";
    std::uint32_t nameLength = 0;
    // The length is tested before the name is taken, since substr() would quietly shorten it and
    // remove_prefix() past the end is undefined.
    if (!in.u32(nameLength) || nameLength == 0 || nameLength > kMaxNameLength || !in.holds(nameLength, 1)) {
      error = where + "bad name";
      return std::nullopt;
    }
    MeshFilePart part;
    part.name.assign(in.bytes.substr(0, nameLength));
    in.bytes.remove_prefix(nameLength);
    // resolve() takes the first part with a matching name, so a second one could never be reached.
    if (!names.insert(part.name).second) {
      error = "part '" + part.name + "' appears twice";
      return std::nullopt;
    }
    std::uint32_t vertexCount = 0, indexCount = 0;
    if (!in.u32(vertexCount) || !in.u32(indexCount)) {
      error = where + "cut short";
      return std::nullopt;
    }
    if (indexCount % 3 != 0) {
      error = "part '" + part.name + "': index count " + std::to_string(indexCount) + " is not whole triangles";
      return std::nullopt;
    }
    // Checked before the resizes below, so a damaged count can't ask for a huge allocation. The
    // first test limits the vertex count by the bytes left, and the second adds both arrays in 64
    // bits, where 32-bit counts can't overflow. For 3 vertices and 3 indices it wants 96 + 12 =
    // 108 bytes. Once both pass, the f32() and u32() calls below can't run out, which is why their
    // results are ignored.
    if (!in.holds(vertexCount, kFloatsPerVertex * 4) ||
        !in.holds(std::uint64_t(vertexCount) * kFloatsPerVertex * 4 + std::uint64_t(indexCount) * 4, 1)) {
      error = "part '" + part.name + "': cut short";
      return std::nullopt;
    }
    part.mesh.vertices.resize(vertexCount);
    for (Vertex& v : part.mesh.vertices) {
      float f[kFloatsPerVertex];
      for (float& x : f) in.f32(x);
      for (float x : f)
        if (!std::isfinite(x)) {
          error = "part '" + part.name + "': a vertex is not a finite number";
          return std::nullopt;
        }
      v.position = {f[0], f[1], f[2]};
      v.normal = {f[3], f[4], f[5]};
      v.uv = {f[6], f[7]};
    }
    part.mesh.indices.resize(indexCount);
    for (std::uint32_t& i : part.mesh.indices) {
      in.u32(i);
      // Keeps each index inside its own part's vertices; a part with no vertices can therefore
      // have no indices either.
      if (i >= vertexCount) {
        error = "part '" + part.name + "': index " + std::to_string(i) + " past its " + std::to_string(vertexCount) +
                " vertices";
        return std::nullopt;
      }
    }
    parts.push_back(std::move(part));
  }
  if (!in.bytes.empty()) {
    error = std::to_string(in.bytes.size()) + " bytes after the last part";
    return std::nullopt;
  }
  return parts;
}

// Checks nothing itself, so the caller keeps to the reader's limits: an empty list, for instance,
// writes a part count of 0, which parseMeshFile() refuses.
std::string writeMeshFile(const std::vector<MeshFilePart>& parts) {
  std::string out(kMagic, sizeof kMagic);
  putU32(out, std::uint32_t(parts.size()));
  for (const MeshFilePart& p : parts) {
    putU32(out, std::uint32_t(p.name.size()));
    out += p.name;
    putU32(out, std::uint32_t(p.mesh.vertices.size()));
    putU32(out, std::uint32_t(p.mesh.indices.size()));
    for (const Vertex& v : p.mesh.vertices)
      for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y})
        putF32(out, f);
    for (std::uint32_t i : p.mesh.indices) putU32(out, i);
  }
  return out;
}

bool splitMeshFileName(std::string_view name, std::string& path, std::string& part) {
  // Splits at the last '#', so the path may contain one: "a#b#c" gives "a#b" and "c". Nothing is
  // written to the outputs when either side would be empty.
  std::size_t hash = name.rfind('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == name.size()) return false;
  path.assign(name.substr(0, hash));
  part.assign(name.substr(hash + 1));
  return true;
}

// --- the process-wide cache ----------------------------------------------------

namespace {

struct File {
  bool read = false;
  std::string error;  // empty when the parts below were read
  std::vector<MeshFilePart> parts;
};

// One registered name. Its position in Cache::names is its id, so entries are never removed or
// reordered.
struct Named {
  std::string name, path, part;
  bool resolved = false;
  const MeshData* mesh = nullptr;
};

// Both lists hold their items by pointer, so a File stays in place while the vector grows;
// Named::mesh points into its parts. file() and resolve() don't lock, so the caller must already
// hold the mutex.
struct Cache {
  std::mutex mutex;  // scene files may be prepared on a worker thread
  std::vector<std::unique_ptr<Named>> names;
  std::vector<std::pair<std::string, std::unique_ptr<File>>> files;

  File& file(const std::string& path) {
    for (auto& [p, f] : files)
      if (p == path) return *f;
    auto& f = *files.emplace_back(path, std::make_unique<File>()).second;
    return f;
  }

  void resolve(Named& n) {
    if (n.resolved) return;
    // Set before the work, so a failure counts as an answer too: the file isn't tried again and
    // the error isn't logged again until clear().
    n.resolved = true;
    File& f = file(n.path);
    if (!f.read) {
      f.read = true;
      auto located = Resources::locate(n.path, {".mesh"});
      std::optional<std::string> bytes;
      // Each step runs only if the one before succeeded, and an empty f.error at the end means the
      // parts are good. parseMeshFile() puts its reason into f.error, which the last branch then
      // wraps in the full message.
      if (!located) f.error = "is missing";
      else if (!(bytes = Resources::readFile(*located))) f.error = "cannot be opened: " + *located;
      else if (auto parts = parseMeshFile(*bytes, f.error)) f.parts = std::move(*parts);
      else f.error = "cannot be read (" + f.error + "): " + *located;
      // Once for the file, however many of its parts are asked for.
      if (!f.error.empty()) Log::error("Mesh file '" + n.path + "' " + f.error + "; boxes stand in for its parts");
    }
    if (!f.error.empty()) return;
    for (const MeshFilePart& p : f.parts)
      if (p.name == n.part) {
        n.mesh = &p.mesh;
        return;
      }
    Log::error("Mesh file '" + n.path + "' has no part '" + n.part + "'; a box stands in for '" + n.name + "'");
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

int MeshFiles::idOf(std::string_view name) {
  std::string path, part;
  if (!splitMeshFileName(name, path, part)) return -1;
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  // Asking for a known name again gives the same id, so ids can be compared in place of names.
  for (std::size_t i = 0; i < c.names.size(); ++i)
    if (c.names[i]->name == name) return int(i);
  c.names.push_back(std::make_unique<Named>(Named{std::string(name), path, part}));
  return int(c.names.size() - 1);
}

const MeshData* MeshFiles::mesh(int id) {
  Cache& c = cache();
  // Held during the file read as well, so two threads asking for the same file can't both load it.
  // The pointer returned belongs to the cache and is good until clear().
  std::lock_guard lock(c.mutex);
  if (id < 0 || std::size_t(id) >= c.names.size()) return nullptr;
  Named& n = *c.names[std::size_t(id)];
  c.resolve(n);
  return n.mesh;
}

bool MeshFiles::available(int id) { return mesh(id) != nullptr; }

void MeshFiles::clear() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  // Resets each entry in place, so ids handed out earlier still fit their names and the next
  // mesh() call reads the file again. It also drops the mesh pointers into the files freed on the
  // next line.
  for (auto& n : c.names) *n = Named{n->name, n->path, n->part};
  c.files.clear();
}

}  // namespace engine
