// The shaders are written once for desktop GL 3.3 and OpenGL ES 3.0 (phones).
// Mesa offers ES contexts on the desktop, so the ES build is checked here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "render/WindowFixture.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/ShaderProgram.h"
#include "render/ChannelBands.h"
#include "render/SceneLoading.h"

namespace {

using namespace engine;

TEST(GlesContext, TheDemoSceneAndBlitsDrawOnOpenGlEs) {
  SdlBackend backend(/*openGlEs=*/true);
  if (!rendertest::openGlesWindow(backend)) return;
  ASSERT_TRUE(RenderDevice::isGlEs());
  LogCapture log;
  {
    World world;
    ASSERT_TRUE(rendertest::loadScene(world, "RenderDemo"));
    // Without effects the view goes straight onto the window; with the ones
    // below it goes through a scaled target and a copy blit.
    Camera::main()->renderScale = 0.5f;
    world.frame(1.0f / 60);
    EXPECT_NE(SceneDrawer::get(), nullptr) << "every scene shader compiled and linked";
    EXPECT_NE(Shader::Find("Hidden/BlitCopy")->program(0), nullptr);
    auto image = captureFramebuffer(Screen::width(), Screen::height());
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3)
      for (int x = 0; x < image.width; x += 3) colours.insert(image.at(x, y));
    EXPECT_GT(colours.size(), 100u);

    // Each channel through a render texture and the material passes, as on desktop GL.
    Camera::main()->gameObject().AddComponent<rendertest::BandPainter>();
    Camera::main()->gameObject().AddComponent<rendertest::PlainCopy>();
    world.frame(1.0f / 60);
    rendertest::expectBands(captureFramebuffer(Screen::width(), Screen::height()));
  }
  for (auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
