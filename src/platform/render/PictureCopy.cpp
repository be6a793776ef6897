/*
 * Copies a picture by framebuffer blit when sizes match and the source has its own framebuffer,
 * and through Graphics::Blit otherwise.
 */
#include "platform/render/PictureCopy.h"

#include <epoxy/gl.h>

#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"

namespace engine {

void PictureCopy::Copy(RenderTexture& source, RenderTexture& destination) {
  if (!RenderDevice::ready()) return;
  const int w = source.width(), h = source.height();
  if (source.isScreen() || &source == &destination || w != destination.width() || h != destination.height() ||
      !source.framebuffer())
    return Graphics::Blit(source, destination);
  // This sets both the read and the draw target, so the source must be bound for reading after it.
  destination.bind();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  destination.bind();  // read and draw back on the destination, as after a Blit
}

}  // namespace engine
