/*
 * Gives the scene tests one component that logs each lifecycle call as its label plus the call's
 * name, and one that only carries data to load and write. Tests read the journal to see which
 * calls ran and in what order. Nothing here empties it, so a test that reads it must clear it
 * first.
 */
#pragma once
// Test components that write their lifecycle calls into one shared journal.
#include <string>
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw::test {

// A static inside an inline function is one object for the whole program, so every test file sees
// the same journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
  BW_COMPONENT(Recorder, Component)
 public:
  std::string label = "r";
  // onUpdate is not listed, so it can be set only from code.
  BW_FIELDS(label)
  std::function<void()> onUpdate;

 protected:
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override {
    Journal().push_back(label + ".Update");
    // Calling an empty std::function throws, so the hook is tested first.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// A component with one field of every kind the loader knows.
enum class Mood { Calm = 0, Happy = 1, Sleepy = 5 };

struct Shade {
  std::string name;
  Color color;
  BW_RECORD_FIELDS(name, color)
};

class Everything : public Component {
  BW_COMPONENT(Everything, Component)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string title;
  Vec2 offset;
  Vec3 where;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Shade> shades;
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> targets;
  BW_FIELDS(flag, count, speed, title, offset, where, tint, mood, numbers, shades, target, recorder, targets)
};

}  // namespace bw::test

BW_ENUM(bw::test::Mood, Calm, Happy, Sleepy)
