#pragma once
// The scene list and scene loading. The list is assets/scenes/build.json:
//   { "scenes": ["scenes/boot.json", "scenes/game.json"] }
// Loads requested during a frame happen at its end: every object that is not persistent is
// destroyed, then the new scene's objects are built and woken.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace bw {

class World;

// A load in the background: the file is read and checked, then waits for allowSceneActivation.
struct AsyncSceneLoad {
  float progress = 0;  // 0.9 while the activation is held back, 1 when done
  bool allowSceneActivation = true;
  bool isDone = false;
  std::optional<Error> error;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  Status LoadBuildList(const std::string& listPath = "scenes/build.json");
  void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  int sceneCount() const { return static_cast<int>(buildList_.size()); }

  // Loads at once (outside a frame: start-up and tests). Errors name the file and the object.
  Status LoadNow(int buildIndex);
  // At the end of the current frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
  void ReloadActiveScene() { LoadScene(activeIndex_); }

  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  int scenesLoaded() const { return loadCount_; }

  // Called by the world at the end of a frame.
  void ProcessPending();

 private:
  Status Activate(int buildIndex);

  World& world_;
  std::vector<std::string> buildList_;
  int activeIndex_ = -1;
  std::string activeName_;
  int loadCount_ = 0;
  std::optional<int> pending_;
  std::shared_ptr<AsyncSceneLoad> async_;
  int asyncIndex_ = -1;
  bool asyncChecked_ = false;
};

}  // namespace bw
