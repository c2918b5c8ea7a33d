#pragma once
// A world with Input and an EventSystem, one canvas on the design-size screen (720 x 1280, so
// canvas units are screen pixels), and helpers that touch the screen one frame at a time.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace bw::test {

inline WorldOptions UiWorldOptions() {
  WorldOptions o;
  o.fontsDir = BW_DEFAULT_FONTS;
  return o;
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : world(UiWorldOptions()) {
    input = world.AddSystem<Input>();
    events = world.AddSystem<EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
  }

  Canvas* MakeCanvas(const char* name, int order) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }

  // A rect in canvas units (origin bottom-left, y up) inside its parent's rect, pinned to the
  // parent's bottom-left corner.
  GameObject* Box(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    return o;
  }
  // The same with an Image that takes touches.
  GameObject* Panel(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* o = Box(name, r, parent);
    o->AddComponent<UiImage>();
    return o;
  }

  void LayoutAllCanvasesForTest() { LayoutAllCanvases(world, input->screenSize()); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
  }
  void Press(Vec2 p) {
    input->PushTouch({TouchAction::Down, p});
    Step();
  }
  void MoveTo(Vec2 p) {
    input->PushTouch({TouchAction::Move, p});
    Step();
  }
  void Release(Vec2 p) {
    input->PushTouch({TouchAction::Up, p});
    Step();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  // Press, move in even steps, release at the end.
  void Drag(Vec2 from, Vec2 to, int steps = 8) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(Lerp(from, to, float(i) / steps));
    Release(to);
  }

  World world;
  Input* input;
  EventSystem* events;
  Canvas* canvas;
};

}  // namespace bw::test
