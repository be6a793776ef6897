#include "vehicle/FastMotionBlur.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace {

bool disabledThisRun = false;

// Pixels of motion under which the shader blurs nothing (its smoothstep starts at 0.5).
constexpr float kStill = 0.25f;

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
// needs no full-size target of its own; the window then gets the same plain
// copy as without the blur, which software renderers do on a fast path.
const char* const kCombinePass = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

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
  engine::Shader::SetGlobalTexture(engine::Shader::PropertyToID("_MaskTex"), mask ? mask : engine::Sprite::white());
}

glm::ivec2 FastMotionBlur::blurSize(int screenWidth, int screenHeight, int fastFilter) {
  const int by = std::max(1, fastFilter);
  return {screenWidth / by, screenHeight / by};
}

void FastMotionBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Camera* camera = cam.get();
  engine::Material* material = motionBlurMaterial.get();
  if (!camera || !material) return engine::Graphics::Blit(source, destination);
  viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  currentToPreviousViewProjectionMatrix = previousViewProjection * glm::inverse(viewProj);
  material->SetMatrix(currentPrevString, currentToPreviousViewProjectionMatrix);
  material->SetFloat(distanceString, 1 - Distance);
  previousViewProjection = viewProj;
  // Switched off, the matrices still follow the camera: switched back on,
  // the first frame does not blur by everything since.
  if (!IsOn()) return engine::Graphics::Blit(source, destination);
  // A camera that (nearly) stands gets the sharp picture the passes would
  // give anyway, without their cost: parking, mostly.
  if (largestMotion(currentToPreviousViewProjectionMatrix, 1 - Distance, source.width(), source.height()) < kStill)
    return engine::Graphics::Blit(source, destination);

  const glm::ivec2 size = blurSize(engine::Screen::width(), engine::Screen::height(), FastFilter);
  // The pool has the one colour format the source has too.
  engine::RenderTexture* blur = engine::RenderTexture::GetTemporary(size.x, size.y, 0);
  engine::Graphics::Blit(source, *blur, material, 0);
  material->SetTexture(blurTexString, blur);
  engine::Graphics::BlitOver(*blur, source, material, 1);
  engine::Graphics::Blit(source, destination);
  engine::RenderTexture::ReleaseTemporary(blur);
}

bool FastMotionBlur::IsOn() { return !disabledThisRun && Setting(); }

bool FastMotionBlur::Setting() { return engine::PlayerPrefs::GetInt(kSettingKey, 1) != 0; }

void FastMotionBlur::SetOn(bool on) { engine::PlayerPrefs::SetInt(kSettingKey, on ? 1 : 0); }

void FastMotionBlur::disableForThisRun(bool disabled) { disabledThisRun = disabled; }
