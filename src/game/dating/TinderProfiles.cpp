/*
 * Ties the story characters of the scene to their story files and sorts them by whether they have
 * been matched. LoadProfiles walks the profiles below the registry, lets each accepted one load or
 * create its story through Initialize, then files it under its name and in one of the two lists.
 * Once hooked, a story's own Save ends in SaveStory_AtCurrentInstance of the profile holding it,
 * so playing a story and matching a character write the same file.
 */
#include "game/dating/TinderProfiles.h"

#include <algorithm>

#include "game/dating/Tinder_DataBase.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(Tinder::TinderChar_Profile)
BW_REGISTER_COMPONENT(Tinder::TinderProfileManager)
BW_REGISTER_COMPONENT(Tinder::StoryScriptableObject)

namespace Tinder {

int CurrentDayNumber() { return game::UI_Handler::CurrentDayID; }

void StoryScriptableObject::SaveToJson() {
  if (Tinder_DataBase* db = Tinder_DataBase::Instance) db->SetStoryData_AtCurrentProgress(story_V2, story_V2.characterName);
}

void StoryScriptableObject::ReadFromJson() {
  Tinder_DataBase* db = Tinder_DataBase::Instance;
  if (!db) return;
  if (auto stored = db->GetStoryData(story_V2.characterName)) story_V2 = std::move(*stored);
}

void TinderChar_Profile::CreateAllStory() {
  if (!_StoryScriptableObject) return;
  story_V2 = _StoryScriptableObject->story_V2;
  HookSaver();
}

// The callback ignores its argument and writes this object's story_V2, so it holds a bare pointer
// to the profile. It is part of Story_V2, hence assigning a whole story replaces it and the hook
// must be set again afterwards.
void TinderChar_Profile::HookSaver() {
  story_V2.saver = [this](const Story_V2&) { SaveStory_AtCurrentInstance(); };
}

void TinderChar_Profile::Initialize() {
  const std::string& name = charProfileInfo.char_name;
  std::optional<Story_V2> stored = storyfile::Read(world().dataDir(), name);
  if (stored) {
    story_V2 = std::move(*stored);
  } else {
    // The scene's script, as a new player starts it.
    story_V2.UpdateAllNames();
    story_V2.characterName = name;
    story_V2.CharacterBio = charProfileInfo.char_Bio;
    HookSaver();
    SaveStory_AtCurrentInstance();
  }
  HookSaver();
  // The story's flag wins over the one set in the scene; after a reset it is false.
  isMatchedOnce = story_V2.isMatchedOnce;
}

void TinderChar_Profile::SaveStory_AtCurrentInstance() {
  if (world().dataDir().empty()) return;
  (void)storyfile::Write(world().dataDir(), story_V2, charProfileInfo.char_name);
}

void TinderChar_Profile::MarkAsMatched() {
  isMatchedOnce = true;
  story_V2.isMatchedOnce = true;
  SaveStory_AtCurrentInstance();
}

void TinderProfileManager::Awake() { Instance = this; }

void TinderProfileManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TinderProfileManager::LoadProfiles() {
  tinderChar_Profiles.clear();
  tinderChar_Profiles_IsMatchedOnce.clear();
  tinderChar_Profiles_NeverMatched.clear();
  Dic_tinderChar_Profiles.clear();
  lastProfileCount = 0;
  for (TinderChar_Profile* profile : gameObject()->GetComponentsInChildren<TinderChar_Profile>(false)) {
    const std::string& name = profile->charProfileInfo.char_name;
    // Tested before Initialize, so a second profile of the same name neither reads nor writes the
    // first one's file.
    if (Dic_tinderChar_Profiles.count(name)) {
      bw::Log::Warn("[Tinder] two profiles are named \"", name, "\"; the second is left out");
      continue;
    }
    profile->Initialize();
    tinderChar_Profiles.push_back(profile);
    Dic_tinderChar_Profiles[name] = profile;
    (profile->IsMatchedOnce() ? tinderChar_Profiles_IsMatchedOnce : tinderChar_Profiles_NeverMatched).push_back(profile);
  }
}

TinderChar_Profile* TinderProfileManager::GetCharProfile(const std::string& name) {
  auto it = Dic_tinderChar_Profiles.find(name);
  if (it == Dic_tinderChar_Profiles.end()) {
    bw::Log::Warn("[Tinder] no profile is named \"", name, "\"");
    return nullptr;
  }
  return it->second;
}

// Hands out the never-matched list once, without wrapping: three profiles give indices 0, 1, 2 and
// then null until the count is lowered or the profiles are loaded again.
TinderChar_Profile* TinderProfileManager::GetNextProfile() {
  const int n = static_cast<int>(tinderChar_Profiles_NeverMatched.size());
  if (n == 0 || lastProfileCount >= n || lastProfileCount < 0) return nullptr;
  return tinderChar_Profiles_NeverMatched[static_cast<size_t>(lastProfileCount++)];
}

void TinderProfileManager::MarkAsMatched(const std::string& ProfileName) {
  TinderChar_Profile* profile = GetCharProfile(ProfileName);
  if (!profile) return;
  auto& never = tinderChar_Profiles_NeverMatched;
  // Erasing shifts the later entries down, so the count follows. With A, B, C and a count of 2,
  // matching B leaves A, C and a count of 1, and C is still next.
  if (auto it = std::find(never.begin(), never.end(), profile); it != never.end()) {
    never.erase(it);
    // Never below 0: a negative count would hand out the element before the list's start.
    lastProfileCount = std::max(0, lastProfileCount - 1);
  }
  auto& matched = tinderChar_Profiles_IsMatchedOnce;
  if (std::find(matched.begin(), matched.end(), profile) != matched.end()) return;
  matched.push_back(profile);
  profile->MarkAsMatched();
}

}  // namespace Tinder
