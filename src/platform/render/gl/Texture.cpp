#include "platform/render/gl/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Desktop GL keeps these textures as BGRA, the only order llvmpipe's span
// rasterizer reads: a window filled from such textures by plain copies and UI
// quads is drawn two to three times faster there. The bytes are swapped here,
// a band of rows at a time, so that no copy of the whole picture is held.
void uploadAsBgra(int width, int height, const unsigned char* rgba) {
  const size_t row = size_t(width) * 4;
  const int bandRows = int(std::max<size_t>(1, (64 * 1024) / row));
  std::vector<unsigned char> band(row * size_t(std::min(bandRows, height)));
  for (int y = 0; y < height; y += bandRows) {
    const int rows = std::min(bandRows, height - y);
    const unsigned char* from = rgba + size_t(y) * row;
    for (size_t i = 0; i < row * size_t(rows); i += 4) {
      band[i + 0] = from[i + 2];
      band[i + 1] = from[i + 1];
      band[i + 2] = from[i + 0];
      band[i + 3] = from[i + 3];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, rows, GL_BGRA, GL_UNSIGNED_BYTE, band.data());
  }
}

}  // namespace

unsigned createRgbaTexture(int width, int height, const unsigned char* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (epoxy_is_desktop_gl()) {
    // Mesa follows the upload's byte order only when the internal format is unsized.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (rgba) uploadAsBgra(width, height, rgba);
  } else {
    // OpenGL ES 3.0 has no BGRA.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

}  // namespace engine
