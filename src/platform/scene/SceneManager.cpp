/*
 * Keeps the list of scene paths and switches between them. Requests record an index, which
 * ProcessPending later picks up, a direct request before a background one, and passes to Activate,
 * the path it shares with LoadNow. LoadNow returns its errors, while ProcessPending has no caller
 * to tell and reports them to the world as fatal.
 */
#include "platform/scene/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/scene/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw {

Status SceneManager::LoadBuildList(const std::string& listPath) {
  auto json = SceneLoader::ReadJsonFile(world_, listPath);
  if (!json) return json.error();
  const Json& j = json.value();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return MakeError(listPath + ": expected {\"scenes\": [\"scenes/....json\", ...]}");
  std::vector<std::string> list;
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) return MakeError(listPath + ": every scene entry must be a path");
    list.push_back(s.get<std::string>());
  }
  if (list.empty()) return MakeError(listPath + ": the scene list is empty");
  // Replaced only once every entry has passed, so a bad file leaves the former list in use.
  buildList_ = std::move(list);
  return Ok();
}

Status SceneManager::Activate(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount())
    return MakeError("no scene at build position " + std::to_string(buildIndex));
  // Build the new scene before tearing the old one down, so a broken file never leaves an empty world.
  auto built = SceneLoader::BuildScene(world_, buildList_[buildIndex]);
  if (!built) return built.error();
  world_.UnloadSceneObjects();
  // Index, name and count are set before AdoptScene, so the new objects' hooks already see them;
  // the name must also be copied before the scene is moved away.
  activeIndex_ = buildIndex;
  activeName_ = built->name;
  ++loadCount_;
  SceneLoader::AdoptScene(world_, std::move(built.value()));
  return Ok();
}

Status SceneManager::LoadNow(int buildIndex) {
  auto s = Activate(buildIndex);
  world_.FlushDestroys();  // second copies of persistent objects go now, as they would at a frame's end
  return s;
}

void SceneManager::LoadScene(int buildIndex) { pending_ = buildIndex; }

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  async_ = std::make_shared<AsyncSceneLoad>();
  asyncIndex_ = buildIndex;
  asyncChecked_ = false;
  return async_;
}

void SceneManager::ProcessPending() {
  if (pending_) {
    int index = *pending_;
    // Cleared before activating, so a LoadScene call made by a hook during the switch is kept for
    // the next round.
    pending_.reset();
    if (auto s = Activate(index); !s) world_.ReportFatal(s.error());
    return;
  }
  if (!async_) return;
  auto op = async_;
  if (!asyncChecked_) {
    // First frame: read and check the file; the switch happens on a later frame.
    asyncChecked_ = true;
    if (asyncIndex_ < 0 || asyncIndex_ >= sceneCount()) {
      op->error = MakeError("no scene at build position " + std::to_string(asyncIndex_));
    } else if (auto json = SceneLoader::ReadJsonFile(world_, buildList_[asyncIndex_]); !json) {
      op->error = json.error();
    }
    if (op->error) {
      world_.ReportFatal(*op->error);
      op->isDone = true;
      async_.reset();
      return;
    }
    op->progress = 0.9f;
    return;
  }
  if (!op->allowSceneActivation) return;
  // Dropped before activating, so a background load started by a hook survives; op still holds the
  // caller's handle.
  async_.reset();
  if (auto s = Activate(asyncIndex_); !s) {
    op->error = s.error();
    world_.ReportFatal(s.error());
  }
  op->progress = 1;
  op->isDone = true;
}

}  // namespace bw
