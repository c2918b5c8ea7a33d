#pragma once
// Something a scripted session can press by object name (a button, say): it runs the same
// listeners a player's click would. Returns false when it cannot be pressed now (not interactable).
namespace bw {

class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual bool ScriptPress() = 0;
};

}  // namespace bw
