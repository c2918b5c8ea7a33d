#pragma once
// Button: runs onClick when tapped (pressed and released over it) while interactable.
// While pressed it shrinks to pressedScale of its own scale (0.9: the game's press animation) and
// takes pressedColor; the scale comes back when the touch ends or the button is hidden.
// A scripted {"press": "Name"} runs the same onClick (Pressable.h), and fails when the button is
// not interactable.
//   "onClick": [{"target": {"ref": "Canvas/Menu", "type": "UI_mainMenu"}, "method": "OnStart"}]
#include "platform/scene/Pressable.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bw {

class Button : public Selectable, public Pressable, public PointerDownHandler, public PointerUpHandler,
               public PointerClickHandler {
  BW_COMPONENT(Button, Selectable)
 public:
  UiEvent<> onClick;
  float pressedScale = 0.9f;
  BW_FIELDS(onClick, pressedScale)

  bool ScriptPress() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnPressedChanged(bool pressed) override;

 private:
  Vec3 restScale_{1, 1, 1};
};

}  // namespace bw
