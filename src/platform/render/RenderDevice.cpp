#include "platform/render/RenderDevice.h"

#include <vector>

namespace engine {
namespace {
struct DeviceState {
  bool ready = false;
  bool gles = false;
  std::vector<std::function<void()>> releasers;
};
DeviceState& state() {
  static DeviceState s;
  return s;
}
}  // namespace

bool RenderDevice::ready() { return state().ready; }
bool RenderDevice::isGlEs() { return state().gles; }

void RenderDevice::contextCreated(bool openGlEs) {
  state().ready = true;
  state().gles = openGlEs;
}

void RenderDevice::contextLost() {
  auto releasers = std::move(state().releasers);
  state().releasers.clear();
  for (auto& release : releasers) release();
  state().ready = false;
}

void RenderDevice::onContextLost(std::function<void()> release) { state().releasers.push_back(std::move(release)); }

}  // namespace engine
