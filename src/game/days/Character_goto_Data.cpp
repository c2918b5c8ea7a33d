/*
 * Runs the end-of-day date as a chain of timed steps. Preparing the rig borrows the level and
 * character from their parents, Update() moves the rig once StratDo_Moving() sets DoMove, and
 * arrival starts the routine that fills the meter. The meter's callback leads into AfterLoveBar(),
 * which shows the result, ends the day and returns the borrowed objects. Preparation has to
 * precede GotoDate(), because it records the parents that PutBackParentsWhereTheyBelong()
 * restores.
 */
#include "game/days/Character_goto_Data.h"

#include "game/camera/CameraStates_Manager.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/FullBodyChar_ToneChanger.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/days/DayEnd.h"
#include "game/days/LoveBar.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/screens/UI_mainMenu.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::Character_goto_Data)

namespace game {

namespace {
bw::GameObject* LevelObject() {
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr;
  return level ? level->gameObject() : nullptr;
}
bw::GameObject* CharacterObject() {
  ReferenceManager* refs = ReferenceManager::Instance;
  Character* character = refs ? refs->_Character.get() : nullptr;
  return character ? character->gameObject() : nullptr;
}
bw::GameObject* DIYRoot() {
  ReferenceManager* refs = ReferenceManager::Instance;
  return refs && ReferenceManager::IsDIYLevel ? refs->DIY_Parent.get() : nullptr;
}
LoveBar* Meter() {
  UI_Handler* hub = UI_Handler::Instance;
  UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr;
  return screen ? screen->_LoveBar.get() : nullptr;
}
// Zeroing the local pose after parenting puts the object exactly on the anchor, whatever its pose
// was before.
void Attach(bw::GameObject* obj, bw::GameObject* to) {
  obj->SetParent(to);
  obj->SetLocalPosition({0, 0, 0});
  obj->SetLocalRotation(0);
}
}  // namespace

void Character_goto_Data::InitializeFullBody_DefulatClothes() {
  if (CharItem_Replaceable_DatingClothes* clothes = _CharItem_Replaceable_DatingClothes.get())
    clothes->Initilaize();
  // Hiding the meter also stops a running fill, so a callback left from an earlier date cannot
  // start the ending again.
  if (LoveBar* meter = Meter()) meter->Disable_LoveBar();
  DisableAllEmojies();
  if (FullBodyChar_ToneChanger* tone = _FullBodyChar_ToneChanger.get()) tone->InitializeFullBody_ColorTone();
  if (FullChar) FullChar->SetActive(true);

  bw::GameObject* character = CharacterObject();
  bw::GameObject* level = LevelObject();
  // The parents are read before Attach() replaces them; read later, they would be characteface_pos
  // and the put-back would leave the face on the rig.
  if (character) Char_IniPos = character->position();
  if (level) Level_Parent = level->parent();
  if (character) Orignal_CharParent = character->parent();
  if (characteface_pos) {
    if (level) Attach(level, characteface_pos.get());
    if (character) Attach(character, characteface_pos.get());
    if (bw::GameObject* diy = DIYRoot()) Attach(diy, characteface_pos.get());
  } else {
    bw::Log::Warn("Character_goto_Data: no characteface_pos; the face stays where it is");
  }

  DoMove = false;
  if (bw::Animator* animator = _Animator.get()) {
    animator->Play("Idle");
    animator->SetBool("Walk", false);
    animator->SetBool("Sit", false);
  }
  if (FullChar) FullChar->SetActive(true);
  if (DefualtLocation) gameObject()->SetPosition(DefualtLocation->position());
}

void Character_goto_Data::GotoDate() {
  // RoomDecore_DatingAlyerHandler reads this flag and keeps its sprite transparent until arrival
  // clears it.
  ReferenceManager::IsWalkingTowardsDate = true;
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance)
    StartRoutine(cams->UpdateCamState_Routine(CamStates::GoingToDate));
  // The walk is started by method name, so renaming StratDo_Moving means changing this string too.
  Invoke("StratDo_Moving", kWalkDelay);
}

void Character_goto_Data::StratDo_Moving() {
  if (bw::Animator* animator = _Animator.get()) {
    animator->SetBool("Walk", true);
    animator->SetBool("Sit", false);
  }
  DoMove = true;
}

// Installs the photo and date hooks, so OnDayComplete is already set when this rig's date ends,
// unless something clears it in between.
void Character_goto_Data::Awake() { JoinPhotoAndDate(); }

void Character_goto_Data::Update() {
  if (!DoMove) return;
  if (!ChairLocation) {
    bw::Log::Warn("Character_goto_Data: no ChairLocation; the walk stops");
    DoMove = false;
    return;
  }
  const bw::Vec3 here = gameObject()->position();
  const bw::Vec3 target = ChairLocation->position();
  const bw::Vec3 d = target - here;
  const float distance = d.Length();
  const float step = speed * world().clock().deltaTime;
  // The last step lands on the target itself, which prevents overshooting and avoids dividing by a
  // zero distance. With speed 1, a 0.02 s frame and 0.5 units left, step is 0.02 and the rig
  // covers 0.04 of d.
  gameObject()->SetPosition(distance <= step ? target : here + d * (step / distance));
  if ((target - gameObject()->position()).Length() >= kArrivalDistance) return;
  if (CameraStates_Manager* cams = CameraStates_Manager::Instance)
    StartRoutine(cams->UpdateCamState_Routine(CamStates::Dating));
  if (bw::Animator* animator = _Animator.get()) {
    animator->SetBool("Walk", false);
    animator->SetBool("Sit", true);
  }
  ReferenceManager::IsWalkingTowardsDate = false;
  StartRoutine(AfterTaking_Picture());
  DoMove = false;
}

