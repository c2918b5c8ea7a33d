#pragma once
// HightingSprite: the idle hint. When the player has not touched the screen for WaitDelay seconds,
// the current painting surface pulses: its material's "_Blend" follows animationCurve (see
// MaskPrograms.h for what _Blend shows). Any touch puts it back to Defualt_Value_Min at once.
// Eyebrow sprites get no pulse. One per game scene (Instance set on wake).
//
// ResetDefualymaterial gives a Restore layer its default material back when the next surface is
// chosen (an Erase layer keeps its mask material, so it stays painted). Giving the sprite a new
// material frees its mask.
#include <vector>

#include "game/painting/MaskSurface.h"
#include "platform/render/Material.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class SpriteRenderer;
}

namespace game {

// A curve as keys (time, value), evaluated linearly between them and held flat outside.
struct CurveKey {
  float time = 0;
  float value = 0;
  BW_RECORD_FIELDS(time, value)
};
float EvaluateCurve(const std::vector<CurveKey>& keys, float t, float fallback = 1);

class HightingSprite : public bw::Component {
  BW_COMPONENT(HightingSprite, bw::Component)
 public:
  static inline HightingSprite* Instance = nullptr;

  bw::Ref<bw::SpriteRenderer> _spriteRenderer;  // the highlighted sprite
  float WaitDelay = 2;                          // seconds without a touch before the pulse
  float speed = 10;
  float Final_speed = 10;
  float CurrentDelay = 0;
  // DefualtMat: the plain sprite material a Restore layer returns to; the gradient and texture
  // variants are authored for completeness (the Restore variants keep their look).
  bw::MaterialDesc DefualtMat;
  bw::MaterialDesc DefualtMat_Gradient;
  bw::MaterialDesc DefualtMat_Texture;
  std::vector<CurveKey> animationCurve;
  float t = 0;
  int Defualt_Value_Min = 1;
  int Defualt_Value_Max = 1;
  ScratchMode CurrentscratchMode = ScratchMode::Erase;
  bool DoHighlight = false;

  BW_FIELDS(_spriteRenderer, WaitDelay, speed, Final_speed, DefualtMat, DefualtMat_Gradient,
            DefualtMat_Texture, animationCurve, Defualt_Value_Min, Defualt_Value_Max)

  // The sprite's own material copy (Mat in the game's vocabulary): null without a sprite.
  bw::Material* Mat() const;

  void SetHL_Sprite(bw::SpriteRenderer* spriteRenderer, ScratchMode scratchMode, bool IsEyebrow);
  void ResetDefualymaterial(ScratchMode scratchMode, ExtraScratchMode extraScratchMode);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace game
