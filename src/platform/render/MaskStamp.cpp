#include "platform/render/MaskStamp.h"

#include <cairo.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/Log.h"

namespace bw {

namespace {

// Source column/row for each mask pixel: the pixel centre mapped onto the source rectangle,
// clamped to the source. Shared by the counted flags and the alpha copy so both sample alike.
std::vector<int> SampleMap(int maskSize, float rectStart, float rectSize, int sourceSize) {
  std::vector<int> map(static_cast<size_t>(maskSize));
  for (int i = 0; i < maskSize; ++i) {
    double s = double(rectStart) + (double(i) + 0.5) * double(rectSize) / double(maskSize);
    int v = int(std::floor(s));
    map[size_t(i)] = std::clamp(v, 0, sourceSize - 1);
  }
  return map;
}

inline uint8_t SourceAlpha(const uint8_t* row, int x, PixelFormat format) {
  if (format == PixelFormat::A8) return row[x];
  uint32_t p;
  std::memcpy(&p, row + size_t(x) * 4, 4);
  return PixelA(p);
}

// One row of a counted stamp. `counted` holds 0x00 or 0xFF per pixel. Returns the summed change
// of the counted pixels (always >= 0: Add only raises values, ReverseSubtract only lowers them).
// The per-pixel change is min(room, brush) where room is what the pixel can still move, so
// saturation is exact. Plain unsigned loops: the compilers vectorise them.
inline uint32_t StampRowAdd(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n) {
  uint32_t delta = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t old = mask[i];
    uint8_t room = uint8_t(255u - old);
    uint8_t d = brush[i] < room ? brush[i] : room;
    mask[i] = uint8_t(old + d);
    delta += uint32_t(d & counted[i]);
  }
  return delta;
}

inline uint32_t StampRowSubtract(uint8_t* mask, const uint8_t* brush, const uint8_t* counted, int n) {
  uint32_t delta = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t old = mask[i];
    uint8_t d = brush[i] < old ? brush[i] : old;
    mask[i] = uint8_t(old - d);
    delta += uint32_t(d & counted[i]);
  }
  return delta;
}

inline void StampRowAddOnly(uint8_t* mask, const uint8_t* brush, int n) {
  for (int i = 0; i < n; ++i) {
    unsigned v = unsigned(mask[i]) + brush[i];
    mask[i] = uint8_t(v > 255u ? 255u : v);
  }
}

inline void StampRowSubtractOnly(uint8_t* mask, const uint8_t* brush, int n) {
  for (int i = 0; i < n; ++i) mask[i] = uint8_t(brush[i] < mask[i] ? mask[i] - brush[i] : 0);
}

inline uint32_t CountRow(const uint8_t* mask, const uint8_t* counted, int n) {
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += uint32_t(mask[i] & counted[i]);
  return sum;
}

}  // namespace

// ---- ScaledBrush --------------------------------------------------------------------------------

Result<ScaledBrush> ScaledBrush::Build(const Texture& brush, int width, int height) {
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide)
    return MakeError("brush size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(Texture::kMaxSide));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return MakeError("cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " brush");
  }
  // A cairo surface over the brush's own pixels (only read), for this call only.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(brush.Row(0)),
      brush.Format() == PixelFormat::A8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, brush.Width(),
      brush.Height(), brush.Stride());
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, double(width) / brush.Width(), double(height) / brush.Height());
  cairo_set_source_surface(cr, source, 0, 0);
  // GOOD filters by area when shrinking and bilinearly when growing; PAD keeps a solid brush solid
  // right up to its edge (the target is exactly the brush's rectangle).
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(source);
  cairo_surface_flush(surface);

  ScaledBrush out;
  out.width_ = width;
  out.height_ = height;
  out.pixels_.resize(size_t(width) * size_t(height));
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    std::memcpy(out.pixels_.data() + size_t(y) * size_t(width), data + size_t(y) * size_t(stride),
                size_t(width));
  cairo_surface_destroy(surface);
  return out;
}

ScaledBrush ScaledBrush::Solid(int width, int height, uint8_t value) {
  ScaledBrush out;
  out.width_ = std::max(width, 0);
  out.height_ = std::max(height, 0);
  out.pixels_.assign(size_t(out.width_) * size_t(out.height_), value);
  return out;
}

// ---- stamping -----------------------------------------------------------------------------------

StampSpan ClipStamp(int maskWidth, int maskHeight, int left, int top, int brushWidth, int brushHeight) {
  // 64-bit so that far-away stamps cannot overflow.
  int64_t x0 = std::max<int64_t>(left, 0), y0 = std::max<int64_t>(top, 0);
  int64_t x1 = std::min<int64_t>(int64_t(left) + brushWidth, maskWidth);
  int64_t y1 = std::min<int64_t>(int64_t(top) + brushHeight, maskHeight);
  if (x0 >= x1 || y0 >= y1) return {};
  return {int(x0), int(y0), int(x1), int(y1)};
}

bool StampAlpha(Texture& target, const ScaledBrush& brush, int left, int top, StampOp op) {
  if (target.Format() != PixelFormat::A8 || brush.Empty()) return false;
  StampSpan s = ClipStamp(target.Width(), target.Height(), left, top, brush.Width(), brush.Height());
  if (s.Empty()) return false;
  uint8_t* base = target.MutableRow(0);
  const size_t stride = size_t(target.Stride());
  const int n = s.x1 - s.x0;
  for (int y = s.y0; y < s.y1; ++y) {
    uint8_t* m = base + size_t(y) * stride + size_t(s.x0);
    const uint8_t* b = brush.Row(y - top) + (s.x0 - left);
    if (op == StampOp::Add)
      StampRowAddOnly(m, b, n);
    else
      StampRowSubtractOnly(m, b, n);
  }
  // Only the stamp's rectangle changed: the screen redraws where it lands, not the whole mask.
  target.MarkDirty(PixelRect{s.x0, s.y0, s.x1, s.y1});
  return true;
}

