#pragma once
// The makeup pixel programs: a sprite shown through its 8-bit mask (material texture "_MaskTex"),
// as the drawing layer's named programs. Registered when the game starts (static registration in
// MaskPrograms.cpp); MaskManager's material templates name them.
//
// Every program draws the sprite tinted by its renderer's colour, multiplied by the mask
// (coverage 255 shows it, 0 hides it), and reads the hint parameter "_Blend" (1 = plain):
//   Erase     a lower _Blend also shows the unpainted part faintly, at (1 - _Blend) opacity, so an
//             idle player sees where to paint. Without a mask nothing is shown (nothing painted).
//   Restore   a lower _Blend fades what is left to _Blend opacity. Without a mask the sprite shows.
//   Gradient  Restore's rules; the sprite's colour is multiplied by a gradient across the sprite
//             at "_Angle" degrees (0: left to right), keys as the character writes them:
//             "_Colors" colour keys "_Color{j}" at "_ColorTime{j}", "_Alphas" alpha keys
//             "_Alpha{k}" at "_AlphaTime{k}" (no keys: white).
//   Pattern   Restore's rules; a repeating pattern, "_GlitterTex" (else "_Patern" when it is not
//             the sprite's own image), is laid over the sprite inside its shape, repeated
//             tiling x tiling times across it and shifted by its offset.
// Composed looks (gradient, pattern) are cached per sprite image and parameters, a few at a time.
namespace game::MaskPrograms {

inline constexpr const char* kErase = "Blushwork/MaskedSprite_Erase";
inline constexpr const char* kRestore = "Blushwork/MaskedSprite_Restore";
inline constexpr const char* kGradient = "Blushwork/MaskedSprite_Gradient";
inline constexpr const char* kPattern = "Blushwork/MaskedSprite_Pattern";

// Registers the four programs (idempotent; the game registers them at start-up).
void RegisterAll();

}  // namespace game::MaskPrograms
