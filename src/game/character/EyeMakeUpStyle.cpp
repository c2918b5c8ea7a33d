/*
 * Prepares layered eye looks for painting and makes mirrored copies of them. Mirroring a look
 * takes two steps: Mirror_Obj copies the object that holds the look's info, then MirrorEye on that
 * copy clones the style object and points the copied info at the clone. The source look's own
 * style reference is left alone.
 */
#include "game/character/EyeMakeUpStyle.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/StyleFlow.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::EyemakeUpStyle)
BW_REGISTER_COMPONENT(game::EyemakeUpStyle_Info)
BW_REGISTER_COMPONENT(game::EyeMakeUp_Manager)

namespace game {

void EyemakeUpStyle::Activate(int id) {
  for (const auto& item : collection)
    if (item && item->ID == id) item->Initilaize();
}

void EyemakeUpStyle_Info::DefulatSetting() {
  EyemakeUpStyle* style = _EyemakeUpStyle.get();
  if (!style) {
    bw::Log::Error(gameObject()->Path(), ": the eye look names no style");
    // Emptied so that layers from an earlier call are not painted for a look without a style.
    collection.clear();
    return;
  }
  style->gameObject()->SetActive(true);
  // With three items, a LevelFlow of {2, 0, 2} gives the third, the first and the third again.
  collection = StyleFlow(style->collection, LevelFlow, gameObject()->Path());
}

void EyemakeUpStyle_Info::MirrorEye() {
  EyemakeUpStyle* style = _EyemakeUpStyle.get();
  if (!style) return;
  bw::GameObject* source = style->gameObject();
  auto copy = world().Instantiate(*source, source->parent());
  if (!copy) {
    bw::Log::Error(gameObject()->Path(), ": the mirrored eye could not be made: ", copy.error().message);
    return;
  }
  copy.value()->SetLocalScale({-1, 1, 1});
  // The collection is untouched here; DefulatSetting() has to run before it holds the layers of
  // the copy.
  _EyemakeUpStyle = copy.value()->GetComponent<EyemakeUpStyle>();
}

int EyeMakeUp_Manager::Mirror_Obj(int x) {
  if (x < 0 || static_cast<size_t>(x) >= Collection_EyeMakeUpStyle.size() ||
      !Collection_EyeMakeUpStyle[size_t(x)]) {
    bw::Log::Error(gameObject()->Path(), ": no eye look ", x, " to mirror");
    return -1;
  }
  bw::GameObject* source = Collection_EyeMakeUpStyle[size_t(x)]->gameObject();
  auto copy = world().Instantiate(*source, source->parent());
  if (!copy) {
    bw::Log::Error(gameObject()->Path(), ": the mirrored eye could not be made: ", copy.error().message);
    return -1;
  }
  auto* info = copy.value()->GetComponent<EyemakeUpStyle_Info>();
  if (!info) return -1;
  info->MirrorEye();
  // Appending keeps earlier indices valid: with 3 looks, the copy lands at index 3 and 3 is
  // returned.
  Collection_EyeMakeUpStyle.emplace_back(info);
  return static_cast<int>(Collection_EyeMakeUpStyle.size()) - 1;
}

}  // namespace game
