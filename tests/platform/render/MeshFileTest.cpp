// Generated mesh files: what the writer makes the reader takes back whole; a
// broken file is refused with its reason, never read past its end; a missing
// file, part or broken file gives one error and a box of the renderer's size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace engine;

// Builds a part holding one triangle that starts at x, so parts made with different x values can
// be told apart by position after a round trip. The corners are (x, 0), (x + 1, 0) and (x, 1) in
// the z = 0 plane.
MeshFilePart triangle(std::string name, float x) {
  MeshFilePart p{std::move(name), {}};
  p.mesh.addVertex({x, 0, 0}, {0, 0, 1}, {0, 0});
  p.mesh.addVertex({x + 1, 0, 0}, {0, 0, 1}, {1, 0});
  p.mesh.addVertex({x, 1, 0}, {0, 0, 1}, {0.25f, 1});
  p.mesh.addTriangle(0, 1, 2);
  return p;
}

// Both names have five letters, so "glass" can be written over "paint" without moving any later
// byte. With the layout below the whole file is 12 + 2 * 125 = 262 bytes.
std::string twoParts() { return writeMeshFile({triangle("paint", 0), triangle("glass", 5)}); }

// Byte offsets in twoParts(): header 8 + count 4; part "paint": name length 4 + 5
// bytes, counts 8, three vertices of 32 bytes, three indices of 4.
constexpr std::size_t kFirstPart = 12, kFirstVertexCount = kFirstPart + 4 + 5,
                      kFirstIndexCount = kFirstVertexCount + 4, kFirstVertices = kFirstIndexCount + 4,
                      kFirstIndices = kFirstVertices + 3 * 32;

// Overwrites four bytes in place, lowest byte first, so the length and the other offsets stay as
// they were. The caller must keep at + 3 inside the string.
void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

TEST(MeshFile, ReadsBackWhatWasWritten) {
  std::string error;
  auto parts = parseMeshFile(twoParts(), error);
  // An assertion rather than an expectation, because the lines after it dereference the result.
  ASSERT_TRUE(parts) << error;
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].name, "paint");
  EXPECT_EQ((*parts)[1].name, "glass");
  const MeshData& glass = (*parts)[1].mesh;
  ASSERT_EQ(glass.vertices.size(), 3u);
  // The glass triangle starts at x = 5, so its second corner is at 6. Exact comparison works
  // because these values, and 0.25, have exact float forms.
  EXPECT_EQ(glass.vertices[1].position, glm::vec3(6, 0, 0));
  EXPECT_EQ(glass.vertices[2].normal, glm::vec3(0, 0, 1));
  EXPECT_EQ(glass.vertices[2].uv, glm::vec2(0.25f, 1));
  EXPECT_EQ(glass.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(MeshFile, RefusesEveryCutShortFile) {
  const std::string whole = twoParts();
  // The loop stops one short of the full size, since the uncut file is valid. It starts at 0, so
  // empty input must be refused too.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    // Declared inside the loop, so a message left by an earlier cut cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(parseMeshFile(std::string_view(whole).substr(0, n), error)) << "cut at " << n;
    EXPECT_FALSE(error.empty());
  }
}

