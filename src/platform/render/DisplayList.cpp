#include "platform/render/DisplayList.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <unordered_map>

#include "platform/render/BandPool.h"
#include "platform/render/Compositor.h"

namespace bw {

namespace {

bool TouchesAny(const PixelRect& bounds, std::span<const PixelRect> region) {
  for (const PixelRect& r : region)
    if (bounds.Intersects(r)) return true;
  return false;
}

// What a watched texture's change covers on the screen: its changed pixels grown by one texel (a
// stretched texture is sampled bilinearly) and mapped, grown by two pixels (filtered edges).
PixelRect WatchedDamage(const DrawCommand& was, const DrawCommand& now) {
  PixelRect changed = now.watched->ChangedSince(was.watchedGeneration).Grown(1);
  if (changed.Empty()) return {};
  PixelRect mapped = PixelRect::Mapped(now.watchedToTarget, float(changed.x0), float(changed.y0), float(changed.x1),
                                       float(changed.y1), 2, now.bounds);
  return mapped;
}

}  // namespace

void DisplayList::Replay(Compositor& compositor, std::span<const PixelRect> region, size_t from, size_t to) const {
  if (region.empty()) return;
  compositor.PushClipRects(region);
  int depth = 0;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const DrawCommand& c = commands_[i];
    if (c.kind == DrawCommand::Kind::Draw) {
      if (i >= from && i < to && TouchesAny(c.bounds, region)) c.replay(compositor);
      continue;
    }
    depth += c.kind == DrawCommand::Kind::PushClip ? 1 : -1;
    c.replay(compositor);
  }
  // Clips a frame left open end with it, and so does the region's.
  for (; depth > 0; --depth) compositor.PopClip();
  compositor.PopClip();
}

void DisplayList::ReplayAll(Compositor& compositor) const {
  int depth = 0;
  for (const DrawCommand& c : commands_) {
    if (c.kind != DrawCommand::Kind::Draw) depth += c.kind == DrawCommand::Kind::PushClip ? 1 : -1;
    c.replay(compositor);
  }
  for (; depth > 0; --depth) compositor.PopClip();
}

std::vector<PixelRect> DisplayList::Damage(const DisplayList& before, const DisplayList& after,
                                           const PixelRect& screen, size_t maxRects, size_t* lowestChanged) {
  std::vector<PixelRect> damage;
  size_t lowest = SIZE_MAX;
  // Most frames of a still screen draw what the last one drew, in the same order: no map needed.
  if (before.commands_.size() == after.commands_.size() &&
      std::equal(before.commands_.begin(), before.commands_.end(), after.commands_.begin(),
                 [](const DrawCommand& a, const DrawCommand& b) {
                   return a.kind == b.kind && a.key == b.key && a.bounds == b.bounds;
                 })) {
    if (lowestChanged) *lowestChanged = lowest;
    return damage;
  }
  // The old draws by place key, each key's indices ascending, with a cursor past those used.
  struct Slots {
    std::vector<size_t> indices;
    size_t next = 0;
  };
  std::unordered_map<uint64_t, Slots> byPlace;
  byPlace.reserve(before.commands_.size());
  for (size_t i = 0; i < before.commands_.size(); ++i)
    if (before.commands_[i].kind == DrawCommand::Kind::Draw) byPlace[before.commands_[i].placeKey].indices.push_back(i);
  std::vector<char> matched(before.commands_.size(), 0);
  // Matches must keep the old order: a draw matched to an earlier old draw than the last match
  // changed its place in the order, which changes what lies over what.
  size_t last = 0;
  bool any = false;
  for (size_t i = 0; i < after.commands_.size(); ++i) {
    const DrawCommand& c = after.commands_[i];
    if (c.kind != DrawCommand::Kind::Draw) continue;
    auto it = byPlace.find(c.placeKey);
    size_t found = SIZE_MAX;
    if (it != byPlace.end()) {
      Slots& s = it->second;
      while (s.next < s.indices.size() && any && s.indices[s.next] <= last) ++s.next;
      if (s.next < s.indices.size()) found = s.indices[s.next++];
    }
    if (found == SIZE_MAX) {
      damage.push_back(c.bounds);
      lowest = std::min(lowest, i);
      continue;
    }
    matched[found] = 1;
    last = found;
    any = true;
    const DrawCommand& was = before.commands_[found];
    if (was.key == c.key) continue;
    lowest = std::min(lowest, i);
    damage.push_back(c.watched && was.watched == c.watched ? WatchedDamage(was, c) : c.bounds.Union(was.bounds));
  }
  for (size_t i = 0; i < before.commands_.size(); ++i)
    if (before.commands_[i].kind == DrawCommand::Kind::Draw && !matched[i]) {
      damage.push_back(before.commands_[i].bounds);
    }
  if (lowestChanged) *lowestChanged = lowest;
  for (PixelRect& r : damage) r = r.Intersect(screen);
  return CloseOverClipSensitive(after, MergeRects(std::move(damage), maxRects), maxRects);
}

