#pragma once
// ParticleSystem: simple CPU particles. While emitting it spawns `rateOverTime` particles a second
// (plus `burst` at Play), each living `startLifetime` seconds, moving at `startSpeed` world units a
// second in a direction within `spreadDegrees` of `direction`, pulled by `gravity`, shrinking and
// fading towards the end of its life when asked. Particles are drawn as the sprite (or as soft
// dots without one) tinted by `startColor`. Child objects' particle systems play and stop with
// their parent ("child systems"). Randomness comes from the world's seeded generator, so headless
// runs replay identically. Simulation runs in game time.
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAsset.h"

namespace bw {

class ParticleSystem : public Renderer {
  BW_COMPONENT(ParticleSystem, Renderer)
 public:
  bool playOnAwake = false;
  bool emitting = false;  // "emission on": set by Play/Stop, or directly
  float rateOverTime = 20;
  int burst = 0;
  int maxParticles = 200;
  float startLifetime = 0.6f;
  float startSpeed = 1.0f;
  float startSize = 0.15f;  // world units
  Color startColor = Color::White();
  Vec2 direction{0, 1};
  float spreadDegrees = 180;
  Vec2 gravity{0, 0};
  bool fadeOut = true;
  bool shrink = false;
  bool simulateInWorldSpace = true;
  SpriteAsset sprite;
  BW_FIELDS(playOnAwake, emitting, rateOverTime, burst, maxParticles, startLifetime, startSpeed, startSize, startColor,
            direction, spreadDegrees, gravity, fadeOut, shrink, simulateInWorldSpace, sprite)

  struct Particle {
    Vec2 position;  // world (or local, without world-space simulation)
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;
  };

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear();
  bool isEmitting() const { return emitting; }
  // Alive particles or still emitting.
  bool isPlaying() const { return emitting || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  void Emit(int count);
  // Advances by dt seconds (called every frame from Update with game time).
  void Simulate(float dt);

  void Draw(const DrawContext& ctx) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  float emitDebt_ = 0;
};

}  // namespace bw
