/*
 * Poses a stack of cards from one signed number, the drag as a fraction of the stack's width. The
 * front card's pointer handlers compute it, and UpdatePos moves the front card and blends those
 * behind it towards the slot ahead. A swipe passes from Swipe to FlyOut, which drives the same
 * UpdatePos to its end, then to CreatenewImage and PlaceAll, which hand out the new slots. All of
 * this relies on AllObj being in slot order, front card at index 0.
 */
#include "game/dating/TimeLine.h"

#include <algorithm>
#include <cmath>

#include "game/dating/TinderMenu.h"
#include "game/dating/TinderProfiles.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

BW_REGISTER_COMPONENT(Tinder::UI_TinderTimeLineImage)
BW_REGISTER_COMPONENT(Tinder::UI_TimeLine_Scrool)

namespace Tinder {

namespace {

constexpr float kMaxTilt = 35;
constexpr float kDraggableAfter = 1.0f;

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

// ---- card -------------------------------------------------------------------------------------

bw::RectTransform* UI_TinderTimeLineImage::Rect() const { return GetComponent<bw::RectTransform>(); }

void UI_TinderTimeLineImage::InitializePost(TinderChar_Profile* info, UI_TimeLine_Scrool* owner) {
  stack = owner;
  speed = owner ? owner->animationSpeed : speed;
  if (!info) return;
  characterName = info->charProfileInfo.char_name;
  if (ImageHolder) ImageHolder->SetSpriteAsset(info->charProfileInfo.ProfileImage);
  if (Char_Name) Char_Name->text = info->charProfileInfo.char_name;
  if (BasicInfo) BasicInfo->text = info->charProfileInfo.char_Bio;
}

// Resets the card for slot k: IniPos and IniScale are the pose at rest, NextPos and NextScale the
// pose one slot ahead. For the front card max(k - 1, 0) makes the two the same, until a drag or a
// swipe sets NextPos.
void UI_TinderTimeLineImage::ForceAtPos(int k, int o) {
  profileIndex = k;
  SibIndex = o;
  gameObject()->SetActive(true);
  if (!stack) return;
  if (bw::RectTransform* rect = Rect()) rect->anchoredPosition = stack->SlotPosition(k);
  const bw::Vec2 scale = stack->SlotScale(k);
  gameObject()->SetLocalScale({scale.x, scale.y, 1});
  gameObject()->SetLocalRotation(0);
  IniPos = stack->SlotPosition(k);
  IniScale = scale;
  NextPos = stack->SlotPosition(std::max(k - 1, 0));
  NextScale = stack->SlotScale(std::max(k - 1, 0));
  diff = 0;
  time_val = 0;
  IsChosen = false;
  isAtFront = false;
  // Drops a wait left from before, including one OnEnable may have started through SetActive
  // above, so that a front card has a single one running.
  StopAllRoutines();
  if (k == 0) StartRoutine(BecomeDraggable());
}

void UI_TinderTimeLineImage::OnEnable() {
  if (stack && profileIndex == 0 && !isAtFront && !IsChosen) StartRoutine(BecomeDraggable());
}

bw::Routine UI_TinderTimeLineImage::BecomeDraggable() {
  co_await bw::Seconds(kDraggableAfter);
  isAtFront = true;
}

void UI_TinderTimeLineImage::OnPointerDown(const bw::PointerEventData&) {
  if (!isAtFront || IsChosen) return;
  IsMouseDown = true;
  dragStartX_ = Rect() ? Rect()->anchoredPosition.x : 0;
}

void UI_TinderTimeLineImage::OnDrag(const bw::PointerEventData& e) {
  if (!isAtFront || IsChosen || !stack) return;
  IsMouseDown = true;
  bw::RectTransform* rect = Rect();
  auto* parent = gameObject()->parent() ? gameObject()->parent()->GetComponent<bw::RectTransform>() : nullptr;
  if (!rect || !parent) return;
  // The pointer's travel in the stack's design pixels.
  const float dx = parent->ScreenToLocal(e.position).x - parent->ScreenToLocal(e.position - e.delta).x;
  NextPos = rect->anchoredPosition;
  // At a width of 720, a card 396 pixels right of its rest position gives 0.55, enough to swipe on
  // release. Exactly 0.5 is not, since OnPointerUp compares strictly.
  diff = (rect->anchoredPosition.x + dx - IniPos.x) / stack->Width();
  bw::Vec2 move{dx, 0};
  stack->UpdatePos(diff, &move, false);
}

void UI_TinderTimeLineImage::OnPointerUp(const bw::PointerEventData&) {
  if (!IsMouseDown) return;
  IsMouseDown = false;
  // When no swipe follows, diff keeps its value and Update springs the stack back from it.
  if (!stack || IsChosen) return;
  if (diff > 0.5f) {
    stack->SwipeRight();
  } else if (diff < -0.5f) {
    stack->SwipeLeft();
  }
}

void UI_TinderTimeLineImage::Update() {
  if (!isAtFront || IsMouseDown || IsChosen || !stack) {
    time_val = 0;
    return;
  }
  if (diff == 0) return;
  // time_val reaches 1 after 0.1 s; with diff 0.4, d is 0.2 after 0.05 s. diff is cleared only
  // after the UpdatePos call that got d = 0, so the stack ends exactly at rest. The early return
  // above zeroes time_val while the card is held, ready for the next spring.
  time_val += world().clock().deltaTime * 10;
  const float d = diff + (0 - diff) * std::min(time_val, 1.0f);
  stack->UpdatePos(d, nullptr, false);
  if (time_val >= 1) diff = 0;
}

// ---- stack ------------------------------------------------------------------------------------

float UI_TimeLine_Scrool::Width() const {
  auto* rect = GetComponent<bw::RectTransform>();
  float w = rect ? rect->rect().width : 0;
  // OnDrag divides by this, so a missing rect or a width of 1 or less falls back to 720.
  return w > 1 ? w : 720;
}

bw::Vec2 UI_TimeLine_Scrool::SlotPosition(int k) const {
  auto* rect = Prefeb ? Prefeb->Rect() : nullptr;
  if (!rect) return {};
  // Y_Offset counts card heights.
  return rect->anchoredPosition - bw::Vec2{0, Y_Offset * rect->sizeDelta.y * static_cast<float>(k)};
}

bw::Vec2 UI_TimeLine_Scrool::SlotScale(int k) const {
  bw::Vec3 s = Prefeb ? Prefeb->gameObject()->localScale() : bw::Vec3{1, 1, 1};
  const float lost = sizedown * static_cast<float>(k);
  return {s.x - lost, s.y - lost};
}

void UI_TimeLine_Scrool::Initialize() {
  gameObject()->SetActive(true);
  // OneTime lets the stack be built once; later openings keep the cards and just refresh the label
  // and buttons.
  if (!OneTime) {
    CheckForNoprofiles();
    return;
  }
  OneTime = false;
  if (Prefeb) Prefeb->gameObject()->SetActive(false);
  StartRoutine(BuildStack());
}

void UI_TimeLine_Scrool::DeInitialize() { gameObject()->SetActive(false); }

UI_TinderTimeLineImage* UI_TimeLine_Scrool::MakeCard(TinderChar_Profile* profile) {
  if (!Prefeb) return nullptr;
  bw::GameObject* parent = Parent ? Parent.get() : Prefeb->gameObject()->parent();
  auto copy = world().Instantiate(*Prefeb->gameObject(), parent);
  if (!copy) {
    bw::Log::Warn("[Tinder] a profile card could not be made: ", copy.message());
    return nullptr;
  }
  copy.value()->SetActive(true);
  auto* card = copy.value()->GetComponent<UI_TinderTimeLineImage>();
  if (card) card->InitializePost(profile, this);
  return card;
}

bw::Routine UI_TimeLine_Scrool::BuildStack() {
  TinderProfileManager* registry = TinderProfileManager::Instance;
  // One card is added per frame, stopping early at a missing profile or a failed copy. With
  // Total_Count 5 the front card gets order 4 and the last one 0.
  int s = Total_Count - 1;
  for (int i = 0; i < Total_Count && registry; ++i) {
    TinderChar_Profile* profile = registry->GetNextProfile();
    if (!profile) break;
    UI_TinderTimeLineImage* card = MakeCard(profile);
    if (!card) break;
    card->gameObject()->SetName("Profile_" + std::to_string(i));
    card->ForceAtPos(i, s--);
    card->gameObject()->SetAsFirstSibling();  // later cards draw behind
    AllObj.push_back(card);
    CheckForNoprofiles();
    co_await bw::NextFrame();
  }
  // Also covers a loop that added no card, when the label has to show.
  CheckForNoprofiles();
}

void UI_TimeLine_Scrool::CheckForNoprofiles() {
  const bool none = AllObj.empty();
  if (NoMSG_Avalible) NoMSG_Avalible->SetActive(none);
  if (UnLike_Like_Button) UnLike_Like_Button->SetActive(!none);
}

void UI_TimeLine_Scrool::UpdatePos(float d, const bw::Vec2* pointerDx, bool IsCompleteSwipe) {
  // w is 0 at rest and 1 for a complete swipe; the sign of d only sets the tilt, so -0.5 tilts the
  // front card by -17.5°. A card behind it going from scale 0.5 to 0.75 is at 0.625 by then. At w
  // = 1 those cards are already where PlaceAll will put them, so nothing jumps.
  const float w = std::clamp(std::fabs(d), 0.0f, 1.0f);
  for (size_t i = 0; i < AllObj.size(); ++i) {
    UI_TinderTimeLineImage* card = AllObj[i];
    bw::RectTransform* rect = card ? card->Rect() : nullptr;
    if (!rect) continue;
    if (i == 0) {
      card->gameObject()->SetLocalRotation(Sign(d) * kMaxTilt * w);
      if (pointerDx) {
        rect->anchoredPosition = {rect->anchoredPosition.x + pointerDx->x, card->IniPos.y};
      } else {
        if (IsCompleteSwipe && MovePos) card->NextPos = MovePos->anchoredPosition;
        rect->anchoredPosition = card->IniPos + (card->NextPos - card->IniPos) * w;
      }
    } else {
      const bw::Vec2 scale = card->IniScale + (card->NextScale - card->IniScale) * w;
      card->gameObject()->SetLocalScale({scale.x, scale.y, 1});
      rect->anchoredPosition = card->IniPos + (card->NextPos - card->IniPos) * w;
    }
  }
  CurrentDiff = d;
}

void UI_TimeLine_Scrool::SwipeRight() { Swipe(true); }
void UI_TimeLine_Scrool::SwipeLeft() { Swipe(false); }

void UI_TimeLine_Scrool::Swipe(bool right) {
  if (!interactable_ || AllObj.empty()) return;
  const size_t view = static_cast<size_t>(std::clamp(lastView, 0, static_cast<int>(AllObj.size()) - 1));
  std::string name = AllObj[view] ? AllObj[view]->characterName : std::string();
  if (TinderProfileManager* registry = TinderProfileManager::Instance) registry->MarkAsMatched(name);
  MovePos = right ? Right_MovePos.get() : Left_MovePos.get();
  interactable_ = false;
  UI_TinderTimeLineImage* front = AllObj.front();
  // From here FlyOut alone moves the card: IsChosen shuts out its drag handlers and its Update.
  if (front) front->IsChosen = true;
  StartRoutine(FlyOut(front, name));
}

bw::Routine UI_TimeLine_Scrool::FlyOut(UI_TinderTimeLineImage* card, std::string name) {
  bw::Ref<UI_TinderTimeLineImage> keep = card;
  const float start = CurrentDiff;
  // A button press goes from 0 to 1, a drag goes on in its own sign. The side comes from MovePos,
  // so Swipe must set that before it starts this routine.
  const float goal = CurrentDiff == 0 ? 1.0f : Sign(CurrentDiff);
  const float direction = MovePos && MovePos->anchoredPosition.x < 0 ? -1.0f : 1.0f;
  const float rotationBefore = card ? card->gameObject()->localRotation() : 0;
  const float duration = std::max(animationSpeed * 5, 1e-3f);
  // t starts at the dragged fraction: from 0.6, with a duration of 1.25 s, about 0.5 s remain. The
  // clamp makes the last step land on goal, and a start above 1 skips the loop.
  for (float t = std::fabs(CurrentDiff); t <= 1;) {
    t += world().clock().deltaTime / duration;
    UpdatePos(start + (goal - start) * std::min(t, 1.0f), nullptr, true);
    co_await bw::NextFrame();
  }
  if (direction > 0)
    if (TinderMenu* menu = TinderMenu::Instance; menu && menu->_UI_MatchPanel)
      if (TinderProfileManager* registry = TinderProfileManager::Instance)
        if (TinderChar_Profile* profile = registry->GetCharProfile(name)) menu->_UI_MatchPanel->Initialize(profile);
  if (keep) {
    keep->gameObject()->SetActive(false);
    const bw::Vec2 scale = SlotScale(2);
    keep->gameObject()->SetLocalScale({scale.x, scale.y, 1});
    keep->gameObject()->SetLocalRotation(rotationBefore);
    if (bw::RectTransform* rect = keep->Rect()) rect->anchoredPosition = SlotPosition(2);
  }
  CurrentDiff = 0;
  CreatenewImage();
  co_await bw::Seconds(0.5f);
  interactable_ = true;
}

void UI_TimeLine_Scrool::CreatenewImage() {
  TinderProfileManager* registry = TinderProfileManager::Instance;
  TinderChar_Profile* next = registry ? registry->GetNextProfile() : nullptr;
  // The swiped card leaves before the new one joins, so the rest move up by one index. Without a
  // next profile the stack just gets shorter.
  if (!AllObj.empty()) AllObj.erase(AllObj.begin());
  if (next) {
    if (UI_TinderTimeLineImage* card = MakeCard(next)) {
      card->gameObject()->SetName(next->charProfileInfo.char_name);
      AllObj.push_back(card);
    }
  }
  PlaceAll();
  CheckForNoprofiles();
}

void UI_TimeLine_Scrool::PlaceAll() {
  const int n = static_cast<int>(AllObj.size());
  // Runs from back to front, because each SetAsLastSibling puts its card over the earlier ones.
  // With three cards, indexes 2, 1, 0 get orders 0, 1, 2.
  for (int i = n - 1; i >= 0; --i) {
    UI_TinderTimeLineImage* card = AllObj[static_cast<size_t>(i)];
    if (!card) continue;
    card->ForceAtPos(i, n - 1 - i);
    card->gameObject()->SetAsLastSibling();  // the front card ends on top
  }
}

}  // namespace Tinder
