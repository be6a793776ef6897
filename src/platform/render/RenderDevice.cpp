#include "platform/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <string_view>
#include <vector>

namespace engine {
namespace {
struct DeviceState {
  bool ready = false;
  bool gles = false;
  bool software = false;
  std::vector<std::function<void()>> releasers;
};
DeviceState& state() {
  static DeviceState s;
  return s;
}
}  // namespace

bool RenderDevice::ready() { return state().ready; }
bool RenderDevice::isGlEs() { return state().gles; }
bool RenderDevice::isSoftwareRenderer() { return state().software; }

void RenderDevice::contextCreated(bool openGlEs) {
  state().ready = true;
  state().gles = openGlEs;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string_view renderer = name ? name : "";
  state().software = false;
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (renderer.find(cpu) != std::string_view::npos) state().software = true;
}

void RenderDevice::contextLost() {
  auto releasers = std::move(state().releasers);
  state().releasers.clear();
  for (auto& release : releasers) release();
  state().ready = false;
}

void RenderDevice::onContextLost(std::function<void()> release) { state().releasers.push_back(std::move(release)); }

}  // namespace engine
