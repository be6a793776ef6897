#include "effects/FastMotionBlur.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace {

bool disabledThisRun = false;
bool cellsOn = true;

// Pixels of motion under which no blur shows: the shader's amount starts at
// 0.5 and is a tenth at 1, along a streak a pixel long. Below it the camera
// draws its sharp picture at full size instead (see leavesPictureAsIs).
constexpr float kStill = 1.0f;

// Pass 0, at the reduced size: where was this pixel's point of the scene (at
// the depth _Distance) a frame ago? Average the source along the way from
// there to here, and keep in alpha how much this pixel moved, scaled by the
// mask: the combine shows the blur only where there is motion. Premultiplied,
// so that where nothing moved the pass writes plain zero.
const char* const kBlurPass = R"(
uniform mat4 _CurrentToPreviousViewProjectionMatrix;
uniform float _Distance;
uniform sampler2D _MaskTex;
const float kLongestStreak = 0.06;  // of the screen: faster turns blur no further
void main() {
  vec4 before = _CurrentToPreviousViewProjectionMatrix * vec4(uv * 2.0 - 1.0, _Distance * 2.0 - 1.0, 1.0);
  vec2 motion = vec2(0.0);
  // Zero on the first frame, and behind the camera after a sudden cut.
  if (before.w > 1e-4) motion = uv - (before.xy / before.w * 0.5 + 0.5);
  float streak = length(motion);
  if (streak > kLongestStreak) motion *= kLongestStreak / streak;
  float amount = smoothstep(0.5, 3.0, length(motion * _MainTex_TexelSize.zw)) * texture(_MaskTex, uv).r;
  vec4 result = vec4(0.0);
  // Software renderers skip this for a block of pixels that all stand still
  // (or that the mask keeps sharp): the middle of the screen, mostly.
  if (amount > 0.0) {
    vec3 sum = texture(_MainTex, uv - motion * 0.5).rgb + texture(_MainTex, uv - motion * 0.357).rgb +
               texture(_MainTex, uv - motion * 0.214).rgb + texture(_MainTex, uv - motion * 0.071).rgb +
               texture(_MainTex, uv + motion * 0.071).rgb + texture(_MainTex, uv + motion * 0.214).rgb +
               texture(_MainTex, uv + motion * 0.357).rgb + texture(_MainTex, uv + motion * 0.5).rgb;
    result = vec4(sum * (amount / 8.0), amount);
  }
  fragColor = result;
}
)";

// Pass 1, full size: the blur laid over the sharp picture where it moved.
// It is drawn from the blur target onto the camera's picture with blending
// (picture * (1 - alpha) + blur), so it reads one texture, not two, and
// needs no full-size target of its own.
const char* const kCombinePass = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

// Pixels of motion under which a cell counts as standing: below the shader's
// 0.5, as the motion inside a cell can pass the one at its corners a little.
constexpr float kStandingCell = 0.4f;

// Where the point at the depth `distance` seen at `uv` now was seen a frame
// ago, as the shader works it out: false behind the camera.
bool motionAt(const glm::mat4& currentToPrevious, float distance, glm::vec2 uv, glm::vec2& motion) {
  glm::vec4 before = currentToPrevious * glm::vec4(uv * 2.0f - 1.0f, distance * 2 - 1, 1);
  if (before.w <= 1e-4f) return false;
  motion = uv - (glm::vec2(before) / before.w * 0.5f + 0.5f);
  return true;
}

// The farthest any point at the depth `distance` moved on the screen since the
// last frame, in pixels of a `width` x `height` picture, sampled over the
// screen (the shader's motion is smooth between).
float largestMotion(const glm::mat4& currentToPrevious, float distance, int width, int height) {
  float largest = 0;
  for (float y : {-1.0f, 0.0f, 1.0f})
    for (float x : {-1.0f, 0.0f, 1.0f}) {
      glm::vec4 before = currentToPrevious * glm::vec4(x, y, distance * 2 - 1, 1);
      if (before.w <= 1e-4f) return 0;  // the zero matrix of the first frame
      glm::vec2 moved = (glm::vec2(x, y) - glm::vec2(before) / before.w) * 0.5f * glm::vec2(width, height);
      largest = std::max(largest, glm::length(moved));
    }
  return largest;
}

}  // namespace

int FastMotionBlur::currentPrevString = -1;
int FastMotionBlur::distanceString = -1;
int FastMotionBlur::blurTexString = -1;

void FastMotionBlur::describeFields(engine::Fields<FastMotionBlur>& f) {
  f.add("Distance", &FastMotionBlur::Distance)
      .add("FastFilter", &FastMotionBlur::FastFilter)
      .add("motionBlurMaterial", &FastMotionBlur::motionBlurMaterial)
      .add("mask", &FastMotionBlur::mask);
}

void FastMotionBlur::registerShader() { engine::Shader::Register(kShaderName, {kBlurPass, kCombinePass}); }

