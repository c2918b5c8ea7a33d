// Joins the interface to every world the application makes (see UiModule.h). Also the script expectation
//   {"expect": {"text": {"object": "CashText", "equals": "120"}}}     (or "contains")
// which reads the text an object shows: its InputField's text, else its (or its first child's)
// Text's visible characters (markup removed).
#include "platform/ui/UiModule.h"

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Json.h"
#include "platform/scene/ScriptSteps.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace bw {
namespace {

constexpr int kCanvasOverlayOrder = 100;

std::string ExpectText(World& world, const Json& v) {
  if (!v.is_object() || !v.contains("object") || !v["object"].is_string())
    return "needs {\"object\": \"Name\", \"equals\": \"...\"} (or \"contains\")";
  bool equals = v.contains("equals") && v["equals"].is_string();
  bool contains = v.contains("contains") && v["contains"].is_string();
  if (equals == contains) return "needs exactly one of \"equals\" and \"contains\" with a text";
  std::string name = v["object"].get<std::string>();
  GameObject* o = world.FindByName(name);
  if (!o) return "no active object named \"" + name + "\"";
  std::string shown;
  if (auto* field = o->GetComponent<InputField>()) {
    shown = field->text;
  } else if (auto* text = o->GetComponentInChildren<Text>()) {
    shown = text->VisibleText();
  } else {
    return "\"" + name + "\" shows no text";
  }
  std::string want = v[equals ? "equals" : "contains"].get<std::string>();
  bool ok = equals ? shown == want : shown.find(want) != std::string::npos;
  if (ok) return {};
  return "\"" + name + "\" shows \"" + shown + "\", expected " + (equals ? "" : "it to contain ") + "\"" + want + "\"";
}

const bool registered = [] {
  ScriptSteps::RegisterExpectation("text", ExpectText);
  return true;
}();

}  // namespace

void AddUiEventSystem(World& world) {
  if (!EventSystem::Of(world)) world.AddSystem<EventSystem>();
}

void AddCanvasOverlay(World& world) {
  RenderSystem* render = RenderSystem::Of(world);
  if (!render) return;
  if (Input* input = Input::Of(world)) input->SetScreenSize(render->frameSize());
  render->AddOverlay(
      kCanvasOverlayOrder, [](Compositor& c, World& w) { DrawLaidOutCanvases(w, c); },
      [render](World& w) { PrepareCanvases(w, render->frameSize()); });
}
}  // namespace bw
