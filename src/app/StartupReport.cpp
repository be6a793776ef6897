#include "app/StartupReport.h"

#include <cmath>

namespace {
std::string ms(double v) { return std::to_string(long(std::lround(v))) + " ms"; }
}  // namespace

void StartupReport::framePresented(const std::string& scene, double now) {
  if (done_) return;
  if (!any_) {
    any_ = true;
    lines_.push_back("startup: first frame presented at " + ms(now));
  }
  if (scene == scene_) {
    sceneLast_ = now;
    return;
  }
  // A scene before the menu shows its first frame, then only waits for its
  // authored time until the next one is switched in.
  if (!scene_.empty()) waits_ += sceneLast_ - sceneFirst_;
  scene_ = scene;
  sceneFirst_ = sceneLast_ = now;
  lines_.push_back("startup: scene " + scene + " first frame at " + ms(now));
  if (scene != kMenuScene) return;
  lines_.push_back("startup: authored waits " + ms(waits_));
  lines_.push_back("startup: main menu interactive at " + ms(now) + ", " + ms(now - waits_) +
                   " without the authored waits");
  done_ = true;
}
