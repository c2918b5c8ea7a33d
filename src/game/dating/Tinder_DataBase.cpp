/*
 * Turns stories into text and back and decides which file a character's name may stand for.
 * Reading and writing both pass through PathOf, so a refused name never reaches the file layer. On
 * the way in, StoryFromText checks the parsed record and brings its index into range before a
 * caller sees it; on the way out, StoryToText replaces the enumeration names by numbers. The
 * component's methods add just the world's data folder to these free functions.
 */
#include "game/dating/Tinder_DataBase.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/persistence/FileHandler.h"
#include "game/persistence/JsonHelper.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(Tinder::Tinder_DataBase)

namespace Tinder {

namespace {

// The game's own files in the data folder that a story must never replace.
constexpr std::array<std::string_view, 3> kReservedNames = {"TestingFile", "UnlockedItem_Filename",
                                                             "AdsNetworkData"};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed since std::tolower is undefined for negative char values, which bytes above
// 0x7F can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Two dots are refused anywhere, so "a..b" fails as well as "../a". Bytes from 0x80 up pass, which
// lets UTF-8 names through.
bool IsSafeImageName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

bool IsSafeStoryName(const std::string& name) {
  if (!IsSafeImageName(name)) return false;
  // Case is ignored because on a file system that does so "testingfile" would open the same file
  // as "TestingFile".
  return std::none_of(kReservedNames.begin(), kReservedNames.end(),
                      [&](std::string_view reserved) { return SameIgnoringCase(name, reserved); });
}

std::string StoryToText(const Story_V2& story) {
  game::Json json = game::ToJsonValue(story);
  // The file keeps enumerations as numbers; the field codecs write names.
  game::Json& messages = json["message_V2"];
  // Entry i of the JSON array belongs to message i of the story; the double bound keeps both
  // accesses in range should the two differ in length.
  for (size_t i = 0; i < story.message_V2.size() && i < messages.size(); ++i) {
    const Message_V2& m = story.message_V2[i];
    messages[i]["messenger"] = static_cast<int>(m.messenger);
    messages[i]["messageSmilieType"] = static_cast<int>(m.messageSmilieType);
    messages[i]["tinderMessageType"] = static_cast<int>(m.tinderMessageType);
  }
  return game::jsonrecord::Dump(std::move(json), game::JsonLayout::Compact);
}

bw::Result<Story_V2> StoryFromText(std::string_view text) {
  auto story = game::ParseRecord<Story_V2>(text);
  if (!story) return story.error();
  // A file whose message list is missing is no story of ours: keep it aside rather than play it.
  Story_V2& read = story.value();
  if (read.characterName.empty()) return bw::MakeError("the story has no characterName");
  // An edited index outside the script would stop the story for good (or, far past its end, make
  // the history walk billions of places): keep it within the script.
  const int size = static_cast<int>(read.message_V2.size());
  // An index equal to size is valid and means the story is over. With five messages, 9 becomes 5
  // and -2 becomes 0.
  if (read.LastTypedMessage_Index < 0 || read.LastTypedMessage_Index > size) {
    bw::Log::Warn("[Tinder] the story of \"", read.characterName, "\" was at message ", read.LastTypedMessage_Index,
                  " of ", size, "; kept within the script");
    read.LastTypedMessage_Index = std::clamp(read.LastTypedMessage_Index, 0, size);
  }
  return story;
}

namespace storyfile {

// An empty folder is answered silently, a refused name with a warning. Callers must treat the
// empty string as "no file".
std::string PathOf(const std::filesystem::path& folder, const std::string& name) {
  if (folder.empty()) return {};
  if (!IsSafeStoryName(name)) {
    bw::Log::Warn("[Tinder] refused story name \"", name, "\": it would leave the data folder or name another file");
    return {};
  }
  return (folder / (name + ".txt")).string();
}

std::optional<Story_V2> Read(const std::filesystem::path& folder, const std::string& name) {
  std::string path = PathOf(folder, name);
  if (path.empty()) return std::nullopt;
  return game::filelayer::ReadStored<Story_V2>(path, game::filelayer::Backup::KeepPrevious,
                                               [](std::string_view text) { return StoryFromText(text); });
}

// The path comes from `name`, not from story.characterName, so the caller has to keep the two in
// step for a later Read to find the story.
bw::Status Write(const std::filesystem::path& folder, const Story_V2& story, const std::string& name) {
  std::string path = PathOf(folder, name);
  if (path.empty()) return bw::MakeError("no story file for \"" + name + "\"");
  auto status = game::filelayer::WriteText(path, StoryToText(story), game::filelayer::Backup::KeepPrevious,
                                           game::filelayer::PreviousCheck::ValidJson);
  if (!status) bw::Log::Warn("[Tinder] the story of \"", name, "\" was not saved: ", status.message());
  return status;
}

}  // namespace storyfile

std::optional<Story_V2> Tinder_DataBase::GetStoryData(const std::string& ProfileName) {
  return storyfile::Read(world().dataDir(), ProfileName);
}

void Tinder_DataBase::SetStoryData_AtCurrentProgress(const Story_V2& story_V2, const std::string& ProfileName) {
  (void)storyfile::Write(world().dataDir(), story_V2, ProfileName);
}

std::string Tinder_DataBase::GetPath(const std::string& name) const { return storyfile::PathOf(world().dataDir(), name); }

}  // namespace Tinder
