#pragma once
// A copy of one picture onto another of the same size without a shader
// pass. Software GL then copies the pixels as they are, several times
// cheaper than a full-window draw; pictures of different sizes (or without
// a GL context) take Graphics::Blit's path instead.
namespace engine {

class RenderTexture;

class PictureCopy {
 public:
  static void Copy(RenderTexture& source, RenderTexture& destination);
};

}  // namespace engine
