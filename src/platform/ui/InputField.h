#pragma once
// InputField: a text the player types into.
//
//   text             the content (UTF-8); textComponent shows it, placeholder (an object) shows
//                    while it is empty
//   characterLimit   most characters (code points) it holds; 0 = no limit. Typing past it is
//                    dropped; SetText cuts to it.
//   contentType      Standard, IntegerNumber (digits, and a leading '-'), Alphanumeric (ASCII
//                    letters and digits)
//   lineType         SingleLine: Enter ends the edit; MultiLine: Enter types a new line
//   onValueChanged   after every change of text (typing, Backspace, SetText)
//   onEndEdit        when the edit ends: Enter (single line), a touch elsewhere, Deactivate; Escape
//                    ends it too after putting back the text it had when the edit began
//
// Focus: a tap on the field starts editing (the EventSystem keeps the focused field and feeds it
// the frame's typed text and keys). While focused, the text shows a blinking caret; Left, Right,
// Home, End move it; Backspace and Delete remove a character. Control characters typed as text
// are dropped (a new line only in MultiLine).
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace bw {

class Input;

enum class InputContentType { Standard, IntegerNumber, Alphanumeric };
enum class InputLineType { SingleLine, MultiLine };

class InputField : public Selectable, public PointerClickHandler {
  BW_COMPONENT(InputField, Selectable)
 public:
  std::string text;
  int characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  InputLineType lineType = InputLineType::SingleLine;
  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  BW_FIELDS(text, characterLimit, contentType, lineType, textComponent, placeholder, onValueChanged, onEndEdit)

  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool isFocused() const { return focused_; }
  // Caret position in code points from the start.
  size_t caretPosition() const { return caret_; }
  void ActivateInputField();
  void DeactivateInputField();

  // The focused field's share of a frame: typed text and keys, in the order they came.
  void ProcessInput(const Input& input);
  void OnPointerClick(const PointerEventData& e) override;

  // Keeps at most `limit` code points of valid UTF-8 (0: no limit), dropping control characters
  // (except '\n' when allowNewLine) and what the content type does not accept. `existing` is the
  // text the characters join (for IntegerNumber's leading '-').
  static std::string Filter(const std::string& typed, InputContentType type, bool allowNewLine,
                            const std::string& existing);
  static size_t CodePointCount(const std::string& s);

 protected:
  void Start() override { Show(); }
  void OnDisable() override;
  void LateUpdate() override { Show(); }

 private:
  void Show();
  void Insert(const std::string& typed);
  void EndEdit(bool cancelled);
  size_t ByteOffset(size_t codePoint) const;

  bool focused_ = false;
  size_t caret_ = 0;  // code points
  std::string original_;
  double caretSince_ = 0;
};

}  // namespace bw

BW_ENUM(bw::InputContentType, Standard, IntegerNumber, Alphanumeric)
BW_ENUM(bw::InputLineType, SingleLine, MultiLine)
