#pragma once
// Plain 8-bit colour textures as the renderer and the UI both make them.
#include <vector>

namespace engine {

// Half the size, each pixel the mean of the 2x2 it covers (an odd last row or
// column is taken twice): the next level of a mipmap chain.
void halveRgba(std::vector<unsigned char>& rgba, int& width, int& height);

// A new texture, clamped at the edges and linearly filtered, left bound to
// GL_TEXTURE_2D. `rgba` (tightly packed rows) may be null for a render
// target; with `mipmaps` the chain is generated and used for minification.
// Stored as sized RGBA8 on every driver.
unsigned createRgbaTexture(int width, int height, const unsigned char* rgba, bool mipmaps);

}  // namespace engine
