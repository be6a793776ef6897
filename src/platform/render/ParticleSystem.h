#pragma once
// Sparks, smoke, nitro flames: camera-facing soft discs (or a picture) that
// fly from the object along its forward (-Z) within a cone, fall with gravity
// and fade from the start to the end colour. Simulated in LateUpdate in world
// space, headless too; drawn by the renderer after the opaque scene.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };
template <>
struct EnumNames<ParticleBlend> {
  static constexpr std::pair<ParticleBlend, const char*> values[] = {{ParticleBlend::Alpha, "Alpha"},
                                                                     {ParticleBlend::Additive, "Additive"}};
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 20.0f;  // particles a second while playing

  static void describeFields(engine::Fields<ParticleEmission>& f);
};

struct Particle {
  glm::vec3 position{0}, velocity{0};
  float age = 0, lifetime = 1;
  float sizeScale = 1;  // per-particle variation
};

class ParticleSystem : public Component {
 public:
  int rendererSlot = -1;  // the renderer's bookkeeping (see SlotList)
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  // seconds of emission when not looping
  ParticleEmission emission;
  Color startColor = Color::white();
  Color endColor = {1, 1, 1, 0};
  float startSize = 0.3f, endSize = 0.6f;
  float startSpeed = 2.0f;
  float startLifetime = 1.0f;
  float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
  float spreadAngle = 20.0f;     // half-angle of the emission cone, degrees
  float drag = 0.0f;             // share of velocity lost per second
  int maxParticles = 200;
  ParticleBlend blend = ParticleBlend::Alpha;
  SpritePtr texture;

  static void describeFields(engine::Fields<ParticleSystem>& f);

  void Play();
  // Stops emitting; the living particles fly on unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits now, playing or not (bursts: a crash, a coin).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `dt` seconds of game time (LateUpdate does this each frame).
  void simulate(float dt);
  // Colour and size of a particle at its age, as drawn.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void Awake() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float random01();
  void spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;  // fractional particles carried to the next frame
  std::uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace engine
