/*
 * Spawns, moves, ages and draws particles held in one list. Each Update passes the frame's game
 * time to Simulate, which emits first, then moves, then erases the expired; Draw only reads the
 * list. Stop ends emission but lets living particles finish, while Clear drops them at once.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Compositor.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace bw {

BW_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  emitting = true;
  if (burst > 0 && gameObject()) Emit(burst);
  if (!withChildren || !gameObject()) return;
  // The list may hold this system too, hence the check. Passing false keeps each child from
  // walking its own children again.
  for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
  emitting = false;
  emitDebt_ = 0;
  if (!withChildren || !gameObject()) return;
  for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) child->Stop(false);
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  World& w = world();
  Vec2 origin = simulateInWorldSpace ? gameObject()->position().xy() : Vec2{0, 0};
  float baseAngle = std::atan2(direction.y, direction.x);
  // At the cap the remaining spawns are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The spread applies to either side, so 180 covers the full circle. The order of the random
    // draws matters: changing it changes replays.
    float a = baseAngle + w.RandomRange(-spreadDegrees, spreadDegrees) * kDeg2Rad;
    float speed = startSpeed * w.RandomRange(0.6f, 1.0f);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    // The floor keeps Draw's division by lifetime away from zero.
    p.lifetime = std::max(0.01f, startLifetime * w.RandomRange(0.8f, 1.0f));
    p.size = startSize * w.RandomRange(0.7f, 1.0f);
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (emitting && rateOverTime > 0) {
    // Carries fractions between frames: at 20 a second and 0.016 s steps the debt grows by 0.32,
    // so the fourth step reaches 1.28, emits one and keeps 0.28.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
  }
  for (auto& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

void ParticleSystem::Update() { Simulate(world().clock().deltaTime); }

void ParticleSystem::Draw(const DrawContext& ctx) {
  if (particles_.empty()) return;
  Affine toTarget = simulateInWorldSpace ? ctx.worldToTarget : ctx.worldToTarget * gameObject()->LocalToWorld();
  std::optional<Sprite> art;
  if (!sprite.empty()) {
    // If the sprite fails to load, art stays empty and dots are drawn instead.
    if (auto s = world().Service<SpriteLibrary>().Get(sprite, startSize * ctx.pixelsPerUnit / 64)) art = s.value();
  }
  for (const auto& p : particles_) {
    float life = p.age / p.lifetime;
    Color c = p.color;
    if (fadeOut) c.a *= 1 - life;
    float size = shrink ? p.size * (1 - life) : p.size;
    if (c.a <= 0.003f || size <= 0) continue;
    if (art) {
      Vec2 ws = art->WorldSize();
      // Fits the longer side to size: a 2 x 1 sprite at 0.15 gets k = 0.075 and draws 0.15 x
      // 0.075.
      float k = size / std::max(ws.x, ws.y);
      Affine m = toTarget * Affine::Translate(p.position) * Affine::Scale({k, k}) * art->LocalPixelsToWorld();
      ctx.compositor.DrawSprite(*art, m, c);
    } else {
      Rect r{p.position.x - size / 2, p.position.y - size / 2, size, size};
      ctx.compositor.FillRoundedRect(r, size / 2, c, toTarget);
    }
  }
}

}  // namespace bw
