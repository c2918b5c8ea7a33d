/*
 * Keeps undo entries for a coverage mask, each a rectangle of pixels as they were before a change.
 * BeginStroke lays a grid of tiles over the mask, BeforeWrite copies a tile the first time it is
 * touched and widens the damaged rectangle, and EndStroke assembles the old rectangle and hands it
 * to Push. Undo stamps the newest entry back. BeforeWrite has to run before the pixels change,
 * since a tile's first copy is the one that is kept.
 */
#include "game/painting/StrokeHistory.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Log.h"

namespace game {

namespace {

// An empty span carries no area, so its corners must not take part in the minimum and maximum,
// where they could stretch the result.
bw::StampSpan UnionOfSpans(const bw::StampSpan& a, const bw::StampSpan& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A brush of exactly these pixels: an A8 texture of the brush's own size resamples to itself.
bool StrokeHistoryBrush(const std::vector<uint8_t>& pixels, int width, int height, bool inverted,
                        bw::ScaledBrush& out) {
  auto made = bw::Texture::Create(width, height, bw::PixelFormat::A8);
  if (!made) {
    bw::Log::Warn("undo: ", made.message());
    return false;
  }
  bw::Texture& t = *made.value();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = t.MutableRow(y);
    const uint8_t* from = pixels.data() + size_t(y) * size_t(width);
    if (inverted)
      for (int x = 0; x < width; ++x) row[x] = uint8_t(255 - from[x]);
    else
      std::memcpy(row, from, size_t(width));
  }
  auto built = bw::ScaledBrush::Build(t, width, height);
  if (!built) {
    bw::Log::Warn("undo: ", built.message());
    return false;
  }
  out = std::move(built).value();
  return true;
}

}  // namespace

void StrokeHistory::BeginStroke(const bw::CoverageMask& mask) {
  // A stroke left open is closed against its own mask, so it still becomes an undo step.
  // strokeMask_ is a plain pointer, so that mask must outlive the stroke.
  if (open_) EndStroke(*strokeMask_);
  open_ = true;
  strokeMask_ = &mask;
  // Rounds up, so a partial tile at the right or bottom edge gets its own cell. A slot of -1 means
  // the tile has not been copied.
  tilesX_ = (mask.Width() + kTile - 1) / kTile;
  tilesY_ = (mask.Height() + kTile - 1) / kTile;
  tileSlot_.assign(size_t(tilesX_) * size_t(tilesY_), -1);
  tileData_.clear();
  damaged_ = {};
}

void StrokeHistory::BeforeWrite(const bw::CoverageMask& mask, const bw::StampSpan& span) {
  if (!open_ || &mask != strokeMask_ || span.Empty()) return;
  const bw::Texture& texture = *mask.texture();
  // x1 and y1 are exclusive; without the -1 a span ending exactly on a tile border would also
  // claim the next tile. The indices are not clamped, so the span must lie inside the mask.
  const int tx0 = span.x0 / kTile, tx1 = (span.x1 - 1) / kTile;
  const int ty0 = span.y0 / kTile, ty1 = (span.y1 - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      int32_t& slot = tileSlot_[size_t(ty) * size_t(tilesX_) + size_t(tx)];
      if (slot >= 0) continue;
      slot = int32_t(tileData_.size() / size_t(kTile * kTile));
      tileData_.resize(tileData_.size() + size_t(kTile * kTile));
      // Taken after the resize, which may move the buffer. Tiles at the mask's edge fill only w by
      // h pixels of their block; the rows keep the full kTile stride.
      uint8_t* to = tileData_.data() + size_t(slot) * size_t(kTile * kTile);
      const int x0 = tx * kTile, y0 = ty * kTile;
      const int w = std::min(kTile, mask.Width() - x0), h = std::min(kTile, mask.Height() - y0);
      for (int r = 0; r < h; ++r) std::memcpy(to + size_t(r) * kTile, texture.Row(y0 + r) + x0, size_t(w));
    }
  damaged_ = UnionOfSpans(damaged_, span);
}

const uint8_t* StrokeHistory::SavedTileRow(int tile, int rowInTile) const {
  const int32_t slot = tileSlot_[size_t(tile)];
  if (slot < 0) return nullptr;
  return tileData_.data() + size_t(slot) * size_t(kTile * kTile) + size_t(rowInTile) * kTile;
}

bool StrokeHistory::EndStroke(const bw::CoverageMask& mask) {
  if (!open_) return false;
  open_ = false;
  const bool same = &mask == strokeMask_;
  strokeMask_ = nullptr;
  if (!same || damaged_.Empty()) {
    tileData_.clear();
    return false;
  }
  // The rectangle as it was: copied tiles where the stroke wrote, the mask itself elsewhere (those
  // pixels were never written during the stroke).
  Entry e;
  e.x0 = damaged_.x0, e.y0 = damaged_.y0;
  e.width = damaged_.x1 - damaged_.x0, e.height = damaged_.y1 - damaged_.y0;
  e.pixels.resize(size_t(e.width) * size_t(e.height));
  const bw::Texture& texture = *mask.texture();
  for (int y = damaged_.y0; y < damaged_.y1; ++y) {
    uint8_t* to = e.pixels.data() + size_t(y - e.y0) * size_t(e.width);
    const int ty = y / kTile;
    for (int x = damaged_.x0; x < damaged_.x1;) {
      const int tx = x / kTile;
      // Each pass copies one run inside a single tile. If kTile were 64, a damaged range from 50
      // to 140 would go as 50 to 64, 64 to 128 and 128 to 140.
      const int end = std::min(damaged_.x1, (tx + 1) * kTile);
      const uint8_t* saved = SavedTileRow(ty * tilesX_ + tx, y - ty * kTile);
      const uint8_t* from = saved ? saved + (x - tx * kTile) : texture.Row(y) + x;
      std::memcpy(to + (x - e.x0), from, size_t(end - x));
      x = end;
    }
  }
  tileData_.clear();
  tileData_.shrink_to_fit();
  Push(std::move(e));
  return true;
}

void StrokeHistory::CancelStroke() {
  open_ = false;
  strokeMask_ = nullptr;
  tileData_.clear();
  damaged_ = {};
}

bool StrokeHistory::RecordWhole(const bw::CoverageMask& mask) {
  CancelStroke();
  Entry e;
  e.width = mask.Width(), e.height = mask.Height();
  if (size_t(e.width) * size_t(e.height) > kMaxBytes) {
    // Older entries assume that every later change is undone first, so they cannot outlive a
    // change that was not recorded. dropped_ is set after Clear because Clear resets it.
    Clear();
    dropped_ = true;
    return false;
  }
  e.pixels.resize(size_t(e.width) * size_t(e.height));
  const bw::Texture& texture = *mask.texture();
  for (int y = 0; y < e.height; ++y)
    std::memcpy(e.pixels.data() + size_t(y) * size_t(e.width), texture.Row(y), size_t(e.width));
  Push(std::move(e));
  return true;
}

void StrokeHistory::Push(Entry entry) {
  if (entry.pixels.size() > kMaxBytes) {
    dropped_ = true;
    return;
  }
  bytes_ += entry.pixels.size();
  entries_.push_back(std::move(entry));
  // Drops the oldest entries first. The new one alone fits kMaxBytes, as checked above, so the
  // byte limit never forces it out.
  while (entries_.size() > kMaxEntries || bytes_ > kMaxBytes) {
    bytes_ -= entries_.front().pixels.size();
    entries_.pop_front();
    dropped_ = true;
  }
}

bool StrokeHistory::Undo(bw::CoverageMask& mask) {
  if (open_) EndStroke(mask);
  if (entries_.empty()) return false;
  Entry e = std::move(entries_.back());
  entries_.pop_back();
  bytes_ -= e.pixels.size();
  if (e.x0 + e.width > mask.Width() || e.y0 + e.height > mask.Height()) return false;  // another mask
  // min(now, old) then max(that, old) is old, whichever way the stroke went; both writes are the
  // mask's counted stamps, so the covered sum moves by exactly the change.
  bw::ScaledBrush lower, raise;
  // Both brushes are built before the first stamp, so a failure leaves the mask untouched. With
  // old 100 and now 180, Lower gives 100 and Raise keeps it; with old 200 and now 180, Lower keeps
  // 180 and Raise gives 200.
  if (!StrokeHistoryBrush(e.pixels, e.width, e.height, true, lower) ||
      !StrokeHistoryBrush(e.pixels, e.width, e.height, false, raise))
    return false;
  mask.Stamp(lower, e.x0, e.y0, bw::StampOp::Lower);
  mask.Stamp(raise, e.x0, e.y0, bw::StampOp::Raise);
  return true;
}

void StrokeHistory::Clear() {
  CancelStroke();
  entries_.clear();
  bytes_ = 0;
  dropped_ = false;
  tileSlot_.clear();
  tileData_.shrink_to_fit();
}

}  // namespace game
