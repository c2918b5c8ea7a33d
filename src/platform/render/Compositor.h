#pragma once
// Compositor: the immediate-mode drawing layer. It draws sprites, shapes, lines and text onto one
// target Texture through cairo (which composites with pixman's SIMD paths).
//
// Who calls it: the renderer walks the cameras by depth and, for each visible sprite renderer,
// calls DrawSprite with the sprite's local-pixels-to-target-pixels transform; the UI draws panels
// with FillRoundedRect and labels with DrawText. Nothing here knows about scenes or components.
//
// Coordinates: target pixels, origin at the target's top-left, y down. Every call takes an Affine
// mapping its own coordinates (sprite-local pixels, or shape coordinates) to target pixels; pass
// {} (identity) to draw straight in target pixels. Build sprite transforms with
// Sprite::LocalPixelsToWorld() (see Sprite.h), which turns the engine's y-up world into y-down pixels.
//
// Colours are straight (not premultiplied) bw::Color; targets hold premultiplied pixels; every
// draw is "source over" the target. Draws land in call order: later calls are on top.
//
// Sprite speed: a transform that is a pure translation (scale exactly 1 within 1e-4, no rotation;
// mirror flips count too) is snapped to whole pixels and copied with nearest sampling: the pixman
// SIMD fast path, pixel-exact. Any other transform samples bilinearly (about 4x the cost).
// Tint and alpha: a white tint costs nothing extra and global alpha is folded into the same
// composite. A non-white tint draws from Texture::Tinted, a copy cached on the texture, so a steady
// tint costs one extra pass once, not every frame (a masked sprite folds its alpha into that copy
// too, since cairo takes one mask per composite).
//
// Bad input never breaks the compositor: a sprite without a texture, a singular or non-finite
// transform, zero alpha, a gradient without stops or an empty shape draws nothing (the first three
// count in GetStats().skipped). Invalid UTF-8 in text is drawn as U+FFFD.
//
// Output is deterministic: the same calls give bit-identical pixels, frame after frame.
// Threading: one compositor, its target and its fonts belong to the drawing thread.
#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace bw {

struct GradientStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
};

// A cairo gradient in shape coordinates. Outside its range the end colours continue (pad).
struct Gradient {
  enum class Shape { Linear, Radial };
  Shape shape = Shape::Linear;
  Vec2 from;         // linear: where offset 0 lies; radial: the centre
  Vec2 to;           // linear: where offset 1 lies
  float radius = 0;  // radial: distance from the centre at offset 1
  std::vector<GradientStop> stops;

  static Gradient Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    return {Shape::Linear, from, to, 0, std::move(stops)};
  }
  static Gradient Radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
    return {Shape::Radial, centre, centre, radius, std::move(stops)};
  }
};

// What a shape is filled with: a flat colour or a gradient. Converts from either.
struct Paint {
  Paint(Color c) : color(c) {}
  Paint(Gradient g) : gradient(std::move(g)) {}
  Color color = Color::White();
  std::optional<Gradient> gradient;
};

// A polyline drawn as one shape: its width changes linearly with distance along the line from
// startWidth to endWidth; joins and both ends are round. Overlaps never double the alpha.
struct LineStyle {
  float startWidth = 4;  // shape units (pixels at identity)
  float endWidth = 4;
  Color color = Color::White();
  // Optional texture (ARGB32; an A8 one is ignored), multiplied by colour. u runs along the whole line (0 at the first
  // point, 1 at the last), v across it (0 on the left of the direction of travel, 1 on the right);
  // uv * tiling + offset picks the texel, and the texture repeats. Across, v follows each
  // segment's mean width.
  std::shared_ptr<Texture> texture;
  Vec2 textureOffset{0, 0};
  Vec2 textureTiling{1, 1};
};

enum class FontWeight { Regular, Bold };

struct TextStyle {
  float size = 28;  // pixels: the em size, as in CSS font-size
  Color color = Color::Black();
  FontWeight weight = FontWeight::Regular;
};

// Metrics of one run of text, in pixels at identity transform.
struct TextMetrics {
  float advance = 0;     // how far the pen moves: where the next run would start
  float ascent = 0;      // font ascent above the baseline (positive)
  float descent = 0;     // font descent below the baseline (positive)
  float lineHeight = 0;  // recommended baseline-to-baseline distance
  Rect ink;              // the drawn glyphs' bounds relative to the pen origin (y down)
};

