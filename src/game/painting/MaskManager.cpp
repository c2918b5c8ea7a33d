/*
 * Turns a sprite into the painting surface by combining its material with a mode's template,
 * handing it to the MaskSurface and pointing the idle hint at it. SetScratchAbleTexture is the
 * main path, and RestorePainted runs it before loading stored mask pixels. The stored
 * `_ScratchMode` and `_extraScratchMode` describe the surface chosen last, and the next switch
 * needs them to undo its look. A Restore layer goes from a full mask to a clear one and an Erase
 * layer the other way, so the reset and completion methods mirror each other.
 */
#include "game/painting/MaskManager.h"

#include <algorithm>

#include "game/character/EyebrowSelector.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/HightingSprite.h"
#include "game/painting/MaskPrograms.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MaskManager)

namespace game {

namespace {

// A sprite is an eyebrow when its object carries the eyebrow marker, or its name says so (the
// brow art is named that way).
bool IsEyebrow(bw::SpriteRenderer& sprite) {
  return sprite.GetComponent<EyebrowSelector>() != nullptr ||
         sprite.gameObject()->name().find("Eyebrow") != std::string::npos ||
         sprite.gameObject()->name().find("EyeBrow") != std::string::npos;
}

// The template's parameters over the renderer's current ones: colours, gradients and glitter that
// the character gave the sprite before it became the surface survive; the program is the template's.
bw::MaterialDesc Merge(const bw::MaterialDesc& current, const bw::MaterialDesc& templ) {
  // Starting from the current description and writing the template over it means the template wins
  // wherever both set the same name.
  bw::MaterialDesc out = current;
  out.program = templ.program;
  for (auto& [k, v] : templ.floats) out.floats[k] = v;
  for (auto& [k, v] : templ.ints) out.ints[k] = v;
  for (auto& [k, v] : templ.colors) out.colors[k] = v;
  for (auto& [k, v] : templ.textures) out.textures[k] = v;
  return out;
}

// The idle hint: the service locator's, else the scene's one.
HightingSprite* Hint() {
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (HightingSprite* h = refs->_HightingSprite.get()) return h;
  return HightingSprite::Instance;
}

}  // namespace

void MaskManager::Awake() {
  Instance = this;
  MaskPrograms::RegisterAll();
  // The scene's own reference wins, then the set-up's, then the service locator's. If none is
  // there yet, Surface() asks the locator again on each call, so a locator that wakes later still
  // works.
  if (!_MaskSurface && _MaskSurfaceSetup) _MaskSurface = _MaskSurfaceSetup->_MaskSurface;
  if (!_MaskSurface && ReferenceManager::Instance) _MaskSurface = ReferenceManager::Instance->_MaskSurface;
}

void MaskManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

MaskSurface* MaskManager::Surface() const {
  if (MaskSurface* s = _MaskSurface.get()) return s;
  if (ReferenceManager::Instance) return ReferenceManager::Instance->_MaskSurface.get();
  return nullptr;
}

bw::MaterialDesc MaskManager::MaterialFor(ScratchMode mode, ExtraScratchMode extra) const {
  // Plain Restore is the starting choice. Erase is tested first, so `extra` has no effect in that
  // mode.
  const bw::MaterialDesc* desc = &ScratchAble_Mat;
  const char* program = MaskPrograms::kRestore;
  if (mode == ScratchMode::Erase) {
    desc = &RecorAble_Mat;
    program = MaskPrograms::kErase;
  } else if (extra == ExtraScratchMode::RestoreWith_ExtraTexture) {
    desc = &RecorAble_Mat_WithExtraTextureEffect;
    program = MaskPrograms::kPattern;
  } else if (extra == ExtraScratchMode::RestoreWith_Gradient) {
    desc = &RecorAble_Mat_WithGradient;
    program = MaskPrograms::kGradient;
  }
  bw::MaterialDesc out = *desc;
  // A program equal to that of a default-constructed MaterialDesc counts as not authored, just
  // like an empty one.
  if (out.program.empty() || out.program == bw::MaterialDesc{}.program) out.program = program;
  return out;
}

void MaskManager::SetScratchAbleTexture(bw::SpriteRenderer* sprite, ScratchMode mode,
                                        ExtraScratchMode extra) {
  if (!sprite) {
    bw::Log::Warn("MaskManager: no sprite to paint");
    return;
  }
  MaskSurface* surface = Surface();
  if (!surface) {
    bw::Log::Warn("MaskManager: no mask surface in the scene");
    return;
  }
  // Must come before the two modes are overwritten: they still describe the previous surface, and
  // the hint still holds its sprite. On the first call the default mode is Erase, unless the scene
  // says otherwise, and nothing is reset.
  if (HightingSprite* hint = Hint()) hint->ResetDefualymaterial(_ScratchMode, _extraScratchMode);

  _extraScratchMode = extra;
  _ScratchMode = mode;
  ScratchTexture.Reset(sprite);
  // A sprite painted again keeps its place in the list and only has its modes updated, so the
  // order stays that of first painting.
  auto known = std::find_if(painted_.begin(), painted_.end(), [sprite](const PaintedSprite& p) { return p.sprite.get() == sprite; });
  if (known == painted_.end()) painted_.push_back({bw::Ref<bw::SpriteRenderer>(sprite), mode, extra});
  else known->mode = mode, known->extra = extra;
  if (MaskSurfaceSetup* setup = _MaskSurfaceSetup.get()) setup->ScratchSurfaceSprite.Reset(sprite);
  surface->SurfaceTransform.Reset(sprite->gameObject());
  surface->SurfaceRenderer.Reset(sprite);

  std::optional<bw::Sprite> image = sprite->CurrentSprite();
  std::shared_ptr<bw::Texture> texture = image ? image->texture : nullptr;
  bw::MaterialDesc desc = Merge(sprite->sharedMaterial()->desc(), MaterialFor(mode, extra));
  // `_Patern` receives the sprite's own image, which PatternProgram treats as no pattern; the
  // visible pattern then has to come from `_GlitterTex`. Only the texture member is replaced, so
  // tiling and offset from the template remain.
  if (mode == ScratchMode::Restore && extra == ExtraScratchMode::RestoreWith_ExtraTexture)
    desc.textures["_Patern"].texture = texture;
  else if (mode == ScratchMode::Restore && extra == ExtraScratchMode::RestoreWith_Gradient)
    desc.textures["_SpriteTex"].texture = texture;
  desc.textures["_MainTex"].texture = texture;
  // The sprite's own copy: the templates stay untouched, and the copy (with its mask) is freed when
  // the sprite gets another material or is destroyed.
  sprite->material().desc() = std::move(desc);

  // The mask is set up once the new material is in place, and SetScratchMode then brings it to the
  // mode's starting state.
  surface->SetScratchTexture(texture);
  SetScratchMode(mode);

  // Runs last because SetHL_Sprite writes `_Blend` = 1 into the sprite's material, which must land
  // on top of the merged values.
  if (HightingSprite* hint = Hint()) hint->SetHL_Sprite(sprite, mode, IsEyebrow(*sprite));
}

// Destroyed sprites are removed here, on reading. The reference is to the live list, so making
// another sprite the surface while iterating over it can invalidate the iterators.
const std::vector<MaskManager::PaintedSprite>& MaskManager::Painted() {
  std::erase_if(painted_, [](const PaintedSprite& p) { return !p.sprite; });
  return painted_;
}

std::shared_ptr<bw::Texture> MaskManager::MaskOf(bw::SpriteRenderer& sprite) {
  return sprite.material().GetTexture("_MaskTex");
}

// After a false result caused by the mask size, the sprite is still the surface, with its mask in
// the mode's starting state.
bool MaskManager::RestorePainted(bw::SpriteRenderer* sprite, ScratchMode mode, ExtraScratchMode extra, int width,
                                 int height, const std::vector<uint8_t>& pixels) {
  SetScratchAbleTexture(sprite, mode, extra);
  MaskSurface* surface = Surface();
  std::shared_ptr<bw::Texture> mask = sprite ? MaskOf(*sprite) : nullptr;
  // A null sprite ends here through its null mask. The byte count is compared as size_t, so a
  // large width times height does not overflow int; a 4 x 3 mask needs exactly 12 bytes.
  if (!surface || !mask || mask->Width() != width || mask->Height() != height ||
      pixels.size() != size_t(width) * size_t(height))
    return false;
  // Handed to the surface as a picture whose alpha it copies: the surface's own mask keeps its sum exact.
  auto picture = bw::Texture::Create(width, height, bw::PixelFormat::A8);
  if (!picture) return false;
  // Copied row by row because a texture row may take more memory than its visible width.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + size_t(y) * size_t(width), size_t(width), picture.value()->MutableRow(y));
  surface->SetScratchTexture(picture.value());
  return true;
}

// The mode goes to the surface only. `_ScratchMode` keeps the value from SetScratchAbleTexture,
// which UpdateprogressTo_Full_UsingLastState and the next surface switch read.
void MaskManager::SetScratchMode(ScratchMode mode) {
  MaskSurface* surface = Surface();
  if (!surface) return;
  surface->SetMode(mode);
  if (mode == ScratchMode::Restore)
    surface->FillInstantly();
  else
    surface->ClearInstantly();
}

void MaskManager::ResetProgress(ScratchMode mode) {
  MaskSurface* surface = Surface();
  if (!surface) return;
  if (mode == ScratchMode::Restore)
    surface->FillInstantly();
  else
    surface->ClearInstantly();
}

void MaskManager::UpdateprogressTo_Full(ScratchMode mode) {
  MaskSurface* surface = Surface();
  if (!surface) return;
  surface->SetMode(mode);
  if (mode == ScratchMode::Restore)
    surface->ClearInstantly();
  else
    surface->FillInstantly();
}

void MaskManager::UpdateprogressTo_Full_UsingLastState() {
  MaskSurface* surface = Surface();
  if (!surface) return;
  if (_ScratchMode == ScratchMode::Restore)
    surface->ClearInstantly();
  else
    surface->FillInstantly();
}

// The image is remembered here and in the set-up even without a surface. The surface comes last
// because its call moves the pointer away.
void MaskManager::SetEraseTexture(std::shared_ptr<bw::Texture> texture, float size) {
  EraseTexture = texture;
  if (MaskSurfaceSetup* setup = _MaskSurfaceSetup.get()) setup->BrushTexture = texture;
  if (MaskSurface* surface = Surface()) {
    surface->SetBrushTexture(std::move(texture));
    surface->SetBrushScale({size, size});
  }
}

void MaskManager::UpdateBrushSize(float size) {
  if (MaskSurface* surface = Surface()) surface->SetBrushScale({size, size});
}

}  // namespace game
