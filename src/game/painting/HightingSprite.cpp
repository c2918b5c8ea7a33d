/*
 * Animates the `_Blend` value of one sprite's material while the player is idle. SetHL_Sprite
 * chooses the sprite and restarts the timers, and Update then advances them frame by frame.
 * ResetDefualymaterial acts on the sprite still held here, so it has to run before SetHL_Sprite
 * swaps in the next one.
 */
#include "game/painting/HightingSprite.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::HightingSprite)

namespace game {

namespace {
constexpr const char* kBlend = "_Blend";
}

// Keys must be in ascending time order. With keys (0, 1) and (1, 0), t = 0.25 gives f = 0.25 and
// the value 0.75. Where two keys share a time, the first one's value holds at exactly that time.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t, float fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return bw::Lerp(keys[i - 1].value, keys[i].value, f);
    }
  return keys.back().value;
}

void HightingSprite::Awake() { Instance = this; }

void HightingSprite::OnDestroy() {
  // Another object may have taken Instance in its own Awake; that one must stay published.
  if (Instance == this) Instance = nullptr;
}

bw::Material* HightingSprite::Mat() const {
  bw::SpriteRenderer* r = _spriteRenderer.get();
  return r ? &r->material() : nullptr;
}

void HightingSprite::SetHL_Sprite(bw::SpriteRenderer* spriteRenderer, ScratchMode scratchMode,
                                  bool IsEyebrow) {
  CurrentDelay = 0;
  DoHighlight = !IsEyebrow;
  _spriteRenderer.Reset(spriteRenderer);
  CurrentscratchMode = scratchMode;
  Defualt_Value_Min = Defualt_Value_Max = 1;
  if (bw::Material* m = Mat()) m->SetFloat(kBlend, 1);
  t = scratchMode == ScratchMode::Restore ? 0.0f : 1.0f;
}

void HightingSprite::ResetDefualymaterial(ScratchMode scratchMode, ExtraScratchMode extraScratchMode) {
  bw::SpriteRenderer* r = _spriteRenderer.get();
  if (scratchMode != ScratchMode::Restore || !r) return;
  std::optional<bw::Sprite> sprite = r->CurrentSprite();
  if (extraScratchMode == ExtraScratchMode::None) {
    // A fresh material of the renderer's own: the old copy and its mask are freed with it.
    r->SetSharedMaterial(std::make_shared<bw::Material>(DefualtMat));
  }
  // A material just rebuilt from DefualtMat does not know this sprite's image, so it is put back
  // here.
  r->material().SetTexture("_MainTex", sprite ? sprite->texture : nullptr);
}

void HightingSprite::Update() {
  bw::Material* m = Mat();
  if (!m || !DoHighlight) return;
  bw::Input* input = bw::Input::Of(world());
  const bool touched = input && input->touchCount() > 0;
  if (touched) {
    m->SetFloat(kBlend, float(Defualt_Value_Min));
    CurrentDelay = 0;
    t = CurrentscratchMode == ScratchMode::Restore ? 0.0f : 1.0f;
    return;
  }
  CurrentDelay += world().clock().deltaTime;
  if (CurrentDelay <= WaitDelay) {
    m->SetFloat(kBlend, float(Defualt_Value_Min));
    return;
  }
  t += world().clock().deltaTime * speed;
  m->SetFloat(kBlend, EvaluateCurve(animationCurve, t, float(Defualt_Value_Min)));
  // Wraps after sampling and drops the overshoot: at speed 10 with 0.02 s frames, t = 0.9 is
  // sampled at 1.1, then restarts from 0.
  if (t > 1) t = 0;
}

}  // namespace game
