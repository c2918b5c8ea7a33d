#pragma once
// The card stack of characters not yet matched (UI_TimeLine_Scrool) and its cards
// (UI_TinderTimeLineImage).
//
// Slot k (0 = front) sits Y_Offset × k card heights below the template's position, at the
// template's scale minus sizedown × k. The stack takes up to Total_Count profiles from the
// registry the first time it opens. The front card becomes draggable 1 s after it is placed;
// dragged past half the screen's width and released it swipes, otherwise it springs back in
// 0.1 s. Both swipes match the profile named on card lastView; only a right swipe shows the match
// panel. A swipe (drag or like/unlike button) flies the card out in animationSpeed × 5 seconds
// (1.25 s by default), tilting up to 35°, then the next profile joins at the back. Swipes during a
// fly-out are ignored. With no card left the label replaces the like/unlike buttons.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/ui/PointerEvents.h"

namespace bw {
class RectTransform;
class Text;
class UiImage;
}  // namespace bw

namespace Tinder {

class TinderChar_Profile;
class UI_TimeLine_Scrool;

class UI_TinderTimeLineImage : public bw::Component, public bw::DragHandler, public bw::PointerDownHandler,
                               public bw::PointerUpHandler {
  BW_COMPONENT(UI_TinderTimeLineImage, bw::Component)
 public:
  bw::Ref<bw::UiImage> ImageHolder;
  bw::Ref<bw::Text> Char_Name;
  bw::Ref<bw::Text> BasicInfo;
  BW_FIELDS(ImageHolder, Char_Name, BasicInfo)

  int profileIndex = 0;
  int SibIndex = 0;
  float speed = 0.25f;
  bw::Vec2 IniPos, NextPos;
  bw::Vec2 IniScale{1, 1}, NextScale{1, 1};
  bool isAtFront = false;
  float diff = 0;
  float time_val = 0;
  bool IsMouseDown = false;
  bool IsChosen = false;
  std::string characterName;
  UI_TimeLine_Scrool* stack = nullptr;

  void InitializePost(TinderChar_Profile* info, UI_TimeLine_Scrool* owner);
  // Puts the card at slot k with drawing order o; the front card turns draggable 1 s later.
  void ForceAtPos(int k, int o);
  bw::RectTransform* Rect() const;

  void OnPointerDown(const bw::PointerEventData& e) override;
  void OnPointerUp(const bw::PointerEventData& e) override;
  void OnDrag(const bw::PointerEventData& e) override;

 protected:
  // A front card hidden before it turned draggable (the stack was left) gets its second again.
  void OnEnable() override;
  void Update() override;

 private:
  bw::Routine BecomeDraggable();
  float dragStartX_ = 0;
};

class UI_TimeLine_Scrool : public bw::Component {
  BW_COMPONENT(UI_TimeLine_Scrool, bw::Component)
 public:
  bw::Ref<UI_TinderTimeLineImage> Prefeb;
  bw::Ref<bw::GameObject> Parent;
  bw::Ref<bw::RectTransform> Right_MovePos;
  bw::Ref<bw::RectTransform> Left_MovePos;
  int Total_Count = 5;
  float sizedown = 0.25f;
  float Y_Offset = 0.15f;
  int lastView = 0;
  float animationSpeed = 0.25f;
  bw::Ref<bw::GameObject> NoMSG_Avalible;
  bw::Ref<bw::GameObject> UnLike_Like_Button;
  bool OneTime = true;
  BW_FIELDS(Prefeb, Parent, Right_MovePos, Left_MovePos, Total_Count, sizedown, Y_Offset, lastView, animationSpeed,
            NoMSG_Avalible, UnLike_Like_Button, OneTime)

  bw::RectTransform* MovePos = nullptr;
  std::vector<UI_TinderTimeLineImage*> AllObj;
  float CurrentDiff = 0;

  void Initialize();
  void DeInitialize();
  void SwipeRight();
  void SwipeLeft();
  BW_METHODS(SwipeRight, SwipeLeft)
  bool IsLastSwipeComplete() const { return interactable_; }
  void CheckForNoprofiles();
  // Lays the stack out for a drag fraction; `pointerDx` (design pixels) moves the front card.
  void UpdatePos(float diff, const bw::Vec2* pointerDx, bool IsCompleteSwipe);
  void CreatenewImage();
  // The pose of slot k.
  bw::Vec2 SlotPosition(int k) const;
  bw::Vec2 SlotScale(int k) const;
  // The stack's width in design pixels (the screen's).
  float Width() const;

 private:
  void Swipe(bool right);
  bw::Routine BuildStack();
  bw::Routine FlyOut(UI_TinderTimeLineImage* card, std::string name);
  UI_TinderTimeLineImage* MakeCard(TinderChar_Profile* profile);
  void PlaceAll();
  bool interactable_ = true;
};

}  // namespace Tinder
