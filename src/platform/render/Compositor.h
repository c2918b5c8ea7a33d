#pragma once
// Compositor: the immediate-mode drawing layer. It draws sprites, shapes, lines and text onto one
// target Texture, compositing on the CPU's SIMD paths. This header is the whole of the drawing
// back-end that other modules see: no type of the libraries behind it appears here.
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
// mirror flips count too) is snapped to whole pixels and copied with nearest sampling: the SIMD
// fast path, pixel-exact. Any other transform samples bilinearly (about 4x the cost).
// Tint and alpha: a white tint costs nothing extra and global alpha is folded into the same
// composite. A non-white tint draws from Texture::Tinted, a copy cached on the texture, so a steady
// tint costs one extra pass once, not every frame (a masked sprite folds its alpha into that copy
// too, since a composite takes one mask).
//
// Bad input never breaks the compositor: a sprite without a texture, a singular or non-finite
// transform, zero alpha, a gradient without stops, an empty shape or a pattern with zero or
// non-finite tiling draws nothing (the first three count in GetStats().skipped). Invalid UTF-8 in
// text is drawn as U+FFFD.
//
// Output is deterministic: the same calls give bit-identical pixels, frame after frame.
// Threading: one compositor, its target and its fonts belong to the drawing thread. A recorded
// DisplayList may be replayed by several compositors on several threads over one target, each
// clipped to rows of its own (SetMarksTarget(false) on those; the owner marks the target).
//
// Recording: between StartRecording and StopRecording nothing is drawn; each call is kept in the
// list with the pixels it may touch and a key of its inputs (see DisplayList.h). Calls return what
// they would have returned, and GetStats() counts as if they had drawn. A tinted sprite is
// recorded with its tinted copy already made, so a replay never touches a texture's caches.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/PixelRect.h"
#include "platform/render/SimdIsa.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace bw {

class DisplayList;
class ShapeCoverage;

struct GradientStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
};

// A gradient in shape coordinates. Outside its range the end colours continue (pad). Stop colours
// and offsets are clamped to 0..1 (non-finite ones count as 0).
struct Gradient {
  enum class Shape { Linear, Radial, Across };
  Shape shape = Shape::Linear;
  Vec2 from;         // linear: where offset 0 lies; radial: the centre
  Vec2 to;           // linear: where offset 1 lies
  float radius = 0;  // radial: distance from the centre at offset 1
  std::vector<GradientStop> stops;
  Rect area;        // across: the rectangle it spans
  float angle = 0;  // across: degrees; 0 runs left to right, 90 bottom to top (y-down targets)

  static Gradient Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Gradient g;
    g.from = from;
    g.to = to;
    g.stops = std::move(stops);
    return g;
  }
  static Gradient Radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
    Gradient g;
    g.shape = Shape::Radial;
    g.from = g.to = centre;
    g.radius = radius;
    g.stops = std::move(stops);
    return g;
  }
  // A linear gradient through the centre of `area` at `angleDegrees`, spanning the rect's extent
  // along that direction: offset 0 at the rearmost corner, 1 at the foremost. The end points are
  // worked out in double precision when drawn, so a rect of whole pixels gives exact, repeatable
  // positions. An empty or non-finite area or angle draws nothing.
  static Gradient Across(const Rect& area, float angleDegrees, std::vector<GradientStop> stops) {
    Gradient g;
    g.shape = Shape::Across;
    g.stops = std::move(stops);
    g.area = area;
    g.angle = angleDegrees;
    return g;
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
  // Optional texture (ARGB32; an A8 one is ignored), multiplied by colour. u runs along the whole line (0 at
  // the first point, 1 at the last), v across it (0 on the left of the direction of travel, 1 on the right);
  // uv * tiling + offset picks the texel, and the texture repeats. Across, v follows each
  // segment's mean width.
  std::shared_ptr<Texture> texture;
  Vec2 textureOffset{0, 0};
  Vec2 textureTiling{1, 1};
};

// How a whole-target fill meets the pixels already in the target (premultiplied colour; the
// Porter-Duff operators and the separable multiply blend, under their usual names).
enum class BlendMode {
  Over,      // the source over the target: ordinary drawing
  Source,    // the source replaces the target
  Multiply,  // colours multiply where both are present; alpha and the rest as Over
  DestIn,    // the target kept in proportion to the source's alpha; the source's colour unused
  Atop,      // the source over the target only where the target is; the target's alpha unchanged
};

// A texture (ARGB32; an A8 one draws nothing) repeated across a rectangle in shape coordinates, the
// way materials lay their textures: the point at uv (0..1 over the rect, y down) shows the texture
// at uv * tiling + offset, so `tiling` copies fit across the rect, shifted by `offset` whole-texture
// units. Negative tiling mirrors the repetition. Sampled smoothly: bilinear, averaged by area where
// the texture is shrunk. The texture is borrowed for the call only. Zero or non-finite tiling, an
// empty area, or a step outside 1/4096..4096 texels per target pixel draws nothing; a shift of
// very many tiles (a long scroll) shows what a shift of its fraction of a tile shows.
struct TexturePattern {
  std::shared_ptr<const Texture> texture;
  Rect area;
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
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
  explicit Fonts(PrivateTag);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Measures a single line (no wrapping; a newline is drawn as whatever glyph the font has).
  // Glyphs are rasterised with greyscale antialiasing and light hinting, and measured with unhinted
  // metrics, so a measured width does not depend on where the text is drawn.
  TextMetrics Measure(std::string_view utf8, float size, FontWeight weight = FontWeight::Regular) const;

