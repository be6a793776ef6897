/*
 * Runs full-screen passes that sample one picture and draw into another. A blit first checks its
 * two pictures, then binds the destination and sets the blend and depth state, then sets up
 * program and source for each pass and draws. Afterwards blending is off and depth writes are on
 * again, but the destination stays bound and depth testing and culling stay off, so later drawing
 * that needs them must enable them itself.
 */
#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine {
namespace {

// Core profiles draw nothing without a vertex array, even an empty one.
GLuint emptyVertexArray() {
  static GLuint vao = 0;
  if (!vao) {
    glGenVertexArrays(1, &vao);
    // The id means nothing in a new context; zeroing it makes the next call generate another.
    RenderDevice::onContextLost([] {
      glDeleteVertexArrays(1, &vao);
      vao = 0;
    });
  }
  return vao;
}

// Binds the pass's program and the source; false when the pass does not build.
bool preparePass(RenderTexture& source, Material* material, int pass) {
  bool ready = false;
  if (material) {
    ready = material->apply(pass);
  } else if (ShaderProgram* copy = Shader::Find("Hidden/BlitCopy")->program(0)) {
    copy->use();
    ready = true;
  }
  if (!ready) return false;
  // The program is asked of GL because either branch above may have set it. A 200 x 100 source
  // gives (0.005, 0.01, 200, 100); a shader without the uniform is skipped.
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  GLint texel = glGetUniformLocation(GLuint(program), "_MainTex_TexelSize");
  if (texel >= 0)
    glUniform4f(texel, 1.0f / float(source.width()), 1.0f / float(source.height()), float(source.width()),
                float(source.height()));
  // Bound after the material is applied, so that unit 0 ends up holding the source.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  glBindVertexArray(emptyVertexArray());
  return true;
}

void drawPass(RenderTexture& source, Material* material, int pass) {
  if (preparePass(source, material, pass)) glDrawArrays(GL_TRIANGLES, 0, kFullScreenVertexCount);
}

}  // namespace

namespace {

bool canBlit(RenderTexture& source, RenderTexture& destination) {
  if (!RenderDevice::ready()) return false;
  // Sampling a texture while drawing into it is undefined in GL.
  if (&source == &destination) {
    Log::warning("Graphics::Blit: source and destination are the same picture; nothing drawn");
    return false;
  }
  if (source.isScreen()) {
    Log::warning("Graphics::Blit: the window cannot be a source; nothing drawn");
    return false;
  }
  return true;
}

void startPasses(RenderTexture& destination, bool over) {
  destination.bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  if (over) {
    glEnable(GL_BLEND);
    // The source colour is already multiplied by its alpha: 0.2 at alpha 0.5 over 0.6 gives 0.2 +
    // 0.6 * 0.5 = 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void endPasses() {
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so a later depth clear would do nothing with it left off.
  glDepthMask(GL_TRUE);
}

void drawPasses(RenderTexture& source, RenderTexture& destination, Material* material, int pass, bool over) {
  startPasses(destination, over);
  // Each pass reads the same source, not the result of the pass before it; without blending a
  // later pass overwrites what an earlier one drew.
  if (material && pass < 0) {
    for (int p = 0; p < material->passCount(); ++p) drawPass(source, material, p);
  } else {
    drawPass(source, material, pass < 0 ? 0 : pass);
  }
  endPasses();
}

}  // namespace

void Graphics::Blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) {
  if (canBlit(source, destination)) drawPasses(source, destination, material, pass, false);
}

void Graphics::BlitOver(RenderTexture& source, RenderTexture& destination, Material* material, int pass) {
  if (canBlit(source, destination)) drawPasses(source, destination, material, pass, true);
}

void Graphics::CopyFromWindow(RenderTexture& destination) {
  if (!RenderDevice::ready() || destination.isScreen()) return;
  destination.bind();
  // Only the read side moves to the window; the destination remains the draw target until both are
  // bound to it again below.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, Screen::width(), Screen::height(), 0, 0, destination.width(), destination.height(),
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer());
}

void Graphics::BlitRegions(RenderTexture& source, RenderTexture& destination, Material* material, int pass,
                           const std::vector<PixelRect>& regions, bool over) {
  // A negative pass means the first one here, not every pass as in Blit.
  if (regions.empty() || !canBlit(source, destination)) return;
  startPasses(destination, over);
  if (preparePass(source, material, pass < 0 ? 0 : pass)) {
    // A software renderer bins a scissored rectangle into the tiles it
    // touches alone: the pixels outside cost nothing.
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : regions) {
      glScissor(r.x, r.y, r.width, r.height);
      glDrawArrays(GL_TRIANGLES, 0, kFullScreenVertexCount);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  endPasses();
}

void Graphics::Clear(RenderTexture& target, float r, float g, float b, float a) {
  if (!RenderDevice::ready()) return;
  target.bind();
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace engine
