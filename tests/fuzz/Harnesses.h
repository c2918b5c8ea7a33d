#pragma once
// The fuzz harnesses: one entry per outside reader, each taking arbitrary bytes. A harness returns
// normally for every input the reader refuses or accepts; it aborts only when a property breaks
// (a record that reads back differently after it was written). Crashes, hangs and sanitizer
// reports are what the fuzzer looks for.
//
// The same functions run two ways: under libFuzzer (FuzzMain.cpp, one program per harness, built
// with clang and -DBW_FUZZ=ON; see scripts/fuzz.sh), and in the normal test suite, where
// ReplayTest.cpp feeds them every committed input (corpus/<name>/ and crashes/<name>/).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bw::fuzz {

using Harness = void (*)(const std::uint8_t* data, std::size_t size);

void SaveRecord(const std::uint8_t* data, std::size_t size);      // the save file's record
void ConfigAndPrefs(const std::uint8_t* data, std::size_t size);  // the configuration record, prefs.json
void PngDecode(const std::uint8_t* data, std::size_t size);       // downloaded and saved images
void Script(const std::uint8_t* data, std::size_t size);          // --script files
void SceneFile(const std::uint8_t* data, std::size_t size);       // scene files
void TemplateFile(const std::uint8_t* data, std::size_t size);    // template files copied into a scene
void StoryFile(const std::uint8_t* data, std::size_t size);       // a dating character's story file

struct NamedHarness {
  std::string_view name;  // the folder of its inputs
  Harness run;
};
inline constexpr NamedHarness kHarnesses[] = {
    {"save_record", SaveRecord}, {"config_prefs", ConfigAndPrefs}, {"png_decode", PngDecode},
    {"script", Script},          {"scene_file", SceneFile},       {"template_file", TemplateFile},
    {"story_file", StoryFile},
};

}  // namespace bw::fuzz
