/*
 * Turns laid-out nodes into one batch of textured triangles and draws it with two programs, a
 * plain one and one for radial fills. A draw saves the GL state, makes sure its objects belong to
 * the current context, fills the batch in node order, uploads it once and issues the calls in that
 * same order, which is what stacks the widgets. Programs, buffers and textures live and die
 * together with their context, so they are dropped as a set and made again on demand.
 */
#include "platform/ui/UiRenderer.h"

#include <SDL_video.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// The colour is the first output: on a window without depth, Mesa 22's
// llvmpipe draws plain textured quads by a fast span path, and that path
// tints with the texture coordinates instead when they come first.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFill;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Radial fill: the sector from straight up, clockwise, to vFill.z of a turn.
// Each straight edge is a half plane through the centre, smoothed over one
// pixel; a sector up to half a turn is where both hold, beyond it where
// either does.
const char* kRadialFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec4 vFill;
out vec4 fragColor;
float radialCoverage() {
  float end = vFill.z * 6.28318530718;
  float fromStart = vFill.x;
  float beforeEnd = dot(vFill.xy, vec2(-cos(end), sin(end)));
  float a = clamp(fromStart / max(fwidth(fromStart), 1e-6) + 0.5, 0.0, 1.0);
  float b = clamp(beforeEnd / max(fwidth(beforeEnd), 1e-6) + 0.5, 0.0, 1.0);
  return vFill.z <= 0.5 ? min(a, b) : max(a, b);
}
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float cover = radialCoverage();
  fragColor = c * cover;
}
)";

// The product suits the blending in draw only when both the texel and the vertex colour are
// premultiplied.
const char* kPlainFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The GL state the overlay changes, put back when it is done.
struct SavedState {
  GLint program, vao, arrayBuffer, texture, activeTexture, viewport[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
  GLboolean blend, depthTest, cullFace, scissorTest, depthMask;

  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // A 2D texture binding belongs to a texture unit. Drawing uses unit 0, so the caller's unit is
    // noted first and unit 0 selected before its binding is read.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    blend = glIsEnabled(GL_BLEND);
    depthTest = glIsEnabled(GL_DEPTH_TEST);
    cullFace = glIsEnabled(GL_CULL_FACE);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  }
  ~SavedState() {
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    // Has to come before the caller's unit is selected again: the saved binding was read from unit
    // 0 and would otherwise land on another unit.
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(activeTexture);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_BLEND, blend);
    set(GL_DEPTH_TEST, depthTest);
    set(GL_CULL_FACE, cullFace);
    set(GL_SCISSOR_TEST, scissorTest);
    glDepthMask(depthMask);
  }
};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint a button gives its own image for its state.
Color buttonTint(const Button& b, const UiNode& node) {
  // The order decides between states that hold at once. A held button is flagged both hovered and
  // pressed, so pressed is tested first, and disabled wins over both.
  if (!b.interactable || !node.interactable) return b.disabledColor;
  if (b.pressed) return b.pressedColor;
  if (b.hovered) return b.highlightedColor;
  return b.normalColor;
}

LineAlign lineAlign(TextAnchor a) {
  // Anchor values run left, centre, right within a row, three to a row: value 5 gives 5 % 3 = 2,
  // the right column, and 5 / 3 = 1, the middle row.
  int column = int(a) % 3;
  return column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
}

}  // namespace

// The watch is owned here alone and others get a weak pointer to it, so the raw owner pointer
// inside cannot be reached once the renderer is gone.
UiRenderer::UiRenderer()
    : textures_(std::make_unique<UiTextures>()), watch_(std::make_shared<ContextWatch>(ContextWatch{this})) {}

// GL names mean something only in the context that made them. With another context current,
// deleting them could destroy unrelated objects that have the same numbers, so they are just
// forgotten.
UiRenderer::~UiRenderer() { dropGlObjects(context_ && SDL_GL_GetCurrentContext() == context_); }

