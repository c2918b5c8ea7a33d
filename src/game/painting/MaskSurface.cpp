/*
 * Shows one sprite at a time through a coverage mask and lets brush stamps raise or lower that
 * coverage. A screen position goes through the camera and the inverse of the sprite's draw
 * transform to image pixels, then is scaled to mask pixels, where the brush lands.
 * SetScratchTexture has to succeed first, since stamping, filling, wiping and undoing do nothing
 * without a mask. Whatever alters the mask ends in MarkChanged, which makes the attached meters
 * measure at once. While a stroke is open, the history is told of the area before each stamp, so
 * that the stroke can be taken back.
 */
#include "game/painting/MaskSurface.h"

#include <algorithm>
#include <cmath>

#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/PaintingScreen.h"
#include "game/painting/StrokeHistory.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/render/MaskStamp.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MaskSurface)

namespace game {

namespace {
// Sprite pixels whose alpha is at or below this do not count towards the painted share.
constexpr float kAlphaCutOff = 0.01f;
// Has to match the parameter name the mask programs read, or the sprite is drawn as if it had no
// mask.
constexpr const char* kMaskParam = "_MaskTex";
}  // namespace

MaskSurface::MaskSurface() : history_(std::make_unique<StrokeHistory>()) {}
// Defined here and not in the header, because the unique_ptr members need the complete mask, brush
// and history types to delete them.
MaskSurface::~MaskSurface() = default;

void MaskSurface::SetMode(ScratchMode mode) { Mode = mode; }

// The history goes before the mask is filled: its steps describe the old contents, and undoing one
// later would put stale pixels into the full mask.
void MaskSurface::FillInstantly() {
  if (!mask_) return;
  ForgetStrokes();
  mask_->Fill();
  MarkChanged();
}

void MaskSurface::ClearInstantly() {
  if (!mask_) return;
  ForgetStrokes();
  mask_->Clear();
  MarkChanged();
}

std::shared_ptr<bw::Texture> MaskSurface::MaskTexture() const { return mask_ ? mask_->texture() : nullptr; }

float MaskSurface::CoveredShare() const { return mask_ ? float(mask_->CoveredShare()) : 0.0f; }

void MaskSurface::SetScratchTexture(const std::shared_ptr<bw::Texture>& texture) {
  bw::SpriteRenderer* renderer = SurfaceRenderer.get();
  if (!renderer) {
    bw::Log::Warn("MaskSurface: no surface renderer; nothing to paint");
    return;
  }
  if (!SurfaceTransform) SurfaceTransform.Reset(renderer->gameObject());
  std::optional<bw::Sprite> sprite = renderer->CurrentSprite();
  if (!sprite || !sprite->Valid()) {
    bw::Log::Warn("MaskSurface: \"", renderer->gameObject()->Path(), "\" has no sprite; nothing to paint");
    // Without a mask, later stamps, fills and wipes return early instead of writing into the
    // previous sprite's mask.
    mask_.reset();
    imageSize_ = {0, 0};
    return;
  }
  const int divisor = std::max(1, int(quality));
  // Integer division, so a rect of 1023 x 3 at Low (4) gives 255 x 0, and the clamp lifts the zero
  // side to 1.
  const int maskW = std::clamp(int(sprite->rect.width) / divisor, 1, bw::Texture::kMaxSide);
  const int maskH = std::clamp(int(sprite->rect.height) / divisor, 1, bw::Texture::kMaxSide);
  auto made = bw::CoverageMask::Create(maskW, maskH);
  if (!made) {
    bw::Log::Warn("MaskSurface: ", made.message());
    return;
  }
  // The previous mask stays with the material of the sprite it was made for (and dies with it).
  ForgetStrokes();
  mask_ = std::move(made).value();
  imageSize_ = {sprite->rect.width, sprite->rect.height};
  // Leaving transparent pixels out lets the share reach exactly 1 once the visible part is
  // covered, which the meter's completion test in Erase mode needs.
  mask_->SetCountedFromAlpha(*sprite->texture, sprite->rect, kAlphaCutOff);
  renderer->material().SetTexture(kMaskParam, mask_->texture());
  brushDirty_ = true;  // a new mask may have another pixel ratio

  mask_->Clear();
  if (texture) {
    // The sprite's own texture may hold more than this sprite, so only its rect is copied; another
    // texture is taken whole.
    bw::Rect from = texture == sprite->texture
                        ? sprite->rect
                        : bw::Rect{0, 0, float(texture->Width()), float(texture->Height())};
    mask_->CopyAlphaFrom(*texture, from);
  }
  // Called once, after both the clear and the copy, so meters do not measure the empty mask in
  // between.
  MarkChanged();
}

void MaskSurface::SetBrushTexture(std::shared_ptr<bw::Texture> brush) {
  // Compares pointers, not pixels: an image altered in place does not cause a rebuild.
  if (brush == BrushTexture) return;
  BrushTexture = std::move(brush);
  brushDirty_ = true;
}

void MaskSurface::SetBrushScale(bw::Vec2 scale) {
  if (scale == BrushScale) return;
  BrushScale = scale;
  brushDirty_ = true;
}

// The brush in mask pixels: its image size times the scale, times the mask's share of the image.
bool MaskSurface::EnsureBrush() {
  if (!mask_ || !BrushTexture) return false;
  // For a 512 pixel wide image at Medium the mask is 256 wide and kx is 0.5, so a 100 pixel brush
  // at scale -0.8 becomes 40 mask pixels wide. The sign of the scale has no effect.
  const float kx = float(mask_->Width()) / std::max(1.0f, imageSize_.x);
  const float ky = float(mask_->Height()) / std::max(1.0f, imageSize_.y);
  const float w = float(BrushTexture->Width()) * std::fabs(BrushScale.x) * kx;
  const float h = float(BrushTexture->Height()) * std::fabs(BrushScale.y) * ky;
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  const int bw = std::clamp(int(std::lround(w)), 1, bw::Texture::kMaxSide);
  const int bh = std::clamp(int(std::lround(h)), 1, bw::Texture::kMaxSide);
  // The size is compared as well as the flag, which catches a BrushScale written directly to the
  // public field. The flag catches a new image that happens to give the same size.
  if (!brushDirty_ && brush_ && brush_->Width() == bw && brush_->Height() == bh) return true;
  // On failure the dirty flag and the old brush stay as they are. A build that was due because of
  // the flag is tried again at the next stamp.
  auto built = bw::ScaledBrush::Build(*BrushTexture, bw, bh);
  if (!built) {
    bw::Log::Warn("MaskSurface: ", built.message());
    return false;
  }
  brush_ = std::make_unique<bw::ScaledBrush>(std::move(built).value());
  brushDirty_ = false;
  ++brushBuilds_;
  return true;
}

bool MaskSurface::ScratchAtImagePixel(bw::Vec2 imagePixel) {
  if (!EnsureBrush()) return false;
  // With a mask half the image's size, image x 101 is mask x 50.5; a brush 9 wide then starts at
  // floor(50.5 - 4.5 + 0.5) = 46 and covers columns 46 to 54.
  const float kx = float(mask_->Width()) / imageSize_.x;
  const float ky = float(mask_->Height()) / imageSize_.y;
  // The brush is centred on the point; its top-left lands on the nearest whole mask pixel.
  const double left = std::floor(double(imagePixel.x) * kx - brush_->Width() * 0.5 + 0.5);
  const double top = std::floor(double(imagePixel.y) * ky - brush_->Height() * 0.5 + 0.5);
  if (!std::isfinite(left) || !std::isfinite(top)) return false;
  // Far outside is simply outside; keep the numbers in int range before the exact clip.
  const double limit = 4.0 * bw::Texture::kMaxSide;
  // Mask and brush are at most kMaxSide a side, so a stamp held at four times that distance still
  // misses the mask and is not pulled onto its edge.
  const int l = int(std::clamp(left, -limit, limit));
  const int t = int(std::clamp(top, -limit, limit));
  // Max / min rather than adding: overlapping dabs never make the mask harder than the brush, so a
  // stroke keeps the brush's soft edge however closely its dabs are spaced.
  const bw::StampOp op = Mode == ScratchMode::Erase ? bw::StampOp::Raise : bw::StampOp::Lower;
  // Must come before Stamp, while the old pixels are still there. A stamp made with no stroke open
  // is applied but not recorded.
  if (history_->StrokeOpen())
    history_->BeforeWrite(*mask_, bw::ClipStamp(mask_->Width(), mask_->Height(), l, t, brush_->Width(), brush_->Height()));
  if (!mask_->Stamp(*brush_, l, t, op)) return false;
  MarkChanged();
  return true;
}

// Use imagePixel only when this returns true: the last check can fail after a non-finite value has
// been written to it.
bool MaskSurface::ScreenToImagePixel(bw::Vec2 screenPosition, bw::Vec2& imagePixel) const {
  bw::SpriteRenderer* renderer = SurfaceRenderer.get();
  bw::Camera* camera = ResolveCamera();
  if (!renderer || !camera || !mask_) return false;
  std::optional<bw::Sprite> sprite = renderer->CurrentSprite();
  if (!sprite || !sprite->Valid()) return false;
  bw::Vec3 world = painting::ScreenToWorld(*camera, screenPosition);
  bw::GameObject* object = renderer->gameObject();
  // Object space -> sprite-local pixels: the inverse of what the renderer draws with.
  bw::Affine flip = bw::Affine::Scale({renderer->flipX ? -1.0f : 1.0f, renderer->flipY ? -1.0f : 1.0f});
  // Applied from right to left: sprite pixels to sprite units, then the flip, then the object's
  // transform.
  bw::Affine pixelsToWorld = object->LocalToWorld() * flip * sprite->LocalPixelsToWorld();
  // An object scaled to zero on an axis has no inverse.
  if (pixelsToWorld.Determinant() == 0) return false;
  // Sprites drawn from a rasterised copy keep the same rect in design pixels, so image pixels are
  // the scale-1 sprite's pixels.
  imagePixel = pixelsToWorld.Inverse().Apply(world.xy());
  return std::isfinite(imagePixel.x) && std::isfinite(imagePixel.y);
}

std::optional<bw::Vec3> MaskSurface::VisibleCentre() const {
  bw::SpriteRenderer* renderer = SurfaceRenderer.get();
  if (!renderer || !mask_) return std::nullopt;
  std::optional<bw::Sprite> sprite = renderer->CurrentSprite();
  if (!sprite || !sprite->Valid()) return std::nullopt;
  // The box is in mask pixels and is scaled back to image pixels: columns 40 to 80 in a 256 wide
  // mask of a 512 wide image give 0.5 * 120 * 2 = 120.
  bw::StampSpan box = mask_->CountedBounds();
  const float kx = imageSize_.x / float(mask_->Width()), ky = imageSize_.y / float(mask_->Height());
  bw::Vec2 pixel{0.5f * float(box.x0 + box.x1) * kx, 0.5f * float(box.y0 + box.y1) * ky};
  bw::Affine flip = bw::Affine::Scale({renderer->flipX ? -1.0f : 1.0f, renderer->flipY ? -1.0f : 1.0f});
  bw::GameObject* object = renderer->gameObject();
  bw::Vec2 w = (object->LocalToWorld() * flip * sprite->LocalPixelsToWorld()).Apply(pixel);
  return bw::Vec3(w.x, w.y, object->position().z);
}

bool MaskSurface::ScratchHole(bw::Vec2 screenPosition) {
  bw::Vec2 pixel;
  if (!ScreenToImagePixel(screenPosition, pixel)) return false;
  return ScratchAtImagePixel(pixel);
}

// The fallback is looked up on each call and not stored, so a MainCamera set later takes over at
// once.
bw::Camera* MaskSurface::ResolveCamera() const {
  if (bw::Camera* c = MainCamera.get()) return c;
  return painting::MainCamera(world());
}

void MaskSurface::MarkChanged() {
  changed = true;
  ++changeCount_;
  // Measure now, so that no frame order can read a value of an older surface.
  auto meters = meters_;
  // Walks a copy of the list, so a meter that is added or removed during a measurement cannot
  // invalidate the loop.
  for (auto& m : meters)
    if (MaskSurfaceProgress* meter = m.get()) meter->Measure();
}

void MaskSurface::AddMeter(MaskSurfaceProgress* meter) {
  if (!meter) return;
  // A meter listed twice would measure twice per change.
  for (auto& m : meters_)
    if (m.get() == meter) return;
  meters_.emplace_back(meter);
}

// Also sweeps out references whose meter no longer exists.
void MaskSurface::RemoveMeter(MaskSurfaceProgress* meter) {
  std::erase_if(meters_, [meter](const bw::Ref<MaskSurfaceProgress>& m) { return !m || m.get() == meter; });
}

void MaskSurface::Update() {
  scratchingByInput_ = false;
  if (InputEnabled) {
    if (bw::Input* input = bw::Input::Of(world()); input && input->touchCount() > 0) {
      bw::Touch touch = input->GetTouch(0);
      if (touch.phase != bw::TouchPhase::Ended && touch.phase != bw::TouchPhase::Canceled) {
        ScratchHole(touch.position);
        // Set even when the touch misses the image, so changed is not cleared while the finger is
        // held.
        scratchingByInput_ = true;
      }
    }
  }
  if (!scratchingByInput_) changed = false;
}

void MaskSurface::ForgetStrokes() {
  history_->Clear();
  zoneStroked_ = false;
}

void MaskSurface::BeginStroke() {
  if (mask_) history_->BeginStroke(*mask_);
}

void MaskSurface::EndStroke() {
  if (!history_->StrokeOpen()) return;
  // zoneStroked_ is set only when the history reports the stroke as kept. The cancel below runs in
  // either case, so a stroke cannot stay open after its mask is gone.
  if (mask_ && history_->EndStroke(*mask_)) zoneStroked_ = true;
  history_->CancelStroke();
}

bool MaskSurface::UndoStroke() {
  if (!mask_) return false;
  // Closes a stroke still under way before the history rewrites the mask beneath it.
  EndStroke();
  if (!history_->Undo(*mask_)) return false;
  MarkChanged();
  return true;
}

// While the zone's first stroke is still open CanWipe is false, so nothing happens. Otherwise the
// whole mask is recorded before it is overwritten, which makes the wipe undoable.
bool MaskSurface::WipeZone() {
  if (!CanWipe()) return false;
  EndStroke();
  history_->RecordWhole(*mask_);
  if (Mode == ScratchMode::Erase)
    mask_->Clear();
  else
    mask_->Fill();
  MarkChanged();
  return true;
}

size_t MaskSurface::UndoCount() const { return history_->Count(); }

bool MaskSurface::CanWipe() const {
  if (!mask_ || !zoneStroked_) return false;
  // 100 counted pixels are full at 25500. With no counted pixels full is 0, so Restore has nothing
  // to wipe.
  const uint64_t full = 255 * mask_->CountedPixels();
  return Mode == ScratchMode::Erase ? mask_->CoveredSum() > 0 : mask_->CoveredSum() < full;
}

// history_ is emptied but kept, because EndStroke and UndoCount use it without a null check.
void MaskSurface::OnDestroy() {
  ForgetStrokes();
  meters_.clear();
  mask_.reset();
  brush_.reset();
}

}  // namespace game
