#include "game/settings/FileNotices.h"

#include "game/persistence/FileHandler.h"
#include "game/settings/WarningPanel.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

void FileNotices::BeginFrame(bw::World&) {
  WarningPanel* panel = WarningPanel::Instance;
  if (!panel || !panel->gameObject()->activeInHierarchy()) return;
  bw::GameObject* message = panel->Warningpanel_WithOk_button.get();
  // A notice is taken only when it can be shown, so none is lost to a scene without the panel.
  if (!message || message->activeSelf()) return;
  if (auto notice = filelayer::TakeNotice()) {
    std::string text(filelayer::NoticeText(*notice));
    bw::Log::Info("[files] telling the player: ", text);
    panel->ShowWarning_WithOk_Button(text);
  }
}

std::string FileNotices::ExitNote(bw::World&) {
  int failed = filelayer::FailedWriteCount();
  if (failed == 0) return {};
  return std::to_string(failed) + (failed == 1 ? " write" : " writes") +
         " of the player's files failed this run; the log names each file and why";
}

}  // namespace game
