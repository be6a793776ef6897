#pragma once
// A known red, green and blue, painted into a render texture and carried
// through the renderer's own passes to the window. Each band must come back
// as itself: a driver path that swaps or drops a channel fails here, whatever
// the cause.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Component.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace rendertest {

constexpr std::array<std::array<int, 3>, 3> kBands = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};

// The first effect of a camera's chain: paints the bands over the camera's
// picture, then samples that picture through a material pass into the next one.
class BandPainter : public engine::Component {
 public:
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
    source.bind();
    glEnable(GL_SCISSOR_TEST);
    const int w = source.width(), h = source.height();
    for (int i = 0; i < 3; ++i) {
      glScissor(i * w / 3, 0, (i + 1) * w / 3 - i * w / 3, h);
      glClearColor(kBands[i][0] / 255.0f, kBands[i][1] / 255.0f, kBands[i][2] / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    engine::Shader::Register("Test/PassThrough", {"void main() { fragColor = vec4(texture(_MainTex, uv).rgb, 1.0); }"});
    engine::Material passThrough("Test/PassThrough");
    engine::Graphics::Blit(source, destination, &passThrough);
  }
};

// The last effect: a plain copy onto the window.
class PlainCopy : public engine::Component {
 public:
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override {
    engine::Graphics::Blit(source, destination);
  }
};

// Reads the middle of each band back from a captured window, channel by channel.
inline void expectBands(const engine::CapturedImage& image) {
  ASSERT_FALSE(image.empty());
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t p = image.at((2 * i + 1) * image.width / 6, image.height / 2);
    const int got[3] = {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], kBands[i][c], 2) << "band " << i << ", channel " << "rgb"[c];
  }
}

}  // namespace rendertest
