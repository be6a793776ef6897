// Without a GL context nothing draws, yet everything game code touches keeps
// working: renderers register, effects and blits are harmless, particles fly.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

// Claims to have an image effect, so a renderer that drew would call it; a count still at 0 then
// shows that the effect chain was never run.
class CountingEffect : public Component {
 public:
  int calls = 0;
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(RenderTexture& s, RenderTexture& d) override {
    ++calls;
    Graphics::Blit(s, d);
  }
};

TEST(HeadlessRenderer, KeepsItsListsAndDrawsNothing) {
  // With a live GL context the zero counts below would be wrong, so the test stops here if one
  // exists.
  ASSERT_FALSE(RenderDevice::ready());
  World world;
  GameObject& cam = GameObject::Create("Camera");
  cam.AddComponent<Camera>();
  auto& effect = cam.AddComponent<CountingEffect>();
  GameObject& box = GameObject::Create("Box");
  auto& mesh = box.AddComponent<MeshRenderer>();
  mesh.mesh = "teapot";
  Renderer& r = world.system<Renderer>();
  // The renderer is listed as soon as the component is added, before any frame has run.
  EXPECT_EQ(r.meshRenderers().size(), 1u);

  world.runFrames(3, 1.0f / 60);
  EXPECT_EQ(r.framesDrawn(), 0);
  EXPECT_EQ(effect.calls, 0);

  box.SetActive(false);
  EXPECT_TRUE(r.meshRenderers().empty()) << "a deactivated renderer leaves the list";
  // Destroy is followed by a frame before the camera list is checked, whereas the deactivated mesh
  // above must leave its list at once.
  GameObject::Destroy(&cam);
  world.frame(1.0f / 60);
  EXPECT_TRUE(r.cameras().empty());
}

TEST(HeadlessRenderer, TemporariesAndBlitsWorkWithoutGl) {
  Material invert("Custom/NoSuchShader");
  // An unknown shader name gives a material with no shader, which still stores and returns its
  // properties.
  EXPECT_EQ(invert.shader(), nullptr);
  invert.SetFloat("_Amount", 0.5f);
  EXPECT_FLOAT_EQ(invert.GetFloat("_Amount"), 0.5f);

  RenderTexture* a = RenderTexture::GetTemporary(64, 32);
  RenderTexture* b = RenderTexture::GetTemporary(64, 32);
  EXPECT_NE(a, b) << "a texture in use is not handed out twice";
  EXPECT_EQ(a->width(), 64);
  // Neither a context nor a shader is there, so this only has to return without crashing.
  Graphics::Blit(*a, *b, &invert);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(64, 32), a) << "a released texture is reused";
  // The check above took the texture out of the pool again, so it needs a second release; without
  // it the pool could not drain to zero.
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(b);
  // Allows ten collection passes and checks only the end result, not which pass frees a texture.
  for (int i = 0; i < 10; ++i) RenderTexture::collectUnused();
  EXPECT_EQ(RenderTexture::pooledCount(), 0) << "unused temporaries are freed";
}

class Particles : public ::testing::Test {
 protected:
  // Zero speed and a one-second lifetime are neutral defaults that each test overrides as needed.
  // The object is created in the fixture's world, whose frames then drive the system.
  ParticleSystem& make() {
    GameObject& g = GameObject::Create("Sparks");
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.startSpeed = 0;
    ps.startLifetime = 1;
    return ps;
  }
  World world;
};

TEST_F(Particles, EmitAtTheRateAndDieOfAge) {
  ParticleSystem& ps = make();
  ps.emission.rateOverTime = 30;
  ps.startLifetime = 0.5f;
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
  world.runSeconds(0.4f, 0.02f);
  // 30 per second for 0.4 s is 12, and none has reached the lifetime of about 0.5 s yet. The
  // margin of 1 covers rounding to the 0.02 s steps.
  EXPECT_NEAR(ps.particleCount(), 12, 1);
  world.runSeconds(1.0f, 0.02f);
  // Steady state: rate times lifetime, give or take the lifetime jitter.
  EXPECT_GE(ps.particleCount(), 12);
  // Rate times lifetime is 30 * 0.5 = 15, and the bounds of 12 and 19 leave room for the jitter.
  EXPECT_LE(ps.particleCount(), 19);
  for (auto& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);

  ps.emission.enabled = false;
  // One second outlasts every remaining particle. Turning emission off does not stop the system,
  // so it still reports that it is playing.
  world.runSeconds(1.0f, 0.02f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, StopEmitAndDuration) {
  ParticleSystem& ps = make();
  ps.emission.rateOverTime = 0;
  ps.Emit(5);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  ps.Emit(3);
  // Stop() without an argument keeps the five live particles, so three more make eight.
  EXPECT_EQ(ps.particleCount(), 8) << "bursts work while stopped";
  ps.maxParticles = 8;
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 8) << "capped";
  // Passing true also clears the live particles.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);

  ps.looping = false;
  ps.duration = 0.3f;
  ps.emission.rateOverTime = 10;
  ps.Play();
  // Runs 0.5 s, well past the 0.3 s duration, so the exact step on which it ends does not matter.
  world.runSeconds(0.5f, 0.02f);
  EXPECT_FALSE(ps.isPlaying()) << "a one-shot stops after its duration";
}

TEST_F(Particles, FlyForwardFallAndFade) {
  ParticleSystem& ps = make();
  ps.emission.rateOverTime = 0;
  ps.spreadAngle = 0;
  ps.startSpeed = 10;
  ps.gravityModifier = 1;
  ps.startColor = {1, 0, 0, 1};
  ps.endColor = {0, 0, 1, 0};
  ps.gameObject().transform().setEulerAngles({0, 90, 0});  // forward is -X
  ps.Emit(1);
  // Steps the system directly, without a world frame, so only this half second acts on the
  // particle.
  ps.simulate(0.5f);
  const Particle& p = ps.particles().front();
  // Speed 10 for 0.5 s is about 5 units along -X; the looser bound of 3.5 tolerates some
  // variation.
  EXPECT_LT(p.position.x, -3.5f);
  EXPECT_NEAR(p.position.z, 0, 1e-3f);
  EXPECT_LT(p.position.y, -1.0f) << "gravity pulls it down";
  // The particle is partway through its life, so its colour must lie between start and end: less
  // red, some blue, partly transparent.
  Color c = ps.colorOf(p);
  EXPECT_LT(c.r, 1.0f);
  EXPECT_GT(c.b, 0.0f);
  EXPECT_LT(c.a, 1.0f);
}

}  // namespace