TEST(MeshFile, RefusesBrokenFilesWithTheirReason) {
  struct Case {
    const char* what;
    // A std::function, because the case with the NaN captures a local variable and so cannot
    // become a plain function pointer.
    std::function<void(std::string&)> spoil;
    const char* reason;
  };
  const float nan = std::nanf("");
  std::uint32_t nanBits;
  // putU32 takes an integer, so the NaN's bit pattern is copied across; converting the float by
  // value would not keep it.
  std::memcpy(&nanBits, &nan, 4);
  // Each case changes one thing. For example, kFirstIndices + 8 is byte 133, the triangle's third
  // index: raising it from 2 to 3 steps just past vertices 0 to 2. Setting the index count at byte
  // 25 from 3 to 2 leaves a partial triangle.
  const Case cases[] = {
      {"another format", [](std::string& b) { b[0] = 'X'; }, "not a mesh file"},
      {"no parts", [](std::string& b) { putU32(b, 8, 0); }, "bad part count"},
      {"an index past the vertices", [](std::string& b) { putU32(b, kFirstIndices + 8, 3); }, "index 3 past its 3"},
      {"half a triangle", [](std::string& b) { putU32(b, kFirstIndexCount, 2); }, "not whole triangles"},
      {"more vertices than bytes", [](std::string& b) { putU32(b, kFirstVertexCount, 0x7fffffff); }, "cut short"},
      {"a vertex that is no number", [=](std::string& b) { putU32(b, kFirstVertices + 4, nanBits); },
       "not a finite number"},
      {"the same part twice", [](std::string& b) { b.replace(kFirstPart + 4, 5, "glass"); }, "appears twice"},
      {"bytes after the end", [](std::string& b) { b += "junk"; }, "4 bytes after the last part"},
  };
  for (const Case& c : cases) {
    std::string bytes = twoParts();
    c.spoil(bytes);
    std::string error;
    EXPECT_FALSE(parseMeshFile(bytes, error)) << c.what;
    // Matching part of the message ensures the file was refused for the fault put in, not for some
    // other one met earlier.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MeshFile, SplitsNamesIntoFileAndPart) {
  std::string path, part;
  EXPECT_TRUE(splitMeshFileName("Meshes/Cars/Car_Van#paint", path, part));
  EXPECT_EQ(path, "Meshes/Cars/Car_Van");
  EXPECT_EQ(part, "paint");
  // These have no '#', nothing before it, nothing after it, and nothing at all: both halves must
  // be present for a split.
  for (const char* name : {"rounded_box", "#paint", "Meshes/Cars/Car_Van#", ""})
    EXPECT_FALSE(splitMeshFileName(name, path, part)) << name;
}

// Gives each test its own asset root on disk. The roots and the MeshFiles state are shared by the
// whole process, so both are reset around each test.
class MeshFilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's directories.
    dir_ = std::filesystem::temp_directory_path() /
           ("carpark_meshfile_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "Resources" / "Meshes");
    // Must come before setAssetRoots, or TearDown would restore the temporary root.
    saved_ = Resources::assetRoots();
    Resources::setAssetRoots({dir_.string()});
    MeshFiles::clear();
  }
  void TearDown() override {
    Resources::setAssetRoots(saved_);
    MeshFiles::clear();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is closed at the end of this statement, before a test
    // looks it up. Binary mode keeps newline translation from altering the bytes.
    std::ofstream(dir_ / "Resources" / "Meshes" / (name + ".mesh"), std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
  std::vector<std::string> saved_;  // given back however the test ends
};

TEST_F(MeshFilesOnDisk, FindsPartsByName) {
  write("Car", twoParts());
  int glass = MeshFiles::idOf("Meshes/Car#glass");
  ASSERT_GE(glass, 0);
  EXPECT_EQ(MeshFiles::idOf("Meshes/Car#glass"), glass) << "one id per name";
  const MeshData* mesh = MeshFiles::mesh(glass);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices[0].position.x, 5.0f);
  // A name without '#' is no mesh file part and gets -1, which is why real ids are checked to be
  // at least 0.
  EXPECT_EQ(MeshFiles::idOf("box"), -1);
}

TEST_F(MeshFilesOnDisk, ReportsEachFaultOnceAndNamesIt) {
  std::string broken = twoParts();
  // Only the first index of "paint" is spoiled, yet "glass" is expected to be unavailable as well:
  // one bad part makes the whole file unreadable.
  putU32(broken, kFirstIndices, 9);
  write("Broken", broken);
  write("Car", twoParts());
  struct Case {
    std::vector<const char*> names;  // asked for in turn, each twice
    const char* error;               // the one line they give
  };
  const Case cases[] = {
      {{"Meshes/Gone#paint", "Meshes/Gone#glass"}, "Mesh file 'Meshes/Gone' is missing; boxes stand in for its parts"},
      {{"Meshes/Broken#paint", "Meshes/Broken#glass"},
       "Mesh file 'Meshes/Broken' cannot be read (part 'paint': index 9 past its 3 vertices)"},
      {{"Meshes/Car#chrome"}, "Mesh file 'Meshes/Car' has no part 'chrome'; a box stands in for 'Meshes/Car#chrome'"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count below covers this case's names alone.
    LogCapture log;
    for (const char* name : c.names) {
      int id = MeshFiles::idOf(name);
      EXPECT_FALSE(MeshFiles::available(id)) << name;
      EXPECT_EQ(MeshFiles::mesh(id), nullptr) << name;
    }
    ASSERT_EQ(log.lines().size(), 1u) << c.error << ": asked again and again, told once";
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    // rfind with position 0 can match only at the start, so this tests for a prefix and lets the
    // logged text run on.
    EXPECT_EQ(log.lines()[0].text.rfind(c.error, 0), 0u) << log.lines()[0].text;
  }
  EXPECT_TRUE(MeshFiles::available(MeshFiles::idOf("Meshes/Car#glass"))) << "a sound part of the same file";
}

TEST_F(MeshFilesOnDisk, RendererDrawsThePartUnscaledOrABoxOfItsSize) {
  write("Car", twoParts());
  World world;
  auto& found = GameObject::Create("Paint").AddComponent<MeshRenderer>();
  found.mesh = "Meshes/Car#paint";
  // Differs from 1 on each axis, so a file part wrongly scaled by the size would show up in the
  // meshScale check.
  found.size = {2, 3, 4};
  auto& missing = GameObject::Create("Lost").AddComponent<MeshRenderer>();
  missing.mesh = "Meshes/Car#roof";
  missing.size = {2, 3, 4};
  // Starts before the first meshKey call, so the error for the missing part is caught. The key and
  // the scale are both asked for below, and still only one line may appear.
  LogCapture log;

  EXPECT_EQ(found.meshKey().kind, PrimitiveKind::File);
  EXPECT_EQ(found.meshKey().file, MeshFiles::idOf("Meshes/Car#paint"));
  EXPECT_EQ(found.meshScale(), glm::vec3(1));
  EXPECT_EQ(generateMesh(found.meshKey()).vertices.size(), 3u);

  EXPECT_EQ(missing.meshKey().kind, PrimitiveKind::Box);
  EXPECT_EQ(missing.meshScale(), glm::vec3(2, 3, 4)) << "the stand-in fills the renderer's size";
  EXPECT_EQ(log.count("Mesh file 'Meshes/Car' has no part 'roof'; a box stands in for 'Meshes/Car#roof'"), 1);
}

}  // namespace
