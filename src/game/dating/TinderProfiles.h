#pragma once
// The story characters: one TinderChar_Profile object per character below the registry object
// (TinderProfileManager), each with its profile info and its story as authored in the scene.
//
// TinderChar_Profile::Initialize() reads the character's story file; when there is none (or
// nothing usable in it) the scene's script is reset, given the profile's name and biography and
// written at once. From then on the file is the only source of the character's story. A profile
// whose char_name may not name a file (Tinder_DataBase.h) plays its story in memory only.
//
// The registry lists the profiles in scene order and splits them into matched (in order of
// loading, then of matching) and never matched; the timeline takes never-matched ones one by one
// (GetNextProfile), matching moves a profile into the conversation list for good.
#include <map>
#include <string>
#include <vector>

#include "game/dating/TinderStory.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace Tinder {

struct CharProfileInfo {
  bw::SpriteAsset ProfileImage;
  bool isLive = false;
  std::string char_name;
  std::string char_Bio;
  BW_RECORD_FIELDS(ProfileImage, isLive, char_name, char_Bio)
};

// The authoring asset of one script. SaveToJson writes it to the story file of its
// characterName, ReadFromJson replaces it by that file's story; both through the scene's
// Tinder_DataBase and nothing without one.
class StoryScriptableObject : public bw::Component {
  BW_COMPONENT(StoryScriptableObject, bw::Component)
 public:
  static constexpr bw::Color PLayer{0.094f, 0.674f, 0.901f, 1};
  static constexpr bw::Color AI{1, 0.427f, 0.458f, 1};
  Story_V2 story_V2;
  BW_FIELDS(story_V2)

  void SaveToJson();
  void ReadFromJson();
};

class TinderChar_Profile : public bw::Component {
  BW_COMPONENT(TinderChar_Profile, bw::Component)
 public:
  bool isMatchedOnce = false;
  CharProfileInfo charProfileInfo;
  bw::Ref<StoryScriptableObject> _StoryScriptableObject;
  Story_V2 story_V2;
  BW_FIELDS(isMatchedOnce, charProfileInfo, _StoryScriptableObject, story_V2)

  // Authoring: takes the asset's script as this profile's story.
  void CreateAllStory();

  void Initialize();
  void SaveStory_AtCurrentInstance();
  void MarkAsMatched();
  bool IsMatchedOnce() const { return isMatchedOnce; }
  const CharProfileInfo& getProfileInfo() const { return charProfileInfo; }

 private:
  void HookSaver();
};

class TinderProfileManager : public bw::Component {
  BW_COMPONENT(TinderProfileManager, bw::Component)
 public:
  static inline TinderProfileManager* Instance = nullptr;

  std::vector<TinderChar_Profile*> tinderChar_Profiles;
  std::vector<TinderChar_Profile*> tinderChar_Profiles_IsMatchedOnce;
  std::vector<TinderChar_Profile*> tinderChar_Profiles_NeverMatched;
  std::map<std::string, TinderChar_Profile*> Dic_tinderChar_Profiles;
  int lastProfileCount = 0;

  // Clears the lists and reads every active profile below this object again.
  void LoadProfiles();
  // Null (and a log line) for a name that is not registered.
  TinderChar_Profile* GetCharProfile(const std::string& name);
  TinderChar_Profile* GetNextProfile();
  void MarkAsMatched(const std::string& ProfileName);
  const std::vector<TinderChar_Profile*>& GetAllMatchedProfiles() const { return tinderChar_Profiles_IsMatchedOnce; }

 protected:
  void Awake() override;
  void Start() override { LoadProfiles(); }
  void OnDestroy() override;
};

// The day number the stories wait on (the day being played); tests may set the hub's value.
int CurrentDayNumber();

}  // namespace Tinder
