#pragma once
// The story files: one per character, the data folder + "/" + the character's name + ".txt",
// holding that character's Story_V2 as compact JSON (enumerations as numbers). They go through
// the save's file layer (game/persistence/FileHandler.h): atomic writes, the previous good copy
// kept as ".bak", a missing, empty or "{}" file meaning no story. A file that is not JSON (or not
// a story) is kept aside as ".corrupt" and the story restarts from its ".bak"; with no usable
// ".bak" the caller gets no story and writes the scene's script over it.
//
// A name is only used for a file when it stays a plain file name in the data folder: no
// separator, no "..", no control character, and none of the game's own files ("TestingFile",
// "UnlockedItem_Filename", "AdsNetworkData"). Anything else is refused with a log line (it may
// come from an edited story file or a typo in the scene); the caller plays on in memory.
#include <filesystem>
#include <optional>
#include <string>

#include "game/dating/TinderStory.h"
#include "platform/base/Result.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace Tinder {

// True when `name` may name a file of its own in the data folder (see above).
bool IsSafeStoryName(const std::string& name);
// True when `name` may name a thumbnail ("<name>_Thumbnail.png"): a plain file name, no reserved check.
bool IsSafeImageName(const std::string& name);

// The story file's text and back.
std::string StoryToText(const Story_V2& story);
bw::Result<Story_V2> StoryFromText(std::string_view text);

// The file layer for a given data folder (tests and the component share these).
namespace storyfile {
// "" when the folder is empty or the name is refused.
std::string PathOf(const std::filesystem::path& folder, const std::string& name);
std::optional<Story_V2> Read(const std::filesystem::path& folder, const std::string& name);
bw::Status Write(const std::filesystem::path& folder, const Story_V2& story, const std::string& name);
}  // namespace storyfile

class Tinder_DataBase : public bw::Component {
  BW_COMPONENT(Tinder_DataBase, bw::Component)
 public:
  static inline Tinder_DataBase* Instance = nullptr;

  std::optional<Story_V2> GetStoryData(const std::string& ProfileName);
  void SetStoryData_AtCurrentProgress(const Story_V2& story_V2, const std::string& ProfileName);
  std::string GetPath(const std::string& name) const;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace Tinder