std::vector<PixelRect> CloseOverClipSensitive(const DisplayList& list, std::vector<PixelRect> damage,
                                              size_t maxRects) {
  for (int round = 0; round < 16 && !damage.empty(); ++round) {
    bool grown = false;
    for (const DrawCommand& c : list.commands()) {
      if (c.kind != DrawCommand::Kind::Draw || !c.clipSensitive || !TouchesAny(c.bounds, damage)) continue;
      bool inside = false;
      for (const PixelRect& r : damage) inside = inside || r.Intersect(c.bounds) == c.bounds;
      if (inside) continue;
      damage.push_back(c.bounds);
      grown = true;
    }
    if (!grown) break;
    // Merging joins each added rectangle with the ones it overlaps, so the draw ends up inside one.
    damage = MergeRects(std::move(damage), maxRects);
  }
  return damage;
}

std::vector<int> BandEdges(const DisplayList& list, std::span<const PixelRect> damage, int height, int bands) {
  bands = std::max(bands, 1);
  // The rows no edge may fall strictly inside, merged where they overlap.
  std::vector<std::pair<int, int>> spans;
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawCommand::Kind::Draw && c.clipSensitive && TouchesAny(c.bounds, damage))
      spans.emplace_back(c.bounds.y0, c.bounds.y1);
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first < merged.back().second)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  std::vector<int> edges(size_t(bands) + 1);
  for (int b = 0; b <= bands; ++b) {
    int edge = int(int64_t(height) * b / bands);
    auto inside = std::upper_bound(merged.begin(), merged.end(), std::make_pair(edge, 0),
                                   [](const auto& a, const auto& s) { return a.first < s.first; });
    if (inside != merged.begin() && edge < std::prev(inside)->second) {
      const auto& s = *std::prev(inside);
      if (s.first < edge) edge = edge - s.first <= s.second - edge ? s.first : s.second;
    }
    edges[size_t(b)] = std::clamp(edge, b == 0 ? 0 : edges[size_t(b) - 1], height);
  }
  edges.front() = 0;
  edges.back() = height;
  return edges;
}

void ReplayInBands(const DisplayList& list, std::span<const PixelRect> damage, const std::shared_ptr<Texture>& target,
                   const std::shared_ptr<const Fonts>& fonts, BandPool* pool,
                   std::vector<std::unique_ptr<Compositor>>& bands, DrawRange range,
                   const std::function<void(const PixelRect& part)>& prepare) {
  if (damage.empty()) return;
  const int n = pool ? pool->threads() : 1;
  while (int(bands.size()) < n) {
    bands.push_back(std::make_unique<Compositor>(target, fonts));
    bands.back()->SetMarksTarget(false);
  }
  const std::vector<int> edges = BandEdges(list, damage, target->Height(), n);
  auto band = [&](int b) {
    const PixelRect rows{0, edges[size_t(b)], target->Width(), edges[size_t(b) + 1]};
    std::vector<PixelRect> region;
    for (const PixelRect& r : damage)
      if (PixelRect part = r.Intersect(rows); !part.Empty()) region.push_back(part);
    if (prepare)
      for (const PixelRect& part : region) prepare(part);
    list.Replay(*bands[size_t(b)], region, range.from, range.to);
  };
  if (pool)
    pool->Run(band);
  else
    band(0);
  PixelRect changed;
  for (const PixelRect& r : damage) changed = changed.Union(r);
  target->MarkDirty(changed);
}

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, size_t maxRects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Empty(); }), rects.end());
  maxRects = std::max<size_t>(maxRects, 1);
  // Overlapping rectangles, or two whose union wastes little, become one; repeat until none do.
  auto cheap = [](const PixelRect& a, const PixelRect& b) {
    if (a.Intersects(b)) return true;
    int64_t joined = a.Union(b).Area();
    return joined <= (a.Area() + b.Area()) * 5 / 4 + 1024;
  };
  std::vector<PixelRect> out;
  for (PixelRect r : rects) {
    // Swallow every kept rectangle that merges cheaply with this one, until none does.
    for (size_t i = 0; i < out.size();) {
      if (cheap(out[i], r)) {
        r = r.Union(out[i]);
        out[i] = out.back();
        out.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    out.push_back(r);
  }
  rects = std::move(out);
  while (rects.size() > maxRects) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        int64_t growth = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (growth < best) best = growth, bi = i, bj = j;
      }
    rects[bi] = rects[bi].Union(rects[bj]);
    rects.erase(rects.begin() + long(bj));
  }
  // Merged rectangles may overlap others again; overlaps are harmless (the clip is their union).
  return rects;
}

}  // namespace bw
