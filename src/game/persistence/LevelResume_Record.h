#pragma once
// LevelResume_Record: the level in progress, kept in its own file "LevelResume.json" in the data
// folder beside the save, so that a crash, a kill or a dead battery mid-level costs at most the
// zone being painted. It is written whole after each finished zone and removed when the level is
// completed or left; the save file is never touched by it.
//
// The record says which level was running and how it was loaded (Route), which task comes next,
// and what the finished tasks left on the character and the level: every object's shown flag and
// place, every sprite's tint and picture, and every painted mask with its pixels (8-bit, run-length
// coded, then base64, so one file holds everything and one rename replaces it).
//
// Reading checks everything before the game uses any of it: a file that does not parse, has another
// Version, names no level, or holds a mask whose pixels do not decode to its size is unusable; the
// caller logs why and removes it (ReadLevelResume never crashes and never touches other files).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"

namespace game {

struct LevelResume_Record {
  static constexpr int kVersion = 1;
  static inline const std::string FileName = "LevelResume.json";

  // One object below a root (the character or the level): where it is, whether it is shown.
  struct ObjectState {
    std::string path;  // from the root, "/"-separated; "[k]" marks the k-th of equal names
    bool active = true;
    bw::Vec3 position{0, 0, 0};
    bw::Vec3 scale{1, 1, 1};
    BW_RECORD_FIELDS(path, active, position, scale)
  };
  // One sprite renderer: its tint, flips and (when it came from content) its picture.
  struct SpriteState {
    std::string path;
    bw::Color color = bw::Color::White();
    bw::SpriteAsset sprite;  // the content picture (empty: none, or one code made: left alone)
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    BW_RECORD_FIELDS(path, color, sprite, flipX, flipY, sortingLayer, sortingOrder)
  };
  // One painted sprite: how it was painted and its mask.
  struct MaskState {
    std::string root;  // "Character" or "Level"
    std::string path;
    int scratchMode = 0;       // ScratchMode value
    int extraScratchMode = 0;  // ExtraScratchMode value
    int width = 0;
    int height = 0;
    std::string pixels;  // EncodeMaskPixels
    std::map<std::string, float> floats;  // the material's own numbers and colours (picked shades)
    std::map<std::string, int> ints;
    std::map<std::string, bw::Color> colors;
    std::map<std::string, bw::SpriteAsset> textures;  // pictures named in content (a picked glitter)
    std::vector<std::string> ownPicture;  // slots that show the sprite's own picture (a gradient's shape)
    std::string program;                  // the pixel program it was drawn with
    BW_RECORD_FIELDS(root, path, scratchMode, extraScratchMode, width, height, pixels, floats, ints, colors, textures,
                     ownPicture, program)
  };

  // One step of the level's step bar: how far it got.
  struct StepState {
    std::string path;
    bool isCompleted = false;
    int done = 0;    // sub-steps done
    int events = 1;  // the running number of its sub-step events
    BW_RECORD_FIELDS(path, isCompleted, done, events)
  };

  int Version = kVersion;
  std::string Route;  // "start": the Start button (DIY or --level template); "day": the DAY card
  std::string LevelName;            // the level object's name
  std::string LevelTemplate;        // the --level template when one was named, else ""
  int ActualLevelID = 0;
  std::vector<std::string> Tasks;   // the level's task objects' names, in order (a changed level is stale)
  int TaskIndex = 0;                // the task to start on resume (1 .. Tasks.size() - 1)
  int EyeStyleID = -1;              // DIY: the picked eye and lip styles (-1: none yet)
  int LipStyleID = -1;
  bool EyeMirrorMade = false;       // DIY: the second eye's copy of the style existed
  std::vector<ObjectState> CharacterObjects;
  std::vector<SpriteState> CharacterSprites;
  std::vector<ObjectState> LevelObjects;
  std::vector<SpriteState> LevelSprites;
  std::vector<MaskState> Masks;
  int StepsStarted = 0;  // the level's steps started so far (the step bar's next step)
  std::vector<StepState> Steps;
  BW_RECORD_FIELDS(Version, Route, LevelName, LevelTemplate, ActualLevelID, Tasks, TaskIndex, EyeStyleID,
                   LipStyleID, EyeMirrorMade, CharacterObjects, CharacterSprites, LevelObjects, LevelSprites,
                   Masks, StepsStarted, Steps)
};

// Run-length pairs (count 1..255, value) of the bytes, as base64.
std::string EncodeMaskPixels(const std::vector<std::uint8_t>& pixels);
// The bytes back; an error for text that is not base64 of whole pairs, a zero count, or a total
// other than `expected` bytes.
bw::Result<std::vector<std::uint8_t>> DecodeMaskPixels(std::string_view text, std::size_t expected);

// The record's text (compact JSON).
std::string LevelResumeText(const LevelResume_Record& record);
// The record of a text, checked as above (masks decoded once to check them).
bw::Result<LevelResume_Record> ParseLevelResume(std::string_view text);

// The stored record; an error (the file is unusable: why) or nullopt when there is none. Only reads:
// a write in progress (its temporary file) is left alone, so any process may look.
bw::Result<std::optional<LevelResume_Record>> ReadLevelResume(const std::filesystem::path& file);
// Writes the text atomically (temporary file, flush, rename): the previous copy survives a crash.
bw::Status WriteLevelResume(const std::filesystem::path& file, std::string_view text);
// Removes the file and the temporaries a killed write left (call it only when no write of it is in
// progress); true when a file was there.
bool RemoveLevelResume(const std::filesystem::path& file);

}  // namespace game
