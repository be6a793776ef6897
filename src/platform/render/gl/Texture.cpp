#include "platform/render/gl/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {

void halveRgba(std::vector<unsigned char>& rgba, int& width, int& height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<unsigned char> out(size_t(w) * size_t(h) * 4);
  auto at = [&](int x, int y, int c) { return unsigned(rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)]); };
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c)
        out[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] =
            (unsigned char)((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
  }
  rgba.swap(out);
  width = w;
  height = h;
}

unsigned createRgbaTexture(int width, int height, const unsigned char* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A sized format with data in the same order, on desktop GL and ES alike:
  // the one combination whose channels every conformant driver keeps. An
  // unsized format fed BGRA leaves the stored order to the driver, and one
  // build of llvmpipe swapped red and blue after a render-texture pass.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps && rgba) {
    // The chain halved here, each texel the mean of four, as glGenerateMipmap
    // would: on a software renderer the first glGenerateMipmap builds its
    // blit shaders, a quarter of a second of the first frame.
    std::vector<unsigned char> level(rgba, rgba + size_t(width) * size_t(height) * 4);
    int w = width, h = height;
    for (int n = 1; w > 1 || h > 1; ++n) {
      halveRgba(level, w, h);
      glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
  } else if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

}  // namespace engine