bw::Routine Character_goto_Data::AfterTaking_Picture() {
  co_await bw::Seconds(0.5f);
  bw::Ref<Character_goto_Data> self(this);
  if (LoveBar* meter = Meter()) {
    // The meter calls back after its fill, by which time the rig may be gone; the captured
    // reference is therefore tested before use.
    meter->UpdateLoveProgressBar([self](float value) {
      if (self) self->After_LoveBar_Progress(value);
    });
  } else {
    bw::Log::Warn("Character_goto_Data: the gameplay screen has no love meter; the date ends without it");
    // Zero selects no bubble and no kiss, but the rest of the ending still runs.
    After_LoveBar_Progress(0);
  }
}

void Character_goto_Data::After_LoveBar_Progress(float loveProgress) { StartRoutine(AfterLoveBar(loveProgress)); }

bw::Routine Character_goto_Data::AfterLoveBar(float loveProgress) {
  UpdateEmoji(loveProgress);
  // Exact comparison works because multiples of 0.25 are exact as floats: a saved 0.75 plus the
  // meter's 0.25 step gives 1.0. The kiss delays Disable_All() from 3.25 s to 3.75 s after the
  // meter.
  if (loveProgress == 1.0f) {
    if (bw::Animator* animator = _Animator.get()) animator->Play("Go_Kiss");
    co_await bw::Seconds(0.5f);
  }
  co_await bw::Seconds(2.0f);
  // The day-complete panel comes here; without one the day ends on the main menu after the rig
  // is put back, because that end reloads the scene this object is in.
  const bool panel = static_cast<bool>(OnDayComplete);
  // The hook was tested once, before the waits, so the choice between panel and main menu stays
  // the same even if the hook changes meanwhile.
  if (panel) OnDayComplete();
  co_await bw::Seconds(0.25f);
  UI_Handler* hub = UI_Handler::Instance;
  if (UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr) screen->DeactivatemainMenu();
  co_await bw::Seconds(1.0f);
  Disable_All();
  if (!panel) EndOnMainMenu();
}

void Character_goto_Data::EndOnMainMenu() {
  UI_Handler* hub = UI_Handler::Instance;
  if (!hub) return;
  if (UI_mainMenu* menu = hub->_UI_mainMenu.get()) menu->ActivatemainMenu();
  if (UI_GamePlay* screen = hub->_UI_GamePlay.get()) screen->Reload_GameplayScene();
}

void Character_goto_Data::UpdateEmoji(float loveProgress) {
  DisableAllEmojies();
  bw::GameObject* bubble = loveProgress == 0.25f  ? Smile.get()
                           : loveProgress == 0.5f ? Drool.get()
                           : loveProgress == 0.75f ? Heart.get()
                           : loveProgress == 1.0f  ? Kiss.get()
                                                   : nullptr;
  if (bubble) bubble->SetActive(true);
}

void Character_goto_Data::DisableAllEmojies() {
  for (bw::GameObject* bubble : {Smile.get(), Drool.get(), Heart.get(), Kiss.get()})
    if (bubble) bubble->SetActive(false);
}

// Does nothing unless a level is running and its former parent was recorded. The character returns
// to its own recorded parent, while the DIY root, present on DIY levels, becomes a scene root
// again.
void Character_goto_Data::PutBackParentsWhereTheyBelong() {
  bw::GameObject* level = LevelObject();
  if (!Level_Parent || !level) return;
  level->SetParent(Level_Parent.get());
  if (bw::GameObject* character = CharacterObject()) {
    character->SetParent(Orignal_CharParent.get());
    character->SetPosition({0, 0, 0});
    character->SetLocalRotation(0);
  }
  if (bw::GameObject* diy = DIYRoot()) {
    diy->SetParent(nullptr);
    diy->SetPosition({0, 0, 0});
    diy->SetLocalRotation(0);
  }
}

void Character_goto_Data::Disable_All() {
  DisableAllEmojies();
  // The meter belongs to the date: the next day's look is painted without it.
  if (LoveBar* meter = Meter()) meter->Disable_LoveBar();
  // The face leaves the rig before WaitBeforeDisabling() hides it; still attached, the level and
  // character would disappear with it.
  PutBackParentsWhereTheyBelong();
  if (bw::Animator* animator = _Animator.get()) {
    animator->SetBool("Walk", false);
    animator->SetBool("Sit", false);
  }
  Invoke("WaitBeforeDisabling", 1.0f);
}

void Character_goto_Data::WaitBeforeDisabling() { gameObject()->SetActive(false); }

}  // namespace game
