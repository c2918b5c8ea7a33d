/*
 * Takes the photo of a finished look as a chain of timed routines and records the look in the save
 * data. CaptureImageNow prepares the picture and starts TakeShot, which plays the flash, awaits
 * CreateLayerThumbnail and then either leaves the screen to the date or awaits
 * AfterTaking_Picture. The flag capturing_ stays set after the photo; Activate_ImageCaptureButton
 * or PutAway must clear it before another press counts. Objects that may go away during a wait are
 * mostly looked up again afterwards through references or instances.
 */
#include "game/photo/CaptureImage.h"

#include <algorithm>

#include "game/common/AN.h"
#include "game/common/ReferenceManager.h"
#include "game/common/StudioSession.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelProgress.h"
#include "game/economy/AnalyticsCalls.h"
#include "game/persistence/GameInfo_jsonData.h"
#include "game/persistence/LevelManagerForEvents.h"
#include "game/photo/PhotoCamera_Target.h"
#include "game/photo/PhotoThumbnail.h"
#include "game/photo/UI_DayComplete.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "game/settings/MusicManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

BW_REGISTER_COMPONENT(game::CaptureImage)

namespace game {

CaptureImage::CaptureImage() = default;
CaptureImage::~CaptureImage() = default;

bw::Status CaptureImage::ValidateFields() const {
  if (RendertextureDefulatColors.empty())
    return bw::MakeError("RendertextureDefulatColors needs at least one colour (the photo's background)");
  // Written as a negated comparison so that NaN is refused too. TakeShot divides by this value.
  if (!(CapturingTime > 0)) return bw::MakeError("CapturingTime must be more than 0 seconds");
  if (!SplashAlphaCurve.Ordered()) return bw::MakeError("SplashAlphaCurve: key times must ascend");
  return bw::Ok();
}

void CaptureImage::Awake() {
  // Keeps the handlers from being added a second time, which would run each of them twice per
  // event. They hold a bw::Ref and test it on each call, so a call after the panel has gone does
  // nothing.
  if (wired_) return;
  wired_ = true;
  // Leaving for home mid-photo puts the panel away, so the next level starts without it.
  bw::Ref<CaptureImage> panel(this);
  UI_GamePlay::OnGotoHome.Add(
      [panel] {
        if (CaptureImage* p = panel.get()) p->PutAway();
      },
      this);
  if (bw::Button* button = CaptureImageButton.get()) {
    bw::Ref<CaptureImage> self(this);
    button->onClick.AddListener([self] {
      if (CaptureImage* panel = self.get()) panel->CaptureImageNow();
    });
  }
}

void CaptureImage::OnDestroy() { job_.reset(); }

void CaptureImage::PutAway() {
  // Cleared here because TakeShot may have been cut short; otherwise the next press would be
  // ignored.
  capturing_ = false;
  if (bw::Camera* camera = cam.get()) camera->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void CaptureImage::Activate_ImageCaptureButton() {
  capturing_ = false;
  gameObject()->SetActive(true);
  if (bw::Button* button = CaptureImageButton.get()) {
    button->gameObject()->SetActive(true);
    button->interactable = true;
  }
  if (bw::UiImage* flash = ScreenShot_SplashImage.get()) flash->gameObject()->SetActive(false);
}

bw::Camera* CaptureImage::PhotoCamera() {
  ReferenceManager* refs = ReferenceManager::Instance;
  // The manager's camera wins when it has one; otherwise cam keeps its earlier value. Code that
  // uses cam directly gets what the last call here left.
  if (refs && refs->ScreenshotCam) cam = refs->ScreenshotCam;
  return cam.get();
}

void CaptureImage::ClearRT_BG() {
  bw::Camera* camera = PhotoCamera();
  if (!camera) {
    bw::Log::Error("CaptureImage: no photo camera (ReferenceManager.ScreenshotCam)");
    return;
  }
  bw::Color colour = bw::Color::White();
  if (!RendertextureDefulatColors.empty())
    colour = RendertextureDefulatColors[static_cast<size_t>(
        world().RandomRange(0, static_cast<int>(RendertextureDefulatColors.size())))];
  colour.a = 1;
  camera->backgroundColor = colour;
  camera->clearFlags = bw::CameraClear::SolidColor;
  // Fills the picture at once, so the previous photo doesn't stay in it until the camera draws.
  if (auto picture = PhotoCamera_Target::PictureOf(*camera)) picture->Fill(colour);
}

void CaptureImage::CaptureImageNow() {
  // The flag is set before anything else happens, so a second press can't start a second TakeShot.
  if (capturing_) return;
  capturing_ = true;
  ClearRT_BG();
  if (bw::Button* button = CaptureImageButton.get()) button->gameObject()->SetActive(false);
  PlaySound(SoundType::StartSparkles);
  ReferenceManager* refs = ReferenceManager::Instance;
  if (refs && refs->BokehParticles) refs->BokehParticles->SetActive(true);
  StartRoutine(TakeShot());
  // Reported before the counter moves: with the counter at 7 this goes out under Level_7, and
  // AfterTaking_Picture raises it to 8 later.
  analytics::ReportGameDataV3({LevelManagerForEvents::CurrentLevelEvent(), "CaptureSS", AN::complete});
}

void CaptureImage::SetFlashAlpha(float alpha) {
  if (bw::UiImage* flash = ScreenShot_SplashImage.get()) {
    // Starts from the saved colour and changes only the opacity, so the flash keeps its configured
    // tint.
    bw::Color c = flashColour_;
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    flash->color = c;
  }
}

bw::Routine CaptureImage::TakeShot() {
  if (bw::UiImage* flash = ScreenShot_SplashImage.get()) {
    flash->gameObject()->SetActive(true);
    // Must be saved before SetFlashAlpha, which overwrites the image's colour from flashColour_.
    flashColour_ = flash->color;
    SetFlashAlpha(0);  // the flash rises with its curve; until then the face shows
  }
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UpdateEyeState(EyesState::Open);
  co_await bw::Seconds(kSparkleSeconds);
  if (ReferenceManager* refs = ReferenceManager::Instance)
    if (refs->BokehParticles) refs->BokehParticles->SetActive(false);
  float t = 0;
  // The step comes before the evaluation, so the last pass can go beyond 1. With CapturingTime 0.1
  // and frames of 0.04 s, t is 0.4, 0.8 and 1.2, then the loop ends. SetFlashAlpha clamps the
  // opacity, not t.
  while (t <= 1) {
    t += world().clock().deltaTime / CapturingTime;
    SetFlashAlpha(SplashAlphaCurve.Evaluate(t));
    co_await bw::NextFrame();
  }
  PlaySound(SoundType::ImageCapture);
  co_await CreateLayerThumbnail();
  if (bw::UiImage* flash = ScreenShot_SplashImage.get()) flash->gameObject()->SetActive(false);
  if (ReferenceManager* refs = ReferenceManager::Instance) refs->UpdateEyeState(EyesState::Blinking);

  // DateAfterPhoto is called only in a level that isn't DIY and only when it is set. By now the
  // look has gone through RecordLook, so the date can take over without losing it.
  const bool dateFollows = !ReferenceManager::IsDIYLevel && DateAfterPhoto && DateAfterPhoto();
  if (dateFollows) {
    if (bw::Camera* camera = cam.get()) camera->gameObject()->SetActive(false);
    gameObject()->SetActive(false);  // last: hiding the panel ends this routine
    co_return;
  }
  co_await AfterTaking_Picture();
}

bw::Routine CaptureImage::CreateLayerThumbnail() {
  bw::Camera* camera = PhotoCamera();
  if (!camera) {
    bw::Log::Error("CaptureImage: no photo camera; the look is recorded without a thumbnail");
    lastWrite_ = bw::MakeError("no photo camera");
    // Counted as a failed write like a disk error, and RecordLook still runs so that the level can
    // go on.
    ++failedWrites_;
    RecordLook();
    co_return;
  }
  // The camera may be destroyed during the wait for the next frame, so it is reached through a
  // reference and tested again. If it has gone, picture stays empty and is handled as a failed
  // write below.
  bw::Ref<bw::Camera> photoCam(camera);
  camera->gameObject()->SetActive(true);
  co_await bw::NextFrame();

  bw::Image picture;
  if (bw::Camera* c = photoCam.get()) {
    if (auto target = PhotoCamera_Target::PictureOf(*c)) {
      if (bw::RenderSystem* render = bw::RenderSystem::Of(world())) render->RenderCamera(*c, target);
      picture = photo::ReadPicture(*target);
    }
  }
  co_await bw::NextFrame();
  co_await bw::NextFrame();  // the pixels are applied; encoding follows a frame later

  GameInfo_jsonData* save = HubSaveData();
  // The name is asked for before RecordLook adds the look, because a DIY name carries the number
  // of looks saved so far. The studio test comes first, so a studio session gets a studio name
  // even when IsDIYLevel is set.
  const std::string name = studio::Active()             ? (save ? save->GetStudio_ImageNewName() : std::string("Studio_0"))
                           : ReferenceManager::IsDIYLevel ? (save ? save->GetDIY_ImageNewName() : std::string("DIY_0"))
                                                          : UI_Handler::CurrentDayID_String;
  lastName_ = name;
  const std::string path = save ? save->GetThumbnail_path_Local(name) : std::string();
  // With no pixels or no path no job is started; the reason goes into lastWrite_ and is logged
  // below with the other failures.
  if (picture.Empty() || path.empty()) {
    lastWrite_ = bw::MakeError(picture.Empty() ? "the photo camera drew nothing" : "no place for the thumbnail of " + name);
  } else {
    job_ = std::make_unique<photo::ThumbnailJob>(path, std::move(picture));
    // A fixed count of frames, not "until done", so a scripted run replays frame for frame; by
    // then the worker has normally finished and the wait costs nothing.
    for (int i = 0; i < kEncodeFrames; ++i) co_await bw::NextFrame();
    lastWrite_ = job_->Wait();
    job_.reset();
  }
  if (!lastWrite_) {
    ++failedWrites_;
    bw::Log::Error("CaptureImage: the thumbnail of \"", name, "\" was not written (", lastWrite_.message(),
                   "); the look is recorded all the same");
  }
  RecordLook();
}

void CaptureImage::RecordLook() {
  GameInfo_jsonData* save = HubSaveData();
  if (!save) {
    bw::Log::Error("CaptureImage: no save data on the hub; the look is not recorded");
    return;
  }
  // Same order of tests as for the thumbnail's name, so the look is stored under the kind its
  // picture was named for.
  if (studio::Active())
    save->Add_Studio_LevelData();
  else if (ReferenceManager::IsDIYLevel)
    save->Add_DIY_LevelData();
  else
    save->AddCurrentLevelData();
  // Called after the save data has the look, and not at all when there is no save data.
  if (LevelProgress::Completed) LevelProgress::Completed();
}

bw::Routine CaptureImage::AfterTaking_Picture() {
  if (bw::Camera* camera = cam.get()) camera->gameObject()->SetActive(false);
  co_await bw::Seconds(kAfterPictureSeconds);
  UI_Handler* hub = UI_Handler::Instance;
  // Leaves before the day-complete panel and both level counters.
  if (studio::Active()) {
    // A studio look pays nothing and counts as no level: kept in the gallery, then home.
    analytics::ReportGameDataV3({"StudioLookKept", lastName_});
    if (UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr) screen->GotoHome();
    co_return;
  }
  // A missing panel is logged but doesn't stop the routine: the counters still move and the screen
  // still closes.
  if (UI_DayComplete* panel = hub ? hub->_UI_DayComplete.get() : nullptr)
    panel->Activate();
  else
    bw::Log::Error("CaptureImage: no day-complete panel on the hub");
  co_await bw::Seconds(kPanelCloseSeconds);
  if (LevelManager* levels = LevelManager::Instance) levels->onLevelComplete();
  if (LevelManagerForEvents* events = LevelManagerForEvents::Instance) events->onLevelComplete();
  // Hiding the gameplay screen (this panel's parent) ends this routine: it comes last.
  gameObject()->SetActive(false);
  if (UI_GamePlay* screen = hub ? hub->_UI_GamePlay.get() : nullptr) screen->DeactivatemainMenu();
}

}  // namespace game
