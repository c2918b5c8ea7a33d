#pragma once
// UiImage ("Image" in scene files; bw::Image is a picture in memory): a sprite (or a flat, optionally rounded, rectangle when it has none) filling its rect.
//
//   sprite          art from content (a path, SpriteAsset.h); SVG art is rasterised for the
//                   size it is drawn at. SetSprite gives a sprite from code, which wins until
//                   ClearSprite or SetSpriteAsset.
//   color           multiplies the sprite (or is the rectangle's colour)
//   type            Simple: stretched over the rect. Sliced: the border (design pixels of the art)
//                   keeps its size and the middle stretches, for panels and buttons; borders wider
//                   than the rect shrink to fit. Filled: only fillAmount of it shows.
//   fillMethod      Horizontal, Vertical, Radial90, Radial180, Radial360
//   fillOrigin      where the fill starts:
//                     Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
//                     Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner
//                     it turns about); Radial180 0 bottom, 1 left, 2 top, 3 right (the edge whose
//                     middle it turns about); Radial360 0 bottom, 1 right, 2 top, 3 left (the
//                     direction from the centre where it starts)
//   fillAmount      0..1 (values outside are clamped when drawn; 0 draws nothing)
//   fillClockwise   radial fills turn clockwise (as seen on screen) when true
//   preserveAspect  Simple and Filled: the sprite keeps its aspect ratio, centred in the rect
//   cornerRadius    design pixels; for the rectangle drawn when there is no sprite
#include <optional>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAsset.h"
#include "platform/ui/Graphic.h"

namespace bw {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // design pixels of the art
  BW_RECORD_FIELDS(left, bottom, right, top)
  bool operator==(const SliceBorder&) const = default;
};

class UiImage : public Graphic {
  BW_COMPONENT_NAMED(UiImage, Graphic, "Image")
 public:
  SpriteAsset sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  SliceBorder border;
  float cornerRadius = 0;
  // In scene files the image type is "imageType": "type" names the component's class.
  BW_FIELDS(sprite, BW_FIELD_AS(type, "imageType"), fillMethod, fillOrigin, fillAmount, fillClockwise,
            preserveAspect, border, cornerRadius)

  void SetSprite(Sprite s) { runtime_ = std::move(s); }
  void SetSpriteAsset(SpriteAsset asset) {
    sprite = std::move(asset);
    runtime_.reset();
  }
  void ClearSprite() {
    runtime_.reset();
    sprite = {};
  }
  bool hasSprite() const { return runtime_.has_value() || !sprite.empty(); }
  // The sprite's own size in design pixels (its art's size), or none without a sprite.
  std::optional<Vec2> NativeSize();
  // Sets the RectTransform's size to the sprite's own size.
  void SetNativeSize();

  void DrawGraphic(const UiDrawContext& ctx, const Affine& localToTarget, const Rect& rect, float alpha) override;

  // The region of the rect that a fill of this kind shows, as a closed polygon in local units
  // (empty when nothing shows). Exposed for tests; Horizontal and Vertical give a rectangle.
  static std::vector<Vec2> FillPolygon(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise);

 private:
  // The sprite to draw at a raster scale of pixelScale target pixels per design pixel.
  std::optional<Sprite> Resolve(World& world, float pixelScale);
  void DrawSpriteIn(const UiDrawContext& ctx, const Sprite& s, const Affine& localToTarget, const Rect& r, float alpha);
  void DrawSliced(const UiDrawContext& ctx, const Sprite& s, const Affine& localToTarget, const Rect& r, float alpha);

  std::optional<Sprite> runtime_;
  // Cache of the last resolved asset sprite, so art is looked up only when the asset or scale changes.
  SpriteAsset cachedAsset_;
  float cachedStep_ = 0;
  std::optional<Sprite> cached_;
  std::optional<Vec2> cachedNative_;
};

}  // namespace bw

BW_ENUM(bw::ImageType, Simple, Sliced, Filled)
BW_ENUM(bw::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