void FastMotionBlur::lookUpProperties() {
  if (currentPrevString >= 0) return;
  currentPrevString = engine::Shader::PropertyToID("_CurrentToPreviousViewProjectionMatrix");
  distanceString = engine::Shader::PropertyToID("_Distance");
  blurTexString = engine::Shader::PropertyToID("_BlurTex");
}

FastMotionBlur::FastMotionBlur() { lookUpProperties(); }

void FastMotionBlur::Start() {
  cam = GetComponent<engine::Camera>();
  maskAtStart_ = mask ? mask : engine::Sprite::white();
  engine::Shader::SetGlobalTexture(engine::Shader::PropertyToID("_MaskTex"), maskAtStart_);
  maskReadForWidth_ = -1;
}

void FastMotionBlur::useCells(bool on) { cellsOn = on; }

void FastMotionBlur::cellsThatMayBlur(const glm::mat4& currentToPrevious, float distance, int width, int height,
                                      const CellValues& maskMax, CellSet& out) {
  // The motion at the grid's corners, in pixels of the picture.
  std::array<float, (kCellsX + 1) * (kCellsY + 1)> moved;
  const glm::vec2 pixels{float(width), float(height)};
  for (int j = 0; j <= kCellsY; ++j)
    for (int i = 0; i <= kCellsX; ++i) {
      glm::vec2 motion;
      const glm::vec2 uv(float(i) / kCellsX, float(j) / kCellsY);
      // Behind the camera the shader blurs nothing; a cell there counts as moving all the same.
      moved[j * (kCellsX + 1) + i] = motionAt(currentToPrevious, distance, uv, motion) ? glm::length(motion * pixels) : 1e9f;
    }
  CellSet blurs{};
  for (int j = 0; j < kCellsY; ++j)
    for (int i = 0; i < kCellsX; ++i) {
      const int c = j * (kCellsX + 1) + i;
      // The length of a motion that is affine across the cell is greatest at a corner.
      const float most = std::max({moved[c], moved[c + 1], moved[c + kCellsX + 1], moved[c + kCellsX + 2]});
      blurs[j * kCellsX + i] = most >= kStandingCell && maskMax[j * kCellsX + i] > 0.0f;
    }
  // One cell around: the combine's filtering reads the blur a texel beyond
  // the cell it draws, and pass 0 must leave no texel unwritten that it reads.
  for (int j = 0; j < kCellsY; ++j)
    for (int i = 0; i < kCellsX; ++i) {
      bool any = false;
      for (int dj = -1; dj <= 1 && !any; ++dj)
        for (int di = -1; di <= 1 && !any; ++di) {
          const int x = i + di, y = j + dj;
          any = x >= 0 && y >= 0 && x < kCellsX && y < kCellsY && blurs[y * kCellsX + x];
        }
      out[j * kCellsX + i] = any;
    }
}

void FastMotionBlur::maskCellMaxima(const std::vector<float>& mask, int width, int height, int blurWidth,
                                    CellValues& out) {
  if (mask.empty() || width <= 0 || height <= 0 || size_t(width) * size_t(height) > mask.size()) {
    out.fill(1.0f);  // nothing known: every cell may blur
    return;
  }
  // Filtering reads a texel around where it samples; a blur smaller than the
  // mask reads its coarser levels, a few texels around.
  const int reach = 1 + int(std::ceil(float(width) / float(std::max(1, blurWidth))));
  for (int j = 0; j < kCellsY; ++j)
    for (int i = 0; i < kCellsX; ++i) {
      const int x0 = std::max(0, i * width / kCellsX - reach), x1 = std::min(width - 1, (i + 1) * width / kCellsX + reach);
      // Cell rows count from the bottom, the mask's rows from the top.
      const int top = height - (j + 1) * height / kCellsY, bottom = height - j * height / kCellsY;
      const int y0 = std::max(0, top - reach), y1 = std::min(height - 1, bottom + reach);
      float most = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) most = std::max(most, mask[size_t(y) * size_t(width) + size_t(x)]);
      out[j * kCellsX + i] = most;
    }
}

void FastMotionBlur::cellRects(const CellSet& cells, int width, int height, std::vector<engine::PixelRect>& out) {
  out.clear();
  auto edgeX = [&](int i) { return (i * width + kCellsX / 2) / kCellsX; };
  auto edgeY = [&](int j) { return (j * height + kCellsY / 2) / kCellsY; };
  for (int j = 0; j < kCellsY; ++j) {
    const int y0 = edgeY(j), y1 = edgeY(j + 1);
    if (y1 <= y0) continue;
    for (int i = 0; i < kCellsX;) {
      if (!cells[j * kCellsX + i]) {
        ++i;
        continue;
      }
      int end = i;
      while (end < kCellsX && cells[j * kCellsX + end]) ++end;
      const int x0 = edgeX(i), x1 = edgeX(end);
      if (x1 > x0) out.push_back({x0, y0, x1 - x0, y1 - y0});
      i = end;
    }
  }
}

