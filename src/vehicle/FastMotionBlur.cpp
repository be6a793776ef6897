#include "vehicle/FastMotionBlur.h"

#include <algorithm>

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

// Pass 0, at the reduced size: where was this pixel's point of the scene (at
// the depth _Distance) a frame ago? Average the source along the way from
// there to here, and keep in alpha how much this pixel moved, scaled by the
// mask: the combine shows the blur only where there is motion.
const char* const kBlurPass = R"(
uniform mat4 _CurrentToPreviousViewProjectionMatrix;
uniform float _Distance;
uniform sampler2D _MaskTex;
const int kTaps = 8;
const float kLongestStreak = 0.06;  // of the screen: faster turns blur no further
void main() {
  vec4 before = _CurrentToPreviousViewProjectionMatrix * vec4(uv * 2.0 - 1.0, _Distance * 2.0 - 1.0, 1.0);
  vec2 motion = vec2(0.0);
  // Zero on the first frame, and behind the camera after a sudden cut.
  if (before.w > 1e-4) motion = uv - (before.xy / before.w * 0.5 + 0.5);
  float streak = length(motion);
  if (streak > kLongestStreak) motion *= kLongestStreak / streak;
  float amount = smoothstep(0.5, 3.0, length(motion * _MainTex_TexelSize.zw)) * texture(_MaskTex, uv).r;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < kTaps; ++i)
    sum += texture(_MainTex, uv + motion * (float(i) / float(kTaps - 1) - 0.5)).rgb;
  fragColor = vec4(sum / float(kTaps), amount);
}
)";

// Pass 1, full size: the sharp picture, with the blur over it where it moved.
const char* const kCombinePass = R"(
uniform sampler2D _BlurTex;
void main() {
  vec4 blur = texture(_BlurTex, uv);
  fragColor = vec4(mix(texture(_MainTex, uv).rgb, blur.rgb, blur.a), 1.0);
}
)";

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

  const glm::ivec2 size = blurSize(engine::Screen::width(), engine::Screen::height(), FastFilter);
  // The pool has the one colour format the source has too.
  engine::RenderTexture* blur = engine::RenderTexture::GetTemporary(size.x, size.y, 0);
  engine::Graphics::Blit(source, *blur, material, 0);
  material->SetTexture(blurTexString, blur);
  engine::Graphics::Blit(source, destination, material, 1);
  engine::RenderTexture::ReleaseTemporary(blur);
}

bool FastMotionBlur::IsOn() { return !disabledThisRun && Setting(); }

bool FastMotionBlur::Setting() { return engine::PlayerPrefs::GetInt(kSettingKey, 1) != 0; }

void FastMotionBlur::SetOn(bool on) { engine::PlayerPrefs::SetInt(kSettingKey, on ? 1 : 0); }

void FastMotionBlur::disableForThisRun(bool disabled) { disabledThisRun = disabled; }