// ---- CoverageMask -------------------------------------------------------------------------------

CoverageMask::CoverageMask(PrivateTag, std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)), width_(texture_->Width()), height_(texture_->Height()) {
  SetAllCounted();
}

Result<std::unique_ptr<CoverageMask>> CoverageMask::Create(int width, int height) {
  auto made = Texture::Create(width, height, PixelFormat::A8);
  if (!made) return made.error();
  return std::make_unique<CoverageMask>(PrivateTag{}, std::move(made).value());
}

void CoverageMask::SetAllCounted() {
  counted_.assign(size_t(width_) * size_t(height_), 0xFF);
  countedPixels_ = uint64_t(width_) * uint64_t(height_);
  countedBounds_ = {0, 0, width_, height_};
  coveredSum_ = RecountCoveredSum();
}

void CoverageMask::SetCountedFromAlpha(const Texture& source, Rect sourceRect, float cutOff) {
  const std::vector<int> cols = SampleMap(width_, sourceRect.x, sourceRect.width, source.Width());
  const std::vector<int> rows = SampleMap(height_, sourceRect.y, sourceRect.height, source.Height());
  const float threshold = cutOff * 255.0f;
  uint64_t count = 0;
  StampSpan box{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = source.Row(rows[size_t(y)]);
    uint8_t* dst = counted_.data() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      bool counts = float(SourceAlpha(src, cols[size_t(x)], source.Format())) > threshold;
      dst[x] = counts ? 0xFF : 0x00;
      if (counts) {
        ++count;
        box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x + 1);
        box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y + 1);
      }
    }
  }
  if (count == 0) {
    Log::Warn("coverage mask: the source has no pixel above the alpha cut-off; every pixel counts");
    SetAllCounted();
    return;
  }
  countedPixels_ = count;
  countedBounds_ = box;
  coveredSum_ = RecountCoveredSum();
}

void CoverageMask::Fill() {
  texture_->Fill(Color(1, 1, 1, 1));
  coveredSum_ = countedPixels_ * 255u;
}

void CoverageMask::Clear() {
  texture_->Fill(Color::Clear());
  coveredSum_ = 0;
}

void CoverageMask::CopyAlphaFrom(const Texture& source, Rect sourceRect) {
  const std::vector<int> cols = SampleMap(width_, sourceRect.x, sourceRect.width, source.Width());
  const std::vector<int> rows = SampleMap(height_, sourceRect.y, sourceRect.height, source.Height());
  uint8_t* base = texture_->MutableRow(0);
  const size_t stride = size_t(texture_->Stride());
  // The sum changes by (new - old) on counted pixels; signed, since a copy can raise or lower.
  int64_t delta = 0;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = source.Row(rows[size_t(y)]);
    uint8_t* m = base + size_t(y) * stride;
    const uint8_t* c = counted_.data() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
      uint8_t v = SourceAlpha(src, cols[size_t(x)], source.Format());
      delta += int64_t(v & c[x]) - int64_t(m[x] & c[x]);
      m[x] = v;
    }
  }
  texture_->MarkDirty();
  coveredSum_ = uint64_t(int64_t(coveredSum_) + delta);
}

bool CoverageMask::Stamp(const ScaledBrush& brush, int left, int top, StampOp op) {
  if (brush.Empty()) return false;
  StampSpan s = ClipStamp(width_, height_, left, top, brush.Width(), brush.Height());
  if (s.Empty()) return false;
  uint8_t* base = texture_->MutableRow(0);
  const size_t stride = size_t(texture_->Stride());
  const int n = s.x1 - s.x0;
  uint64_t delta = 0;
  for (int y = s.y0; y < s.y1; ++y) {
    uint8_t* m = base + size_t(y) * stride + size_t(s.x0);
    const uint8_t* b = brush.Row(y - top) + (s.x0 - left);
    const uint8_t* c = counted_.data() + size_t(y) * size_t(width_) + size_t(s.x0);
    delta += op == StampOp::Add ? StampRowAdd(m, b, c, n) : StampRowSubtract(m, b, c, n);
  }
  texture_->MarkDirty(PixelRect{s.x0, s.y0, s.x1, s.y1});
  // Add only raises and ReverseSubtract only lowers counted pixels, by exactly `delta`.
  uint64_t sum = coveredSum_;
  sum = op == StampOp::Add ? sum + delta : sum - delta;
  coveredSum_ = sum;
  return true;
}

double CoverageMask::CoveredShare() const {
  if (countedPixels_ == 0) return 0;
  return double(coveredSum_) / (255.0 * double(countedPixels_));
}

uint64_t CoverageMask::RecountCoveredSum() const {
  const uint8_t* base = texture_->Row(0);
  const size_t stride = size_t(texture_->Stride());
  uint64_t sum = 0;
  for (int y = 0; y < height_; ++y)
    sum += CountRow(base + size_t(y) * stride, counted_.data() + size_t(y) * size_t(width_), width_);
  return sum;
}

}  // namespace bw