// Returns the renderer to its state before the first draw, with or without deleting the GL
// objects. The broken_ flag stays set, so shaders that failed once are not tried again in a new
// context.
void UiRenderer::dropGlObjects(bool deleteThem) {
  if (deleteThem) {
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (radialProgram_) glDeleteProgram(radialProgram_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  } else {
    // Forgets the texture names first, because replacing textures_ below runs the old cache's
    // destructor, which deletes every name it still holds.
    textures_->abandon();
  }
  textures_ = std::make_unique<UiTextures>();
  plainProgram_ = radialProgram_ = vao_ = vbo_ = 0;
  context_ = nullptr;
}

bool UiRenderer::ensureGlObjects() {
  void* current = SDL_GL_GetCurrentContext();
  // A new context (a new window) cannot use the old one's objects.
  if (context_ && current != context_) dropGlObjects(false);
  // The plain program also serves as the mark that everything is built: the failure path below
  // resets it to 0 when either program fails.
  if (plainProgram_) return true;
  if (broken_) return false;
  context_ = current;
  // The backend says when the context goes (still current then): let go of
  // everything while it can be deleted. Windows of our own (tests) are caught
  // by the context check above instead.
  RenderDevice::onContextLost([watch = std::weak_ptr<ContextWatch>(watch_)] {
    // The lock fails once the renderer is destroyed, so a late notice does nothing.
    if (auto w = watch.lock()) w->owner->dropGlObjects(true);
  });
  bool gles = !epoxy_is_desktop_gl();
  plainProgram_ = linkShaderProgram("UI", kVertexShader, kPlainFragmentShader, gles);
  radialProgram_ = plainProgram_ ? linkShaderProgram("UI radial fill", kVertexShader, kRadialFragmentShader, gles) : 0;
  // Zero covers both failures, since the radial program is only linked after the plain one
  // succeeded.
  if (!radialProgram_) {
    Log::error("The UI is not drawn: its shaders do not build (see above)");
    if (plainProgram_) glDeleteProgram(plainProgram_);
    plainProgram_ = 0;
    broken_ = true;
    return false;
  }
  plainScreenUniform_ = glGetUniformLocation(plainProgram_, "uScreen");
  radialScreenUniform_ = glGetUniformLocation(radialProgram_, "uScreen");
  GLint savedVao = 0, savedBuffer = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &savedVao);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &savedBuffer);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Each glVertexAttribPointer call records the buffer bound at that moment in the vertex array,
  // so this binding must come first. Later frames refill the same buffer and need not describe the
  // attributes again.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, uv));
  glEnableVertexAttribArray(2);
  // The colour is four bytes, normalised so that 0 to 255 reaches the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(UiVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, fill));
  glBindVertexArray(savedVao);
  glBindBuffer(GL_ARRAY_BUFFER, savedBuffer);
  return true;
}

void UiRenderer::addImage(const UiNode& node, const Image& image) {
  Color color = image.color;
  // Only the Image that GetComponent finds on the button's own object takes the state tint; icons
  // and labels on child objects keep their colours.
  if (node.button && node.button->gameObject().GetComponent<Image>() == &image)
    color = times(color, buttonTint(*node.button, node));
  color.a *= node.alpha;
  // Leaves before the texture cache is asked, so an invisible image does not cause its picture to
  // be decoded.
  if (color.a <= 0) return;
  const SpritePtr& sprite = image.activeSprite();
  const UiTextures::Texture& t =
      sprite ? textures_->picture(*sprite, shownPictureSize(node, image, glm::vec2(sprite->width, sprite->height)))
             : textures_->white();
  batch_.setTexture(t.id);
  // The size is that of the full picture even when a halved texture was returned, so the geometry
  // does not depend on the halving. A picture that cannot be shown has size 0 and is passed on
  // just like an image without a sprite.
  addImageQuads(batch_, node, image, color, sprite ? glm::vec2(t.width, t.height) : glm::vec2(0.0f));
}

void UiRenderer::addText(const UiNode& node, const Text& text, float canvasScale) {
  Color color = text.color;
  color.a *= node.alpha;
  if (color.a <= 0 || text.text.empty()) return;
  // The picture is made at the canvas's pixel size; a transform's own scale
  // (a tween's punch) stretches it instead of making new pictures each frame.
  TextRequest request;
  request.text = text.text;
  request.pixelSize = std::max(1, int(std::lround(text.fontSize * canvasScale)));
  request.bold = text.bold;
  // At least 1, because 0 stands for no wrapping: a very narrow box must still wrap.
  request.wrapWidth = text.wrap ? std::max(1, int(std::lround(node.rect.width * canvasScale))) : 0;
  request.outline = text.outline;
  request.align = lineAlign(text.alignment);
  const UiTextures::Texture* t = textures_->text(request);
  if (!t) return;

  int column = int(text.alignment) % 3, row = int(text.alignment) / 3;
  // The fractions share out the free space. Screen y grows upwards, so the top row (0) gets 1 and
  // the bottom row (2) gets 0.
  float hFraction = column * 0.5f, vFraction = 1.0f - row * 0.5f;
  const Rect& r = node.rect;
  // Converts texture pixels back to canvas units, aligning the text without its padding and then
  // adding the padding around it. For a 120 x 40 texture with padding 4 at scale 2, pad is 2 and
  // the box 56 x 16; centred in a 100 x 30 rectangle at the origin, the quad starts at (20, 5) and
  // measures 60 x 20. The caller keeps the scale at 1e-3 or more, so the divisions stay finite.
  float pad = t->padding / canvasScale;
  float boxW = t->width / canvasScale - 2 * pad, boxH = t->height / canvasScale - 2 * pad;
  Rect quad{r.x + (r.width - boxW) * hFraction - pad, r.y + (r.height - boxH) * vFraction - pad,
            t->width / canvasScale, t->height / canvasScale};
  batch_.setTexture(t->id);
  // Equal scales mean that no transform on the way stretches the text, so its texture already has
  // the size it needs on screen.
  if (node.axisAligned && std::abs(node.pixelScale - canvasScale) < 1e-4f) {
    // One texel per pixel on whole pixels: crisp glyphs.
    glm::vec2 corner = node.toScreenPoint({quad.x, quad.y});
    Rect pixels{std::round(corner.x), std::round(corner.y), float(t->width), float(t->height)};
    batch_.quad(glm::mat3(1.0f), pixels, {}, color);
  } else {
    batch_.quad(node.toScreen, quad, {}, color);
  }
}

