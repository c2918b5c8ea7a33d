// The outline look: the local outline managers, the shared dash material, the zoom-following
// thickness and the circle outline.
#include <algorithm>
#include <cmath>

#include "game/camera/CameraStates_Manager.h"
#include "game/common/LevelRun.h"
#include "game/common/ReferenceManager.h"
#include "game/painting/Circular_OutLine.h"
#include "game/painting/MaterialOutLine.h"
#include "game/painting/OutLineManager_Local.h"
#include "game/painting/OutLineThicknessControl.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Registry.h"

// Turns line renderers into scrolling dashed outlines and keeps them styled as the outline camera
// zooms. A request hides the collection, waits, then passes the chosen object to GiveOutlineLook,
// which equips each line below it. From then on the lines are driven per frame from two sides that
// meet in one shared material: MaterialOutLine writes its texture offset, while the thickness
// controls write its texture scale and set each line's own width. The circle outline stands apart
// and only computes points for its own line renderer.
BW_REGISTER_COMPONENT(game::OutLineManager_Local)
BW_REGISTER_COMPONENT(game::OutLineManager_Local_V2)
BW_REGISTER_COMPONENT(game::MaterialOutLine)
BW_REGISTER_COMPONENT(game::OutLineThicknessControl)
BW_REGISTER_COMPONENT(game::Circular_OutLine)

namespace game {
namespace {

std::shared_ptr<bw::Material> SharedOutlineMaterial() {
  ReferenceManager* refs = ReferenceManager::Instance;
  MaterialOutLine* shared = refs ? refs->_MaterialOutLine_075f.get() : nullptr;
  return shared ? shared->GetMAt() : nullptr;
}

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// ---- OutLineManager_Local ----------------------------------------------------------------------

void OutLineManager_Local::Awake() { DisableAll(); }

void OutLineManager_Local::Actiavte(int allOutLines) {
  StopAllRoutines();
  // Must come before StartRoutine: DisableAll stops this object's routines, so calling it
  // afterwards would cancel the new show.
  DisableAll();
  if (!gameObject()->activeInHierarchy()) {
    bw::Log::Info(gameObject()->Path(), ": hidden outline manager; outline ", allOutLines, " not shown");
    return;
  }
  StartRoutine(ShowAfterDelay(allOutLines));
}

void OutLineManager_Local::DisableAll() {
  StopAllRoutines();
  for (const auto& outline : LR_Collection)
    if (outline) outline->SetActive(false);
}

int OutLineManager_Local::ShownOutline() const {
  // Looks at each outline's own active flag, so an outline still counts as shown while a parent of
  // it is hidden.
  for (size_t i = 0; i < LR_Collection.size(); ++i)
    if (LR_Collection[i] && LR_Collection[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

bw::Routine OutLineManager_Local::ShowAfterDelay(int n) {
  co_await bw::Seconds(kShowDelay);
  Show(n);
}

void OutLineManager_Local::Show(int n) {
  if (n < 0 || n >= static_cast<int>(LR_Collection.size()) || !LR_Collection[static_cast<size_t>(n)]) return;
  GiveOutlineLook(*LR_Collection[static_cast<size_t>(n)]);
}

void OutLineManager_Local::GiveOutlineLook(bw::GameObject& outline) {
  outline.SetActive(true);
  std::shared_ptr<bw::Material> material = SharedOutlineMaterial();
  if (!material)
    bw::Log::Info(outline.Path(), ": no shared outline material; the outline keeps its own look");
  // Includes inactive lines, because a line switched off below the outline must be turned on as
  // well.
  for (bw::LineRenderer* line : outline.GetComponentsInChildren<bw::LineRenderer>(true)) {
    bw::GameObject* o = line->gameObject();
    o->SetActive(true);
    // An outline can be shown many times; the check keeps each line at one control.
    if (!o->GetComponent<OutLineThicknessControl>()) o->AddComponent<OutLineThicknessControl>();
    if (material) line->SetSharedMaterial(material);
    o->SetLayer(kOutLineLayer);
  }
}

OutLineManager_Local* OutLineManager_Local::OfCurrentLevel() {
  ReferenceManager* refs = ReferenceManager::Instance;
  LevelRun* level = refs ? refs->CurrentLevel.get() : nullptr;
  return level ? level->OutLines() : nullptr;
}

// ---- MaterialOutLine ---------------------------------------------------------------------------

std::shared_ptr<bw::Material> MaterialOutLine::GetMAt() {
  // Built once, so later edits to `mat` do not reach the material. Every caller gets the same
  // instance, which is what lets one offset or scale change move all lines.
  if (!material_) material_ = std::make_shared<bw::Material>(mat);
  return material_;
}

void MaterialOutLine::Update() {
  t += world().clock().deltaTime * speed;
  GetMAt()->SetTextureOffset("_MainTex", {t, kOffsetY});
  // Tested after the offset is applied, so the value that reaches the limit is still drawn for one
  // frame. At speed 0.1 the restart comes about every 1000 s.
  if (t >= kWrapAt) t = 0;
}

// ---- OutLineThicknessControl -------------------------------------------------------------------

void OutLineThicknessControl::OnEnable() {
  // A list that is already filled, by scene data or an earlier enable, is kept; lines added below
  // later are not picked up.
  if (!LRs.empty()) return;
  for (bw::LineRenderer* line : gameObject()->GetComponentsInChildren<bw::LineRenderer>(true))
    LRs.emplace_back(line);
}

void OutLineThicknessControl::LateUpdate() {
  CameraStates_Manager* cams = CameraStates_Manager::Instance;
  bw::Camera* outlineCamera = cams ? cams->OutLineCamera.get() : nullptr;
  if (outlineCamera) ApplyForSize(outlineCamera->orthographicSize);
}

void OutLineThicknessControl::ApplyForSize(float orthographicSize) {
  std::shared_ptr<bw::Material> material = SharedOutlineMaterial();
  for (const auto& line : LRs) {
    if (!line) continue;
    // With the default limits, size 7.5 gives ratio 0.5, width 0.03 and tiling 1.625. Size 30
    // stores ratio 2, but the clamp holds width at 0.05 and tiling at 0.75.
    SizeRatio = orthographicSize / kFullSize;
    Width = Lerp01(MInMax_Thickness.x, MInMax_Thickness.y, SizeRatio);
    TillingOffset = Lerp01(MInMax_TillingOffset.x, MInMax_TillingOffset.y, SizeRatio);
    line->startWidth = Width;
    line->endWidth = Width;
    if (material) material->SetTextureScale("_MainTex", {TillingOffset, 1});
  }
}

// ---- Circular_OutLine --------------------------------------------------------------------------

void Circular_OutLine::UpdateLine() {
  auto* line = GetComponent<bw::LineRenderer>();
  if (!line) return;
  line->useWorldSpace = false;
  line->startWidth = LineWidth;
  line->endWidth = LineWidth;
  // Also keeps the division by `segments` below away from zero.
  if (segments < 1) {
    line->SetPositionCount(0);
    return;
  }
  // One extra point closes the ring: the last lands on the first. With 4 segments and Rad 2 the
  // points are (0,2), (2,0), (0,-2), (-2,0), (0,2), clockwise from the top.
  line->SetPositionCount(segments + 1);
  constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
  for (int i = 0; i <= segments; ++i) {
    double theta = i * 360.0 / segments * kDegToRad;
    line->SetPosition(
        i, {static_cast<float>(Rad * std::sin(theta)), static_cast<float>(Rad * std::cos(theta)), 0});
  }
}

}  // namespace game
