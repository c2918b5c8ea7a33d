#pragma once
// DisplayList: a frame's draws, recorded by a Compositor instead of drawn (Compositor::StartRecording),
// so that the renderer can tell what changed since the frame before and redraw only there.
//
// Each draw is kept with the pixels it may touch (within its clips) and a key: a hash of
// everything that decides its pixels (textures and their generations, the transform, tint, alpha,
// the clips it is drawn under). Two draws with the same key put the same pixels in the same place.
// A draw through a texture that reports its own changes (a painted mask, Texture::MarkDirty with a
// rectangle) also keeps a place key without that texture's generation, so that a stamp into the
// mask damages the stamp's rectangle as it lands on the screen rather than the whole sprite.
//
// Damage: the draws of the new list are matched, in order, to draws of the old list with the same
// place key; every draw left unmatched on either side damages its pixels, a matched pair whose keys
// differ damages what its watched texture changed. Outside the damage the same draws meet every
// pixel in the same order in both lists, so redrawing only the damage gives the picture a full
// redraw gives.
//
// Replay draws the recorded calls onto another compositor; the calls hold their own references to
// every texture, so a list can be replayed on several threads at once (each its own compositor,
// each its own rows of the target).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Texture.h"

namespace bw {

class BandPool;
class Compositor;
class Fonts;

// A 64-bit hash built from the values it is fed, in order.
class DrawKey {
 public:
  DrawKey& Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Eight bytes at a time, each word mixed in by a multiply and a rotation.
    for (; size >= 8; size -= 8, p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    if (size) {
      uint64_t w = 0;
      std::memcpy(&w, p, size);
      Mix(w ^ (uint64_t(size) << 56));
    }
    return *this;
  }
  template <class T>
  DrawKey& Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Bytes(&v, sizeof v);
  }
  DrawKey& Text(std::string_view s) {
    Add(s.size());
    return Bytes(s.data(), s.size());
  }
  uint64_t Value() const {
    uint64_t h = hash_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
  }

 private:
  void Mix(uint64_t w) {
    w *= 0x9e3779b97f4a7c15ull;
    w ^= w >> 29;
    hash_ = (hash_ ^ w) * 0xbf58476d1ce4e5b9ull;
    hash_ = (hash_ << 23) | (hash_ >> 41);
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct DrawCommand {
  enum class Kind { Draw, PushClip, PopClip };
  Kind kind = Kind::Draw;
  PixelRect bounds;        // target pixels the draw may touch
  uint64_t key = 0;        // everything that decides its pixels
  uint64_t placeKey = 0;   // the key less the watched texture's generation
  // A texture that reports its own damage, its generation when recorded, and the map from its
  // pixels to target pixels.
  std::shared_ptr<const Texture> watched;
  uint64_t watchedGeneration = 0;
  Affine watchedToTarget;
  // Drawn by a path whose edge pixels depend on where a clip cuts it (antialiased shapes, shaped
  // clips): such a draw is redrawn whole or not at all.
  bool clipSensitive = false;
  std::function<void(Compositor&)> replay;
};

class DisplayList {
 public:
  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
  void Clear() { commands_.clear(); }
  void Reserve(size_t commands) { commands_.reserve(commands); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }

  // Draws the commands touching any of the rectangles, clipped to them; with a range, only the
  // draws whose index lies in [from, to) (the clips around them are kept as they are).
  void Replay(Compositor& compositor, std::span<const PixelRect> region, size_t from = 0,
              size_t to = SIZE_MAX) const;
  // Every command, unclipped: the frame as a full redraw draws it.
  void ReplayAll(Compositor& compositor) const;

  // The screen rectangles that differ between a frame drawn from `before` and one drawn from
  // `after` (see the top of this file), clipped to `screen` and merged into at most maxRects.
  // `lowestChanged`, when given, receives the index in `after` of the lowest draw that changed or
  // appeared (SIZE_MAX when none did; a draw that went is not counted).
  static std::vector<PixelRect> Damage(const DisplayList& before, const DisplayList& after, const PixelRect& screen,
                                       size_t maxRects = 12, size_t* lowestChanged = nullptr);

 private:
  std::vector<DrawCommand> commands_;
};

// Grows the damage until no clip-sensitive draw of the list is cut by it (see DrawCommand).
std::vector<PixelRect> CloseOverClipSensitive(const DisplayList& list, std::vector<PixelRect> damage,
                                              size_t maxRects = 12);

// Where the rows of `height` split into `bands` bands for composing `damage`: bands + 1 ascending
// edges from 0 to height, each as near an even split as it can be without passing through a
// clip-sensitive draw the damage touches (a band's clip cutting one changes its edge pixels). Bands
// may come out empty when such draws fill the way.
std::vector<int> BandEdges(const DisplayList& list, std::span<const PixelRect> damage, int height, int bands);

// Redraws the damage of `list` on `target` in the pool's bands (one band without a pool), each band
// the same pixels one thread gives (BandEdges), with a compositor per band kept in `bands` (made on
// first need; they leave the target's generation alone). The target is then marked changed where
// the damage lies. `range` limits the draws replayed (DisplayList::Replay); `prepare`, when given,
// runs in each band on each part of the damage that band redraws, before it draws there.
struct DrawRange {
  size_t from = 0, to = SIZE_MAX;
};
void ReplayInBands(const DisplayList& list, std::span<const PixelRect> damage, const std::shared_ptr<Texture>& target,
                   const std::shared_ptr<const Fonts>& fonts, BandPool* pool,
                   std::vector<std::unique_ptr<Compositor>>& bands, DrawRange range = {},
                   const std::function<void(const PixelRect& part)>& prepare = {});

// Merges rectangles that overlap or that cost little more together than apart, then merges the
// cheapest pairs until at most maxRects are left. The result covers every input pixel.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t maxRects);

}  // namespace bw