void UiRenderer::buildBatch(const UiLayout& layout) {
  batch_.clear();
  const auto& nodes = layout.nodes();
  for (const UiNode& node : nodes) {
    if (!node.graphic || node.alpha <= 0) continue;
    if (auto* image = dynamic_cast<const Image*>(node.graphic)) addImage(node, *image);
    else if (auto* text = dynamic_cast<const Text*>(node.graphic))
      addText(node, *text, std::max(1e-3f, nodes[node.canvasRoot].pixelScale));
  }
  if (focusRing_) addFocusRing(*focusRing_);
}

// A bright frame with a dark edge, so it shows on light and dark buttons alike.
void UiRenderer::addFocusRing(const Rect& r) {
  // A tenth of the shorter side, but at least 4 pixels: a 200 x 60 button gets 6, a 120 x 30 one
  // gets 4 instead of 3.
  const float width = std::max(4.0f, std::round(std::min(r.width, r.height) * 0.1f));
  auto frame = [&](float gap, float thickness, Color color) {
    const float x0 = r.x - gap - thickness, y0 = r.y - gap - thickness;
    const float w = r.width + 2 * (gap + thickness), h = r.height + 2 * (gap + thickness);
    const glm::mat3 screen(1.0f);
    batch_.quad(screen, {x0, y0, w, thickness}, {}, color);
    batch_.quad(screen, {x0, y0 + h - thickness, w, thickness}, {}, color);
    // The side strips leave out the corners that the two horizontal strips already cover;
    // overlapping there would blend a translucent colour twice.
    batch_.quad(screen, {x0, y0 + thickness, thickness, h - 2 * thickness}, {}, color);
    batch_.quad(screen, {x0 + w - thickness, y0 + thickness, thickness, h - 2 * thickness}, {}, color);
  };
  batch_.setTexture(textures_->white().id);
  frame(width, 1.0f, Color::rgb255(20, 20, 20, 200));
  frame(1.0f, width, Color::rgb255(255, 214, 0));
  frame(0.0f, 1.0f, Color::rgb255(20, 20, 20, 200));
}

void UiRenderer::draw(const UiLayout& layout, int width, int height) {
  if (width <= 0 || height <= 0 || !SDL_GL_GetCurrentContext()) return;
  // Taken before anything else touches GL, as making objects and uploading textures change
  // bindings too. Its destructor restores the state on every return below.
  SavedState saved;
  if (!ensureGlObjects()) return;
  buildBatch(layout);
  // Runs before the early return, so unused text also ages out in frames that have nothing to
  // draw.
  textures_->endFrame();
  if (batch_.calls().empty()) return;

  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  // The source factor is ONE because the colour already contains its alpha: white at half alpha
  // arrives as 0.5 and is added as it is, where SRC_ALPHA would reduce it to 0.25.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  // A uniform is set on the program in use, so each program is bound in turn to get the screen
  // size. The plain one comes last, which is what radialBound = false below relies on.
  glUseProgram(radialProgram_);
  glUniform2f(radialScreenUniform_, float(width), float(height));
  glUseProgram(plainProgram_);
  glUniform2f(plainScreenUniform_, float(width), float(height));
  bool radialBound = false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto& vertices = batch_.vertices();
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Depth testing is off, so the order of the calls alone decides what covers what; they must not
  // be sorted by texture or program.
  for (const UiDrawCall& call : batch_.calls()) {
    if (call.radial != radialBound) {
      radialBound = call.radial;
      glUseProgram(radialBound ? radialProgram_ : plainProgram_);
    }
    glBindTexture(GL_TEXTURE_2D, call.texture);
    glDrawArrays(GL_TRIANGLES, call.first, call.count);
  }
}

}  // namespace engine
