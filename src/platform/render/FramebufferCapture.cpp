/*
 * Reads the window's pixels back from GL into an RGBA picture and writes such a picture as a PNG.
 * A capture that cannot be made comes back empty, and writePng reports that as a failure, so the
 * two can be chained without a check between them.
 */
#include "platform/render/FramebufferCapture.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"

namespace engine {

// Packs red into the highest byte and alpha into the lowest: opaque red reads as 0xFF0000FF.
std::uint32_t CapturedImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

CapturedImage captureFramebuffer(int width, int height, bool frontBuffer) {
  CapturedImage image;
  if (!RenderDevice::ready() || width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t(width) * height * 4);
  // The caller's read binding is put back after the read; the pack alignment stays at 1.
  GLint previousFbo = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousFbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(frontBuffer ? GL_FRONT : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousFbo));
  // GL rows start at the bottom; pictures start at the top.
  const size_t row = size_t(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // The middle row of an odd height stays put: with 5 rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &image.rgba[y * row];
    std::uint8_t* b = &image.rgba[(height - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window has no alpha to keep
  return image;
}

bool writePng(const std::string& path, const CapturedImage& image) {
  if (image.empty()) {
    Log::error("Screenshot '" + path + "' not written: nothing was captured");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::error("Screenshot '" + path + "' cannot be written");
    return false;
  }
  return true;
}

}  // namespace engine
