/*
 * Holds what the process knows about its GL context in one static state, filled by
 * contextCreated() and read by the queries. Until then they all answer false. Caches register
 * releasers here, and contextLost() runs them while their GL objects can still be deleted.
 */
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
  bool windowDepth = false;
  std::vector<std::function<void()>> releasers;
};
DeviceState& deviceState() {
  static DeviceState s;
  return s;
}
}  // namespace

bool RenderDevice::ready() { return deviceState().ready; }
bool RenderDevice::isGlEs() { return deviceState().gles; }
bool RenderDevice::isSoftwareRenderer() { return deviceState().software; }
bool RenderDevice::windowHasDepth() { return deviceState().windowDepth; }

void RenderDevice::contextCreated(bool openGlEs) {
  deviceState().ready = true;
  deviceState().gles = openGlEs;
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // GL may return null here; the empty name then matches no software renderer.
  std::string_view renderer = name ? name : "";
  deviceState().software = false;
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
    if (renderer.find(cpu) != std::string_view::npos) deviceState().software = true;
  // The window's own depth buffer (GL_DEPTH names it on GL and ES alike);
  // without one, its size may not even be asked.
  GLint type = GL_NONE, depthBits = 0;
  // The attachment queries below ask about the bound framebuffer, and 0 is the window's.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  deviceState().windowDepth = depthBits >= 16;
}

void RenderDevice::contextLost() {
  // Taking the list out first lets a releaser register again without changing the vector being
  // walked.
  auto releasers = std::move(deviceState().releasers);
  deviceState().releasers.clear();
  for (auto& release : releasers) release();
  // Cleared last, because RenderTexture::release() deletes its GL objects only while ready() is
  // true.
  deviceState().ready = false;
}

void RenderDevice::onContextLost(std::function<void()> release) { deviceState().releasers.push_back(std::move(release)); }

}  // namespace engine
