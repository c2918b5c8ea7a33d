#pragma once
// Selectable: the base of the widgets a player operates (Button, Slider, InputField).
//
//   interactable    false: the widget ignores touches and keys (a script press fails too)
//   targetGraphic   the graphic that shows the widget's state (its own Graphic when unset)
//   normalColor, pressedColor, disabledColor
//                   multiply the target graphic's colour while idle, pressed or not interactable
//
// IsInteractable() also asks the CanvasGroups above (CanvasGroup.h). A widget that is pressed
// when it becomes disabled or hidden drops its pressed look.
#include "platform/scene/Reflection.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace bw {

class Selectable : public Component {
  BW_COMPONENT(Selectable, Component)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.9f, 0.9f, 0.9f, 1};
  Color disabledColor{0.78f, 0.78f, 0.82f, 0.5f};
  BW_FIELDS(interactable, targetGraphic, normalColor, pressedColor, disabledColor)

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* StateGraphic() const;
  // Recomputes the target graphic's tint; called every layout pass and on state changes.
  void RefreshLook();

 protected:
  void SetPressed(bool pressed);
  virtual void OnPressedChanged(bool pressed) {}
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace bw