// TrueType fonts loaded through FreeType, a regular and a bold face. Faces are cached for the whole
// process by file path, so loading the same files again is cheap and shares the glyph caches.
class Fonts {
 public:
  // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from a folder (the build puts them beside the
  // assets). A missing or unreadable file is an error naming it.
  static Result<std::shared_ptr<const Fonts>> LoadFolder(const std::filesystem::path& folder);
  static Result<std::shared_ptr<const Fonts>> Load(const std::filesystem::path& regular,
                                                   const std::filesystem::path& bold);
  struct PrivateTag {
   private:
    PrivateTag() = default;
    friend class Fonts;
  };
  explicit Fonts(PrivateTag) {}
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Measures a single line (no wrapping; a newline is drawn as whatever glyph the font has).
  TextMetrics Measure(std::string_view utf8, float size, FontWeight weight = FontWeight::Regular) const;
  // For the drawing layer: the face of a weight and the rasterisation options (greyscale
  // antialiasing, light hinting, unhinted metrics so a measured width does not depend on where the
  // text is drawn).
  cairo_font_face_t* Face(FontWeight weight) const { return weight == FontWeight::Bold ? bold_ : regular_; }
  const cairo_font_options_t* Options() const { return options_; }

 private:
  cairo_scaled_font_t* Scaled(float size, FontWeight weight) const;

  cairo_font_face_t* regular_ = nullptr;  // owned references
  cairo_font_face_t* bold_ = nullptr;
  cairo_font_options_t* options_ = nullptr;
  mutable std::map<std::pair<float, int>, cairo_scaled_font_t*> scaled_;
};

class Compositor {
 public:
  // Draws into target (ARGB32, or A8 where only alpha is kept). The compositor holds a reference.
  // fonts may be null if nothing draws text (DrawText then logs once and draws nothing).
  explicit Compositor(std::shared_ptr<Texture> target, std::shared_ptr<const Fonts> fonts = nullptr);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  Texture& Target() { return *target_; }
  void SetFonts(std::shared_ptr<const Fonts> fonts) { fonts_ = std::move(fonts); }
  const Fonts* GetFonts() const { return fonts_.get(); }

  // Replaces every pixel inside the clip with the colour (no blending).
  void Clear(Color color = Color::Clear());

  // Sprites. The transform maps sprite-local pixels (Sprite.h) to target pixels. tint multiplies
  // the sprite's colour and alpha; alpha (0..1) fades the whole draw.
  void DrawSprite(const Sprite& sprite, const Affine& localToTarget, Color tint = Color::White(),
                  float alpha = 1);
  // The sprite seen through an 8-bit mask: coverage 255 shows it, 0 hides it. The mask (A8, or the
  // alpha of an ARGB32 texture) is stretched over the sprite's rect whatever its resolution.
  void DrawMaskedSprite(const Sprite& sprite, const Texture& mask, const Affine& localToTarget,
                        Color tint = Color::White(), float alpha = 1);

  // Shapes, in shape coordinates mapped by transform. Antialiased edges.
  void FillRect(const Rect& rect, const Paint& paint, const Affine& transform = {});
  // Corner radius in shape units, clamped to half the shorter side.
  void FillRoundedRect(const Rect& rect, float radius, const Paint& paint, const Affine& transform = {});
  // Fewer than two points, or all points equal, draws a single dot of startWidth (or nothing for
  // no points).
  void DrawLineStrip(std::span<const Vec2> points, const LineStyle& style, const Affine& transform = {});

  // Text: one line whose baseline starts at `baseline` (shape coordinates). Uses the fonts given
  // to the constructor; returns the pen advance in shape units (0 when nothing was drawn).
  float DrawText(std::string_view utf8, Vec2 baseline, const TextStyle& style, const Affine& transform = {});

  // Restricts later draws to a rectangle (in shape coordinates mapped by transform) until the
  // matching PopClip. Clips nest (intersect). Unbalanced pops are ignored with a log line.
  void PushClip(const Rect& rect, const Affine& transform = {});
  void PopClip();

  struct Stats {
    int snappedSprites = 0;   // drawn on the whole-pixel fast path
    int filteredSprites = 0;  // drawn with bilinear sampling
    int tintedSprites = 0;    // drawn from a tinted copy
    int skipped = 0;          // dropped: no texture, singular or non-finite transform
  };
  const Stats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  // The cairo context, for pixel programs that need cairo directly. Leave it as you found it
  // (cairo_save/cairo_restore), do not destroy it, and call Target().MarkDirty() after drawing.
  cairo_t* Cairo() { return cr_; }

 private:
  bool BeginDraw(const Affine& transform);
  void EndDraw();
  bool SetPaint(const Paint& paint);
  void CheckContext();
  cairo_surface_t* SpriteSource(const Sprite& sprite, const Texture& texture, cairo_surface_t** owned,
                                int* width, int* height);

  std::shared_ptr<Texture> target_;
  std::shared_ptr<const Fonts> fonts_;
  cairo_t* cr_ = nullptr;
  int clipDepth_ = 0;
  bool warnedNoFonts_ = false;
  Stats stats_;
};

}  // namespace bw
