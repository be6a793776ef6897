/*
 * Simulates particles on the CPU in world space and joins the current renderer's list while
 * enabled. LateUpdate passes the frame time to simulate(), which moves and ages the living
 * particles, drops the expired ones and, while playing, emits new ones at the set rate. Steady
 * emission and bursts both go through spawn(), so the cap holds for both. Colour and size are not
 * stored but worked out from a particle's age when asked for.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/data/Fields.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kParticleLimit = 10000;

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Awake() {
  // Each system its own sequence, so bursts do not all look alike.
  rng_ ^= std::uint32_t(reinterpret_cast<std::uintptr_t>(this) >> 4) * 2654435761u;
  // Zero is a fixed point of xorshift: from it random01() would return 0 for ever.
  if (rng_ == 0) rng_ = 1;
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Only a start from the stopped state resets the clock, so calling this while playing does not
  // prolong a non-looping run.
  if (!playing_) {
    playTime_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

float ParticleSystem::random01() {
  // xorshift32: cheap, and independent of the game's Random.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
  return float(rng_ >> 8) / float(1 << 24);
}

void ParticleSystem::spawn() {
  // A negative maxParticles counts as 0. At the cap the new particle is dropped; no living one
  // makes room for it.
  int cap = std::clamp(maxParticles, 0, kParticleLimit);
  if (int(particles_.size()) >= cap) return;
  const Transform& t = transform();
  // A direction within the cone around forward: uniform over the cap's area.
  float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
  // At 90 degrees cosMax is 0 and directions fill the forward half sphere; at 180 it is -1 and
  // they fill the whole sphere.
  float z = 1.0f - random01() * (1.0f - cosMax);
  float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  float phi = random01() * glm::two_pi<float>();
  glm::vec3 local(ring * std::cos(phi), ring * std::sin(phi), -z);
  Particle p;
  p.position = t.position();
  p.velocity = t.rotation() * local * startSpeed * (0.8f + 0.4f * random01());
  // The floor keeps the divisions by lifetime in colorOf() and sizeOf() away from zero.
  p.lifetime = std::max(0.01f, startLifetime * (0.85f + 0.3f * random01()));
  p.sizeScale = 0.8f + 0.4f * random01();
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) return;
  const glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
  // The clamp stops strong drag from reversing the motion: drag 2 keeps 0.8 of the velocity at dt
  // 0.1, and 0 rather than -0.2 at dt 0.6.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees their places under the cap for this step's
  // new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  playTime_ += dt;
  // The step that reaches the duration emits nothing more; living particles were already moved
  // above and go on in later steps.
  if (!looping && playTime_ >= duration) {
    playing_ = false;
    return;
  }
  if (emission.enabled && emission.rateOverTime > 0) {
    // At 20 a second and dt 0.016 each step adds 0.32: the fourth reaches 1.28, spawns one and
    // carries 0.28. Particles refused by the cap are still paid off, so no backlog bursts out
    // later.
    emitDebt_ += emission.rateOverTime * dt;
    int whole = int(emitDebt_);
    emitDebt_ -= float(whole);
    Emit(whole);
  }
}

Color ParticleSystem::colorOf(const Particle& p) const {
  return lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return (startSize + (endSize - startSize) * t) * p.sizeScale;
}

void ParticleSystem::LateUpdate() { simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() {
  if (auto* r = Renderer::current()) r->add(*this);
}
void ParticleSystem::OnDisable() {
  if (auto* r = Renderer::current()) r->remove(*this);
}
void ParticleSystem::OnDestroy() { OnDisable(); }

// --- authored fields ---------------------------------------------------------

void ParticleEmission::describeFields(engine::Fields<ParticleEmission>& f) {
  f.add("enabled", &ParticleEmission::enabled).add("rateOverTime", &ParticleEmission::rateOverTime);
}

void ParticleSystem::describeFields(engine::Fields<ParticleSystem>& f) {
  f.add("playOnAwake", &ParticleSystem::playOnAwake)
      .add("looping", &ParticleSystem::looping)
      .add("duration", &ParticleSystem::duration)
      .add("emission", &ParticleSystem::emission)
      .add("startColor", &ParticleSystem::startColor)
      .add("endColor", &ParticleSystem::endColor)
      .add("startSize", &ParticleSystem::startSize)
      .add("endSize", &ParticleSystem::endSize)
      .add("startSpeed", &ParticleSystem::startSpeed)
      .add("startLifetime", &ParticleSystem::startLifetime)
      .add("gravityModifier", &ParticleSystem::gravityModifier)
      .add("spreadAngle", &ParticleSystem::spreadAngle)
      .add("drag", &ParticleSystem::drag)
      .add("maxParticles", &ParticleSystem::maxParticles)
      .add("blend", &ParticleSystem::blend)
      .add("texture", &ParticleSystem::texture);
}

}  // namespace engine
