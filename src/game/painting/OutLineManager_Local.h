#pragma once
// OutLineManager_Local: the dashed outlines of one level (or one DIY style), by number. At most
// one is visible: Actiavte(n) hides them all at once and shows outline n 0.25 s later (game time),
// a later request cancelling a pending one; DisableAll() hides them all and cancels a pending
// show. An empty entry or a number outside LR_Collection shows nothing. All start hidden (the
// manager hides them when it wakes).
//
// Showing an outline gives it the outline look: the outline object and every descendant with a
// line renderer is shown, gets an OutLineThicknessControl (its width follows the outline camera's
// zoom), the scene's shared dash material (MaterialOutLine, reached as
// ReferenceManager::_MaterialOutLine_075f; without one the line keeps its own look, logged) and
// the drawing layer the outline camera draws, kOutLineLayer.
//
// The running level's manager is reached through OfCurrentLevel(), so tasks need not know the
// level's class.
#include <vector>

#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace game {

class OutLineManager_Local : public bw::Component {
  BW_COMPONENT(OutLineManager_Local, bw::Component)
 public:
  // The layer the outline camera draws (its culling mask is 1 << 9). Layer 8 holds the tools,
  // drawn by the tools camera over everything.
  static constexpr int kOutLineLayer = 9;
  static constexpr float kShowDelay = 0.25f;  // seconds between a request and the outline showing

  std::vector<bw::Ref<bw::GameObject>> LR_Collection;  // outline number -> outline (may be empty)
  BW_FIELDS(LR_Collection)

  virtual void Actiavte(int allOutLines);
  virtual void DisableAll();

  // Shows an outline object with the outline look (above). Also used for the outlines that the
  // primer managers show themselves.
  static void GiveOutlineLook(bw::GameObject& outline);

  // The outline now shown, or -1 (a pending show counts once it has happened).
  int ShownOutline() const;

  // The local outline manager of the running level (ReferenceManager::CurrentLevel), or null.
  static OutLineManager_Local* OfCurrentLevel();

 protected:
  void Awake() override;

 private:
  bw::Routine ShowAfterDelay(int n);
  void Show(int n);
};

// The same manager under the name newer levels use.
class OutLineManager_Local_V2 : public OutLineManager_Local {
  BW_COMPONENT(OutLineManager_Local_V2, OutLineManager_Local)
};

}  // namespace game
