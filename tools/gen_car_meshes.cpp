// Generates the player cars' meshes into <out>/Resources/Meshes/Cars/<name>.mesh:
// per car one file with a part per material (paint, glass, trim, chrome,
// headlight, taillight, stripe) for the body and the tyre and rim of its
// wheels. The prefabs in assets/prefabs/Visual/Car_*.json draw them; their
// wheel positions and sizes match the cars' CarController values in the
// Gameplay scene. Deterministic: same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "mesh/CarBody.h"

namespace {

using mesh::CarShape;

// name, length, width, wheelbase, track, wheel radius, tyre width, wheels back, clearance,
// nose, belt, tail, plan corner, shoulder, windscreen foot, roof front, roof back, rear foot,
// roof height, tumblehome, side windows, headlight, taillight, rim share, spokes, extras
CarShape sedan() {
  return {"Car_Sedan", 4.4f, 1.78f, 2.65f, 1.54f, 0.33f, 0.21f, 0.05f, 0.22f,
          0.76f, 0.96f, 0.98f, 0.32f, 0.16f, -0.8f, -0.08f, 0.9f, 1.45f,
          1.44f, 0.14f, 2, {0.38f, 0.12f}, {0.36f, 0.13f}, 0.66f, 6};
}
CarShape sports() {
  CarShape s{"Car_Sports", 4.35f, 1.86f, 2.55f, 1.6f, 0.33f, 0.25f, 0.1f, 0.14f,
          0.62f, 0.84f, 0.88f, 0.4f, 0.2f, -0.5f, 0.15f, 0.6f, 1.6f,
          1.22f, 0.18f, 1, {0.36f, 0.08f}, {0.42f, 0.08f}, 0.72f, 10};
  s.spoiler = true;
  return s;
}
CarShape muscle() {
  CarShape s{"Car_Muscle", 4.6f, 1.88f, 2.75f, 1.6f, 0.35f, 0.26f, 0.1f, 0.2f,
             0.86f, 0.98f, 0.96f, 0.18f, 0.1f, -0.35f, 0.25f, 0.95f, 1.45f,
             1.36f, 0.14f, 1, {0.24f, 0.16f}, {0.44f, 0.12f}, 0.66f, 5};
  s.chromeBumpers = s.stripes = s.hoodScoop = true;
  return s;
}
CarShape hatchback() {
  return {"Car_Hatchback", 3.9f, 1.74f, 2.45f, 1.5f, 0.31f, 0.2f, 0.05f, 0.22f,
          0.8f, 0.98f, 0.96f, 0.3f, 0.16f, -0.85f, -0.15f, 1.45f, 1.72f,
          1.5f, 0.13f, 2, {0.32f, 0.13f}, {0.18f, 0.26f}, 0.64f, 5};
}
CarShape pickup() {
  CarShape s{"Car_Pickup", 4.6f, 1.9f, 2.9f, 1.64f, 0.39f, 0.27f, 0.15f, 0.32f,
             1.05f, 1.12f, 1.1f, 0.2f, 0.1f, -0.85f, -0.45f, 0.45f, 0.6f,
             1.86f, 0.08f, 2, {0.3f, 0.18f}, {0.14f, 0.3f}, 0.6f, 6};
  s.chromeBumpers = s.bed = true;
  return s;
}
CarShape van() {
  return {"Car_Van", 4.6f, 1.9f, 2.85f, 1.62f, 0.34f, 0.22f, 0.05f, 0.2f,
          0.95f, 1.1f, 1.05f, 0.28f, 0.14f, -1.45f, -0.95f, 2.05f, 2.2f,
          2.0f, 0.1f, 3, {0.32f, 0.17f}, {0.16f, 0.36f}, 0.6f, 5};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Resources" / "Meshes" / "Cars";
  int failures = 0;
  for (const CarShape& shape : {sedan(), sports(), muscle(), hatchback(), pickup(), van()}) {
    const std::filesystem::path file = dir / (std::string(shape.name) + ".mesh");
    if (!mesh::writeModel(file, mesh::CarBody(shape).build())) {
      std::fprintf(stderr, "gen_car_meshes: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