void FastMotionBlur::readMask(int blurWidth) {
  maskReadForWidth_ = blurWidth;
  std::vector<float> grey;
  int w = 0, h = 0;
  if (maskAtStart_ && maskAtStart_->plainWhite) {
    maskCellMax_.fill(1.0f);
    return;
  }
  if (maskAtStart_ && !maskAtStart_->file.empty()) {
    int channels = 0;
    if (unsigned char* pixels = stbi_load(maskAtStart_->file.c_str(), &w, &h, &channels, 4)) {
      grey.resize(size_t(w) * size_t(h));
      // The shader reads the red channel.
      for (size_t p = 0; p < grey.size(); ++p) grey[p] = float(pixels[p * 4]) / 255.0f;
      stbi_image_free(pixels);
    }
  }
  maskCellMaxima(grey, w, h, blurWidth, maskCellMax_);
}

glm::ivec2 FastMotionBlur::blurSize(int screenWidth, int screenHeight, int fastFilter) {
  const int by = std::max(1, fastFilter);
  return {screenWidth / by, screenHeight / by};
}

glm::mat4 FastMotionBlur::currentToPrevious(const engine::Camera& camera) const {
  return previousViewProjection * glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool FastMotionBlur::leavesPictureAsIs() const {
  const engine::Camera* camera = cam.get();
  if (!camera || !motionBlurMaterial || !IsOn()) return true;
  // The first picture runs both passes (see OnRenderImage).
  if (!passesDrawn_ && engine::RenderDevice::ready()) return false;
  const glm::ivec2 picture = camera->scaledPictureSize();  // what a blurring frame draws
  return largestMotion(currentToPrevious(*camera), 1 - Distance, picture.x, picture.y) < kStill;
}

void FastMotionBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  // On the window itself (see leavesPictureAsIs), the matrices keep up and nothing is drawn.
  const bool onWindow = source.isScreen();
  auto passThrough = [&] {
    if (!onWindow) engine::Graphics::Blit(source, destination);
  };
  engine::Camera* camera = cam.get();
  engine::Material* material = motionBlurMaterial.get();
  if (!camera || !material) return passThrough();
  viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  currentToPreviousViewProjectionMatrix = currentToPrevious(*camera);
  material->SetMatrix(currentPrevString, currentToPreviousViewProjectionMatrix);
  material->SetFloat(distanceString, 1 - Distance);
  previousViewProjection = viewProj;
  // Switched off, the matrices still follow the camera: switched back on,
  // the first frame does not blur by everything since.
  if (!IsOn() || onWindow) return passThrough();
  // With a driver, the first picture runs both passes over the whole screen,
  // moving or not: the driver builds their programs (and the copy onto the
  // window) in the frame that builds all the others, not in the one where
  // the car first moves off. Nothing blurs then (the matrix of a frame
  // without a previous one gives no motion), so the picture is the sharp one.
  const bool firstPasses = !passesDrawn_ && engine::RenderDevice::ready();
  passesDrawn_ = true;
  // A camera that (nearly) stands gets the sharp picture the passes would
  // give anyway, without their cost: parking, mostly.
  if (!firstPasses &&
      largestMotion(currentToPreviousViewProjectionMatrix, 1 - Distance, source.width(), source.height()) < kStill)
    return passThrough();

  const glm::ivec2 size = blurSize(engine::Screen::width(), engine::Screen::height(), FastFilter);
  if (maskReadForWidth_ != size.x) readMask(size.x);
  cells_.fill(true);
  if (cellsOn && !firstPasses)
    cellsThatMayBlur(currentToPreviousViewProjectionMatrix, 1 - Distance, source.width(), source.height(), maskCellMax_,
                     cells_);
  const long active = std::count(cells_.begin(), cells_.end(), true);
  if (active == 0) return passThrough();  // moving, but where the mask keeps it sharp

  // The pool has the one colour format the source has too.
  engine::RenderTexture* blur = engine::RenderTexture::GetTemporary(size.x, size.y, 0);
  if (active == long(cells_.size())) {
    engine::Graphics::Blit(source, *blur, material, 0);
    material->SetTexture(blurTexString, blur);
    engine::Graphics::BlitOver(*blur, source, material, 1);
  } else {
    // The combine reads the blur a texel beyond its cells: those texels are clear, not last frame's.
    engine::Graphics::Clear(*blur, 0, 0, 0, 0);
    cellRects(cells_, blur->width(), blur->height(), blurRects_);
    engine::Graphics::BlitRegions(source, *blur, material, 0, blurRects_, false);
    material->SetTexture(blurTexString, blur);
    cellRects(cells_, source.width(), source.height(), pictureRects_);
    engine::Graphics::BlitRegions(*blur, source, material, 1, pictureRects_, true);
  }
  engine::Graphics::Blit(source, destination);
  engine::RenderTexture::ReleaseTemporary(blur);
}

bool FastMotionBlur::IsOn() { return !disabledThisRun && Setting(); }

bool FastMotionBlur::Setting() { return engine::PlayerPrefs::GetInt(kSettingKey, 1) != 0; }

void FastMotionBlur::SetOn(bool on) { engine::PlayerPrefs::SetInt(kSettingKey, on ? 1 : 0); }

void FastMotionBlur::disableForThisRun(bool disabled) { disabledThisRun = disabled; }
