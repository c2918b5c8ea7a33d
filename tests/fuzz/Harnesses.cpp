#include "Harnesses.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/dating/Tinder_DataBase.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/JsonHelper.h"
#include "game/persistence/KV_ConfigData.h"
#include "platform/app/Script.h"
#include "platform/base/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace bw::fuzz {

namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A record that parsed must write, read back and write again to the same text.
template <class T>
void RoundTrip(std::string_view text) {
  auto record = game::ParseRecord<T>(text);
  if (!record.ok()) return;
  std::string written = game::ToJsonText(record.value());
  auto back = game::ParseRecord<T>(written);
  if (!back.ok() || game::ToJsonText(back.value()) != written) std::abort();
}

// One scratch folder per process, for the readers that only read files; removed at exit.
struct ScratchFolder {
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("blushwork-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

// Logging thousands of refusals a second would only slow the fuzzer down.
struct Quiet {
  Quiet() { Log::SetEchoLevel(LogLevel::Error); }
};

// A world with no data folder and an empty assets folder: what a scene names outside the input
// (other templates, art) is simply not there.
std::unique_ptr<World> ContentWorld() {
  static Quiet quiet;
  WorldOptions options;
  options.assetsDir = Scratch() / "assets";
  return std::make_unique<World>(options);
}

void BuildFrom(World& world, const std::string& path, std::string_view text, const std::string& scene) {
  auto json = ParseJson(text);
  if (!json) return;
  world.contentCache()[path] = std::make_shared<const Json>(std::move(json).value());
  auto built = SceneLoader::BuildScene(world, scene);
  (void)built;
}

}  // namespace

void SaveRecord(const std::uint8_t* data, std::size_t size) {
  RoundTrip<game::GameInfo_jsonData::Root>(Text(data, size));
}

void ConfigAndPrefs(const std::uint8_t* data, std::size_t size) {
  static Quiet quiet;
  RoundTrip<game::KV::KV_ConfigData>(Text(data, size));
  const auto folder = Scratch() / "prefs";
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / std::string(Preferences::kFileName), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Preferences prefs(folder);
  for (const char* key : {"LevelPref", "UserAgePref", "AdsSettings_Key", "LastRewardTime", ""}) {
    (void)prefs.GetInt(key);
    (void)prefs.GetFloat(key);
    (void)prefs.GetString(key);
  }
  // Nothing is set, so nothing is saved: a save flushes to disk, which would cost the fuzzer
  // nearly all its speed for a path the preference tests cover.
}

void PngDecode(const std::uint8_t* data, std::size_t size) {
  ImageLimits limits;
  auto image = DecodeImage(std::span(data, size), limits);
  if (!image.ok()) return;
  auto png = EncodePng(image.value());
  if (!png.ok()) std::abort();
  auto back = DecodeImage(png.value(), limits);
  if (!back.ok() || back.value().Width() != image.value().Width() || back.value().Height() != image.value().Height())
    std::abort();
}

void Script(const std::uint8_t* data, std::size_t size) {
  static Quiet quiet;
  auto json = ParseJson(Text(data, size));
  if (!json) return;
  auto runner = ScriptRunner::Parse(json.value(), "fuzz.json");
  (void)runner;
}

void SceneFile(const std::uint8_t* data, std::size_t size) {
  auto world = ContentWorld();
  BuildFrom(*world, "scenes/fuzz.json", Text(data, size), "scenes/fuzz.json");
}

void TemplateFile(const std::uint8_t* data, std::size_t size) {
  auto world = ContentWorld();
  world->contentCache()["scenes/holder.json"] = std::make_shared<const Json>(
      ParseJson(R"({"name": "Holder", "objects": [{"name": "Root", "children": [{"name": "Copy", "template": "templates/fuzz.json"}]}]})")
          .value());
  BuildFrom(*world, "templates/fuzz.json", Text(data, size), "scenes/holder.json");
}

// A story that reads must write, read back and write again to the same text, and the chat's first
// step (the message at the stored index) must stay inside the script.
void StoryFile(const std::uint8_t* data, std::size_t size) {
  static Quiet quiet;
  auto story = Tinder::StoryFromText(Text(data, size));
  if (!story.ok()) return;
  Tinder::Story_V2& s = story.value();
  if (s.LastTypedMessage_Index < 0 || s.LastTypedMessage_Index > static_cast<int>(s.message_V2.size())) std::abort();
  std::string written = Tinder::StoryToText(s);
  auto back = Tinder::StoryFromText(written);
  if (!back.ok() || Tinder::StoryToText(back.value()) != written) std::abort();
  if (Tinder::Message_V2* next = s.GetNextMessage()) (void)next->Get_EmojiResponceLastSetByUser();
}

}  // namespace bw::fuzz
