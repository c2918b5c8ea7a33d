#pragma once
// KV::SceneSwitching ("KV.SceneSwitching" in scene files): the loading screen. When it starts it
// loads the scene at the next build position in the background with its activation held back,
// fills LoadingBar from 0 while T = elapsed game time / LoadingFinishTime stays within
// MaxFillLimit, then sets the bar full, marks the first launch as done ("IsFirstLaunch_pref" =
// "FALSE") and lets the loaded scene become active.
//
// WaitForKV_API and KeepWaiting exist for the remote configuration service (OnServerResponceDone,
// EndLoading); the loading does not wait for them, as the service settles before the splash.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class UiImage;
struct AsyncSceneLoad;
}  // namespace bw

namespace game::KV {

class SceneSwitching : public bw::Component {
  BW_COMPONENT_NAMED(SceneSwitching, bw::Component, "KV.SceneSwitching")
 public:
  static constexpr std::string_view FALSE = "FALSE";
  static constexpr std::string_view TRUE = "TRUE";
  static constexpr std::string_view IsFirstLaunch_pref = "IsFirstLaunch_pref";

  bw::Ref<bw::UiImage> LoadingBar;
  bool WaitForKV_API = true;
  bool KeepWaiting = true;
  float MaxFillLimit = 1.0f;
  float LoadingFinishTime = 1.5f;
  std::shared_ptr<bw::AsyncSceneLoad> async;
  BW_FIELDS(LoadingBar, WaitForKV_API, KeepWaiting, MaxFillLimit, LoadingFinishTime)

  void StartLoading();
  void OnServerResponceDone() { WaitForKV_API = false; }
  void EndLoading() { KeepWaiting = false; }
  // Hides the loading screen's object.
  void PlayAction();
  void setIsFirstLaunch_pref();
  // "TRUE" until the first load of the game scene, then "FALSE".
  static std::string getIsFirstLaunch_pref();
  BW_METHODS(StartLoading, OnServerResponceDone, EndLoading, PlayAction)

 protected:
  void Start() override;

 private:
  bw::Routine Loading();
};

}  // namespace game::KV
