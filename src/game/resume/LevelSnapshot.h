#pragma once
// LevelSnapshot: what the finished tasks of a running level left behind, taken from the scene and
// put back. Two roots are walked: the character's object and the level's object. Every object
// below them (the roots too) gives its shown flag and local place, every sprite renderer its tint,
// flips and content picture, and every painted sprite (MaskManager::Painted, still drawn through
// its mask) its mode, mask pixels and material numbers (the picked shade, gradient, angle).
//
// Paths are names from the root joined by "/", with "[k]" after a name that the k-th sibling
// of that name carries (k >= 1), so objects of equal names are told apart.
//
// The level's step bar goes too: how many steps have started, and each step's progress; putting it
// back shows the bar as it was (a finished step whose reward was not collected yet starts the next).
//
// Taking (Take) runs on the main thread and only copies; the mask pixels are coded later, on any
// thread (Encode). Putting back (Apply) skips, one log line each, what the scene no longer has (a
// path that names nothing, a mask of another size): a changed level never breaks the run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/LevelResume_Record.h"

namespace bw {
class GameObject;
}

namespace game {

class MaskManager;

namespace resume {

struct TakenMask {
  LevelResume_Record::MaskState state;  // all but the pixels' text
  std::vector<std::uint8_t> pixels;     // width x height, rows top to bottom
};

struct Snapshot {
  LevelResume_Record record;  // objects and sprites filled; masks still raw (below)
  std::vector<TakenMask> masks;
};

std::string RelativePath(const bw::GameObject& root, const bw::GameObject& object);
bw::GameObject* FindRelative(bw::GameObject& root, std::string_view path);

// Fills the record's objects, sprites and the raw masks (either root may be null: skipped).
Snapshot Take(bw::GameObject* character, bw::GameObject* level, MaskManager* masks);
// Codes the raw masks into the record (any thread) and returns its text.
std::string Encode(Snapshot snapshot);

struct ApplyCounts {
  int objects = 0, sprites = 0, masks = 0, steps = 0;
  int missing = 0;  // entries that named nothing or no longer fit
};
// Puts the record's objects, sprites and masks back (main thread).
ApplyCounts Apply(const LevelResume_Record& record, bw::GameObject* character, bw::GameObject* level,
                  MaskManager* masks);

}  // namespace resume
}  // namespace game
