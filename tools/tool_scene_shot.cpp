// Renders a scene in a real window and writes a screenshot: for looking at
// scenes and prefabs while authoring them.
//   scene_shot <Scene> <out.png> [width height [frames]]
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Registration.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Renderer.h"

namespace {
// Narrows the inherited JSON scene source to a list of one, the name from the command line. main
// hands it to the world before loading that same name, then steps a few frames and saves the last
// one. The exit status is 2 for missing arguments and 1 if start-up, loading or saving fails.
class OneScene : public engine::JsonSceneSource {
 public:
  explicit OneScene(std::string name) : name_(std::move(name)) {}
  std::vector<std::string> sceneList() override { return {name_}; }

 private:
  std::string name_;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: scene_shot <Scene> <out.png> [width height [frames]]\n";
    return 2;
  }
  engine::BackendOptions options;
  // A width without a height is ignored, leaving the default size.
  if (argc >= 5) {
    options.width = std::atoi(argv[3]);
    options.height = std::atoi(argv[4]);
  }
  int frames = argc >= 6 ? std::atoi(argv[5]) : 3;
  options.vsync = false;
  engine::SdlBackend backend;
  if (!backend.init(options)) return 1;
  engine::registerPlatformComponents();
  int status = 1;
  {
    engine::World world;
    world.setSceneSource(std::make_unique<OneScene>(argv[1]));
    if (!world.loadSceneNow(argv[1])) return 1;
    for (int i = 0; i < frames; ++i) {
      backend.pumpEvents();
      // The fixed step ties scene time to the frame count, not the clock: 3 frames advance it by
      // 0.05 s.
      world.frame(1.0f / 60.0f);
      // The last frame is left unpresented for saveScreenshot: with 3 frames, only i = 0 and 1 are
      // presented.
      if (i + 1 < frames) backend.present();
    }
    status = backend.saveScreenshot(argv[2]) ? 0 : 1;
    auto& stats = world.system<engine::Renderer>().lastFrameStats();
    std::cout << "draw calls " << stats.drawCalls << ", instances " << stats.instances << ", shadow casters "
              << stats.shadowCasters << "\n";
  }
  return status;
}
