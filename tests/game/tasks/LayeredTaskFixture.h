#pragma once
// A running level for the layered makeup tasks: the task scene plus the painting step
// (MaskingExtention), a Skip button, a level whose tasks are added by the test, and eye and lip
// looks built in code under the character (the layers stand right of the face's middle, so a
// mirrored copy lands left of it). A LevelWaitingTask after the layered one shows when the level moved on.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TaskSceneFixture.h"
#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/EyeMakeUpStyle.h"
#include "game/character/LipMakeUpStyle.h"
#include "game/core/Level_Base1.h"
#include "game/painting/MaskingExtention.h"
#include "game/tasks/Task_Base.h"

namespace game::test {

inline std::vector<std::string>& LevelJournal() {
  static std::vector<std::string> lines;
  return lines;
}

// A task that waits for Next and only notes when it starts and finishes.
class LevelWaitingTask : public Task_Base {
 public:
  std::string label;
  void Initializetask() override { LevelJournal().push_back("init:" + label); }
  void TaskFinished() override { LevelJournal().push_back("finish:" + label); }
};

class LayeredTaskTest : public TaskSceneTest {
 protected:
  LayeredTaskTest() {
    LevelJournal().clear();
    stepObj = MakeShown("MaskingExtention");
    extention = stepObj->AddComponent<MaskingExtention>();
    bw::GameObject* skipObj = MakeShown("SkipButton", hubObj->Find("GamePlay"));
    screen->SkipButton = skipObj->AddComponent<bw::Button>();
    lvlObj = Make("Level_01");
    level = lvlObj->AddComponent<Level_Base1>();
  }
  ~LayeredTaskTest() override { LevelJournal().clear(); }

  template <class Item>
  Item* AddLayer(bw::GameObject* parent, const std::string& name, ScratchMode mode, float x) {
    bw::GameObject* o = MakeShown(name, parent);
    o->SetLocalPosition({x, 0, 0});
    auto* item = o->AddComponent<Item>();
    auto* r = o->AddComponent<bw::SpriteRenderer>();
    // Content art, not a texture made in code: a copy of the layer (the mirrored eye) draws it too.
    r->sprite.path = LayerArt();
    item->spriteRenderer = r;
    item->tool = Tools::BaseSpunh;
    item->scratchMode = mode;
    return item;
  }

  // A 40 x 40 opaque square in the test's assets folder.
  std::string LayerArt() {
    const std::string path = "art/layer.svg";
    if (!std::filesystem::exists(assets.path() / path)) {
      std::filesystem::create_directories(assets.path() / "art");
      std::ofstream(assets.path() / path)
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
             "<rect width=\"40\" height=\"40\" fill=\"#9966cc\"/></svg>";
    }
    return path;
  }

  struct EyeLook {
    bw::GameObject* root{};
    EyemakeUpStyle* style{};
    EyemakeUpStyle_Info* info{};
    std::vector<CharItem_EyeMakeUp_MaskNoColor*> layers;
  };
  // An eye look of `count` Erase layers (IDs 0 .. count - 1) painted in the order `flow`.
  EyeLook AddEyeLook(const std::string& name, int count, std::vector<int> flow) {
    EyeLook look;
    look.root = MakeShown(name, charObj);
    look.style = look.root->AddComponent<EyemakeUpStyle>();
    look.info = look.root->AddComponent<EyemakeUpStyle_Info>();
    look.info->_EyemakeUpStyle = look.style;
    look.info->LevelFlow = std::move(flow);
    for (int i = 0; i < count; ++i) {
      auto* item = AddLayer<CharItem_EyeMakeUp_MaskNoColor>(look.root, name + "_Layer" + std::to_string(i),
                                                            ScratchMode::Erase, 1.0f + 0.1f * float(i));
      item->ID = i;
      look.style->collection.emplace_back(item);
      look.layers.push_back(item);
    }
    look.root->SetActive(false);
    return look;
  }

  struct LipLook {
    bw::GameObject* root{};
    LipmakeUpStyle_Info* info{};
    std::vector<CharItem_LipMakeUp*> layers;
  };
  LipLook AddLipLook(const std::string& name, std::vector<ScratchMode> modes, std::vector<int> flow) {
    LipLook look;
    look.root = MakeShown(name, charObj);
    auto* style = look.root->AddComponent<LipMakeUp_Style>();
    look.info = look.root->AddComponent<LipmakeUpStyle_Info>();
    look.info->_LipMakeUp_Style = style;
    look.info->LevelFlow = std::move(flow);
    for (size_t i = 0; i < modes.size(); ++i) {
      auto* item = AddLayer<CharItem_LipMakeUp>(look.root, name + "_Layer" + std::to_string(i), modes[i], 0);
      item->ID = int(i);
      style->collection.emplace_back(item);
      look.layers.push_back(item);
    }
    look.root->SetActive(false);
    return look;
  }

  template <class Task>
  Task* AddLevelTask(const std::string& name) {
    auto* task = MakeShown(name, lvlObj)->template AddComponent<Task>();
    level->Alltasks.emplace_back(task);
    return task;
  }
  LevelWaitingTask* AddWaiting(const std::string& label) {
    auto* task = AddLevelTask<LevelWaitingTask>(label);
    task->label = label;
    return task;
  }

  // Shows the level: 1 s later its first task starts.
  void StartLevel() {
    Show(lvlObj);
    Advance(1.1f);
  }
  void PressNext() { screen->ForcepressNextButton(); }
  std::vector<std::string> Take() {
    auto out = LevelJournal();
    LevelJournal().clear();
    return out;
  }
  bw::SpriteRenderer* Surface() const { return manager->ScratchTexture.get(); }
  // The covered share of a layer's own mask (it keeps it after another layer became the surface).
  static float Coverage(const std::shared_ptr<bw::Texture>& mask) {
    if (!mask) return -1;
    int covered = 0;
    for (int y = 0; y < mask->Height(); ++y)
      for (int x = 0; x < mask->Width(); ++x) covered += mask->AlphaAt(x, y) > 127;
    return float(covered) / float(mask->Width() * mask->Height());
  }
  static int CountOf(const std::vector<std::string>& events, const std::string& event) {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  bw::GameObject* stepObj{};
  MaskingExtention* extention{};
  bw::GameObject* lvlObj{};
  Level_Base1* level{};
};

}  // namespace game::test
