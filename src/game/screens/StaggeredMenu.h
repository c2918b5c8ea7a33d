#pragma once
// StaggeredMenu: what the hub's staggered activation needs of an item sub-menu. The item menu's
// sub-menu implements it (beside being a component); tests implement it with a fake.
//
// Entries are the sub-menu's `collection` in order. Every call is made from the activation
// routine on the hub, one entry per frame when UsesAsyncActivation() is true.
namespace bw {
class GameObject;
}

namespace game {

class StaggeredMenu {
 public:
  virtual ~StaggeredMenu() = default;
  // The sub-menu's object (shown by the activation); null ends the activation.
  virtual bw::GameObject* MenuObject() = 0;
  // Disables the host's shared scroll view.
  virtual void DisableScrollView() = 0;
  // Moves the sub-menu's rectangle to this anchored position (off screen to the right).
  virtual void SetAnchoredPosition(float x, float y, float z) = 0;
  virtual int EntryCount() const = 0;
  // isDeselected() on the entry's button, when it has one.
  virtual void DeselectEntry(int index) = 0;
  // The sub-menu's MoveUpDown(false, entry.item_ID).
  virtual void MoveEntryDown(int index) = 0;
  // DoUseASyncActivation: wait one frame after each entry.
  virtual bool UsesAsyncActivation() const = 0;
};

}  // namespace game
