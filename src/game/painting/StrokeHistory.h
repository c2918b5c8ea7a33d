#pragma once
// StrokeHistory: the undo record of the zone being painted (one coverage mask).
//
// A stroke is what one touch paints, from touch down to touch up. It keeps only the rectangle its
// stamps damaged, as those pixels were before the stroke: while the stroke is open, every stamp's
// rectangle is first copied out tile by tile (each tile once per stroke, so a long stroke over the
// same spot copies nothing more), and the end of the stroke joins the copies into one rectangle.
// Undo writes that rectangle back through the mask's own stamps (min with the old values, then max
// with them), so the mask's exact covered sum, the painted share, follows pixel for pixel.
//
// Bounded: at most kMaxEntries entries and kMaxBytes of stored pixels; the oldest go first. An
// entry that alone exceeds the byte budget is not kept (Dropped() tells that something was lost).
//
// The history belongs to one mask: a new mask (another zone) or a reset of the mask clears it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/render/MaskStamp.h"

namespace game {

class StrokeHistory {
 public:
  static constexpr size_t kMaxEntries = 20;
  static constexpr size_t kMaxBytes = size_t(8) << 20;
  static constexpr int kTile = 32;  // mask pixels a side of a copied tile

  // Opens a stroke on `mask` (an open one is ended first).
  void BeginStroke(const bw::CoverageMask& mask);
  bool StrokeOpen() const { return open_; }
  // Call before writing `span` of `mask` while a stroke is open; outside a stroke, or for another
  // mask, it does nothing.
  void BeforeWrite(const bw::CoverageMask& mask, const bw::StampSpan& span);
  // Ends the open stroke. True when it left an entry (it wrote something).
  bool EndStroke(const bw::CoverageMask& mask);
  // Drops an open stroke without an entry.
  void CancelStroke();

  // Keeps the whole mask as one entry (before a whole-mask write such as a wipe). False when it
  // does not fit the budget.
  bool RecordWhole(const bw::CoverageMask& mask);

  // Writes the newest entry back into `mask` and forgets it. False when there is none.
  bool Undo(bw::CoverageMask& mask);

  void Clear();
  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }
  // An entry was pushed out or refused by the bounds since the last Clear.
  bool Dropped() const { return dropped_; }

 private:
  struct Entry {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width per row
  };
  void Push(Entry entry);
  const uint8_t* SavedTileRow(int tile, int rowInTile) const;

  std::deque<Entry> entries_;
  size_t bytes_ = 0;
  bool dropped_ = false;

  // The open stroke.
  bool open_ = false;
  const bw::CoverageMask* strokeMask_ = nullptr;
  int tilesX_ = 0, tilesY_ = 0;
  std::vector<int32_t> tileSlot_;  // per tile: -1 not copied, else its slot in tileData_
  std::vector<uint8_t> tileData_;  // kTile x kTile bytes per copied tile
  bw::StampSpan damaged_;          // union of the stroke's writes
};

}  // namespace game