 private:
  friend class Compositor;
  struct Faces;  // the loaded faces and their sized caches; defined with the compositor
  std::unique_ptr<Faces> faces_;
};

class Compositor {
 public:
  // How close to 1 (and 0) a draw's matrix must be to take the whole-pixel path: 1e-4 of a
  // 1024-pixel sprite is a tenth of a pixel, well inside the half-pixel snap.
  static constexpr float kSnapEpsilon = 1e-4f;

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

  // Whole-target fills: every pixel inside the clip meets the source through `mode`. They let a
  // pixel program compose a look in steps on a texture of its own (colour it, then cut it back to
  // a shape). Coordinates are target pixels.
  // A flat colour or a gradient. A clear colour still counts: DestIn with it clears the target.
  void FillTarget(const Paint& paint, BlendMode mode);
  // The sprite's rect of its texture, pixel for pixel with its top-left at the target's top-left;
  // outside the rect the source is transparent. The rect is snapped and clamped as DrawSprite
  // does; a sprite without a texture or with an empty rect counts in GetStats().skipped.
  void FillTarget(const Sprite& sprite, BlendMode mode);
  // A repeating texture, see TexturePattern.
  void FillTarget(const TexturePattern& pattern, BlendMode mode);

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
  // The same with a closed polygon (non-zero winding, antialiased edge). Fewer than three points,
  // a non-finite point or a singular transform clips everything away until the PopClip.
  void PushClip(std::span<const Vec2> polygon, const Affine& transform = {});
  void PopClip();
  // Restricts later draws to the union of whole-pixel rectangles (target pixels) until PopClip.
  void PushClipRects(std::span<const PixelRect> rects);

  // Records every call into `list` instead of drawing it, until StopRecording (see the top).
  void StartRecording(DisplayList* list);
  void StopRecording();
  bool recording() const { return recording_ != nullptr; }
  // Whether drawing bumps the target's generation (on by default).
  void SetMarksTarget(bool on) { marksTarget_ = on; }
  // The instruction set of the compositor's own kernels for upright bilinear scaled sprites
  // (BilinearScale.h; by default the best SIMD set the machine runs, or none without one);
  // nullopt leaves those draws to pixman.
  // Both give the same bytes: tests and benchmarks compare them.
  void SetScaledDrawKernels(std::optional<SimdIsa> isa) { scaledKernels_ = isa; }

  struct Stats {
    int snappedSprites = 0;   // drawn on the whole-pixel fast path
    int filteredSprites = 0;  // drawn with bilinear sampling
    int kernelSprites = 0;    // of those, drawn by SetScaledDrawKernels' kernels rather than pixman
    int tintedSprites = 0;    // drawn from a tinted copy
    int skipped = 0;          // dropped: no texture, singular or non-finite transform
  };
  const Stats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  struct Context;  // the drawing back-end's state for the target; defined in Compositor.cpp

  struct RecordedClip {
    PixelRect bounds;
    uint64_t key;
    bool shaped;  // it, or a clip under it, is not whole-pixel rectangles
  };
  struct Watch;
  void Record(PixelRect bounds, uint64_t placeKey, std::function<void(Compositor&)> replay,
              const Watch* watch = nullptr, bool clipSensitive = false);
  void RecordClip(PixelRect bounds, uint64_t key, bool shaped, std::function<void(Compositor&)> replay);
  PixelRect TargetBounds() const { return {0, 0, target_->Width(), target_->Height()}; }
  bool BeginDraw(const Affine& transform);
  void EndDraw();
  // Sprites composite straight through pixman, with a transform worked out from the draw alone
  // (cairo's depends on how much of the draw the clip lets through, which would make a clipped
  // redraw differ from a full one by a rounding). Only where the clip is whole-pixel rectangles;
  // false leaves the draw to cairo.
  bool CompositeSprite(const Texture& source, int x0, int y0, int w, int h, const Affine& m, bool snapped,
                       float opacity, const Texture* mask, bool maskNearest);
  // A rounded fill in one colour through its kept coverage (ShapeCoverage.h), on the same terms;
  // false leaves it to cairo.
  bool FillThroughCoverage(const Rect& rect, double r, Color color, const Affine& transform);
  // The clip as whole-pixel rectangles (their union), while no clip of another shape is pushed.
  struct ClipLevel {
    bool shaped = false;  // this clip, or one under it, is not whole-pixel rectangles
    std::vector<PixelRect> region;
  };
  void PushClipLevel(bool shaped, std::vector<PixelRect> rects);
  bool SetPaint(const Paint& paint, BlendMode mode = BlendMode::Over);
  void CheckContext();

  std::shared_ptr<Texture> target_;
  std::shared_ptr<const Fonts> fonts_;
  std::unique_ptr<Context> context_;  // never null
  int clipDepth_ = 0;
  std::vector<ClipLevel> clipLevels_;
  DisplayList* recording_ = nullptr;
  std::vector<RecordedClip> recordClips_;
  bool marksTarget_ = true;
  // Without SIMD the kernels are slower than pixman's own paths: those draws stay with pixman.
  std::optional<SimdIsa> scaledKernels_ =
      BestSimdIsa() == SimdIsa::Scalar ? std::nullopt : std::optional<SimdIsa>(BestSimdIsa());
  struct Measurer;  // a context for measuring text exactly as it is drawn, and what it measured
  std::unique_ptr<Measurer> measurer_;
  std::unique_ptr<ShapeCoverage> shapes_;  // made on the first rounded fill
  bool warnedNoFonts_ = false;
  Stats stats_;
};

}  // namespace bw
