// Material properties by number, global textures and the plain white
// texture, and the pool's count of the render targets it made.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "render/WindowFixture.h"

namespace {

using namespace engine;

// Numbers and names are two routes to one property, so the test writes through one and reads
// through the other.
TEST(MaterialProperties, ANameHasOneNumberForTheWholeProcessAndEitherSetsTheSameValue) {
  const int tint = Shader::PropertyToID("_TestTint"), other = Shader::PropertyToID("_TestOther");
  EXPECT_NE(tint, other);
  EXPECT_EQ(Shader::PropertyToID("_TestTint"), tint);
  EXPECT_EQ(Shader::PropertyName(tint), "_TestTint");
  Material m(Shader::Find("Hidden/BlitCopy"));
  m.SetFloat(tint, 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_TestTint"), 0.5f);
  m.SetFloat("_TestTint", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat("_TestTint"), 0.25f);
  glm::mat4 twice(2.0f);
  m.SetMatrix(other, twice);
  EXPECT_EQ(m.GetMatrix("_TestOther"), twice);
  // A matrix that was never set reads as all zeros, not as the identity.
  EXPECT_EQ(m.GetMatrix("_TestNeverSet"), glm::mat4(0.0f));
}

TEST(MaterialProperties, ThePoolCountsOnlyTheTargetsItMakes) {
  // The count covers the whole process, so the test compares against its starting value.
  const int before = RenderTexture::createdCount();
  RenderTexture* a = RenderTexture::GetTemporary(64, 32);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture* again = RenderTexture::GetTemporary(64, 32);
  EXPECT_EQ(again, a);
  RenderTexture* b = RenderTexture::GetTemporary(64, 32);  // the first is still out
  // The first and third requests each make a texture and the second reuses the released one, hence
  // two. This needs the pool to hold no free 64 by 32 texture at the start.
  EXPECT_EQ(RenderTexture::createdCount(), before + 2);
  RenderTexture::ReleaseTemporary(again);
  RenderTexture::ReleaseTemporary(b);
}

class GlobalTextureTest : public rendertest::WindowTest {};

// A pass that multiplies the picture by _TestMask: white leaves it as it was.
TEST_F(GlobalTextureTest, PassesReadTheGlobalTextureUnlessTheirMaterialSetsItsOwn) {
  Shader::Register("Test/Masked", {"uniform sampler2D _TestMask;\n"
                                   "void main() { fragColor = vec4(texture(_MainTex, uv).rgb * texture(_TestMask, uv).rgb, 1.0); }"});
  const int maskId = Shader::PropertyToID("_TestMask");
  RenderTexture* source = RenderTexture::GetTemporary(Screen::width(), Screen::height());
  RenderTexture* dark = RenderTexture::GetTemporary(8, 8);
  // Binding first makes the clear land in the given texture instead of whatever target was bound
  // before.
  auto fill = [](RenderTexture& t, float r, float g, float b) {
    t.bind();
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  fill(*source, 0.8f, 0.4f, 0.2f);
  fill(*dark, 0.5f, 0.5f, 0.5f);
  Material masked("Test/Masked");
  // Draws the source through the masked pass onto the window and returns the middle pixel, with
  // red in the top byte. Each call draws again, so it picks up the mask set just before.
  auto centre = [&] {
    Graphics::Blit(*source, RenderTexture::screen(), &masked, 0);
    CapturedImage image = captureFramebuffer(Screen::width(), Screen::height());
    std::uint32_t p = image.at(image.width / 2, image.height / 2);
    return glm::ivec3(int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255));
  };
  Shader::SetGlobalTexture(maskId, Sprite::white());
  glm::ivec3 plain = centre();
  // White multiplies by 1, so 0.8, 0.4 and 0.2 of 255 come back as 204, 102 and 51.
  EXPECT_NEAR(plain.r, 204, 2);
  EXPECT_NEAR(plain.g, 102, 2);
  EXPECT_NEAR(plain.b, 51, 2);
  // The global texture is still white here, so a darker result can only come from the material's
  // own setting, which must win. Half of 204, 102 and 51 is 102, 51 and 25.5.
  masked.SetTexture(maskId, dark);
  glm::ivec3 halved = centre();
  EXPECT_NEAR(halved.r, 102, 2);
  EXPECT_NEAR(halved.g, 51, 2);
  EXPECT_NEAR(halved.b, 26, 2);
  // The global setting would outlast this test, so it is cleared for the tests that follow.
  Shader::SetGlobalTexture(maskId, nullptr);
  RenderTexture::ReleaseTemporary(source);
  RenderTexture::ReleaseTemporary(dark);
}

}  // namespace
