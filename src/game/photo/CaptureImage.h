#pragma once
// CaptureImage: the photo panel of the gameplay screen (UI_GamePlay._CaptureImage). The photo
// task shows it with its capture button; the press takes the photo:
//
//   press            the photo camera's picture is cleared to one of RendertextureDefulatColors
//                    (picked at random, opaque), the button hides (until the next photo task), the
//                    sound StartSparkles plays, the sparkles (ReferenceManager.BokehParticles)
//                    show and GameDataV3 [level event, "CaptureSS", "complete"] is reported
//   + 0 s            the flash picture shows and the eyes open (the character looks at the camera)
//   + 4.5 s          the sparkles hide; the flash's opacity follows SplashAlphaCurve over
//                    CapturingTime seconds (clamped to 0..1)
//   then             the sound ImageCapture; the photo camera's object shows and, at the end of that
//                    frame, the camera draws once into its picture; the next frame the pixels are
//                    taken, the one after they are handed to a worker that encodes the RGB PNG and
//                    writes the thumbnail atomically in the data folder ("DAY nn_Thumbnail.png" in a
//                    day level, "DIY_" + the number of looks saved so far in a DIY level); three
//                    frames later the look is recorded in the save data (Add_DIY_LevelData /
//                    AddCurrentLevelData) and the flash hides, the eyes blink again
//   then             a day level whose date takes over (DateAfterPhoto) hides the panel and the
//                    camera; otherwise (a DIY level, or no date) the camera hides, 1 s later the
//                    day-complete panel opens (the photo post), 0.25 s later the gameplay screen and
//                    the panel hide and the level counts as complete (both level counters + 1)
//
// A thumbnail that cannot be written (disk full, no permission) is logged and counted; the look is
// still recorded and the level goes on, so the player keeps the look and is not stuck. A second
// press while a photo is being taken does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/camera/AnimationCurve.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"

namespace bw {
class Button;
class Camera;
class UiImage;
}  // namespace bw

namespace game {

namespace photo {
class ThumbnailJob;
}

class CaptureImage : public bw::Component {
  BW_COMPONENT(CaptureImage, bw::Component)
 public:
  CaptureImage();
  ~CaptureImage() override;

  static constexpr float kSparkleSeconds = 4.5f;
  static constexpr float kAfterPictureSeconds = 1.0f;
  static constexpr float kPanelCloseSeconds = 0.25f;
  static constexpr int kEncodeFrames = 3;  // frames the worker has to encode and write the thumbnail

  std::vector<bw::Color> RendertextureDefulatColors;  // at least one (checked on load)
  bw::Ref<bw::Button> CaptureImageButton;
  bw::Ref<bw::UiImage> ScreenShot_SplashImage;  // the full-screen flash
  AnimationCurve SplashAlphaCurve;              // the flash's opacity over the flash time, t in 0..1
  float CapturingTime = 0.1f;                   // the flash time, seconds
  bw::Ref<bw::Camera> cam;                      // taken from ReferenceManager.ScreenshotCam at each capture
  BW_FIELDS(RendertextureDefulatColors, CaptureImageButton, ScreenShot_SplashImage, SplashAlphaCurve, CapturingTime,
            cam)
  bw::Status ValidateFields() const override;

  // The date of a day level, once there is one: it takes over after the photo when it returns
  // true. Unset (or false): the day-complete panel follows, as after a DIY photo.
  static inline std::function<bool()> DateAfterPhoto;

  // Shows the panel and its button, hides the flash; a new photo may be taken.
  void Activate_ImageCaptureButton();
  // The capture button's action (wired when the panel first wakes).
  void CaptureImageNow();
  // Clears the photo camera's picture to a random colour of the list, opaque.
  void ClearRT_BG();
  // Hides the panel and the photo camera without a photo (the player went home).
  void PutAway();
  BW_METHODS(CaptureImageNow, Activate_ImageCaptureButton)

  bw::Routine TakeShot();
  bw::Routine CreateLayerThumbnail();
  bw::Routine AfterTaking_Picture();

  // What the last photo wrote and recorded (tests, scripted checks).
  bool Capturing() const { return capturing_; }
  const std::string& LastPhotoName() const { return lastName_; }
  const bw::Status& LastThumbnailWrite() const { return lastWrite_; }
  int FailedThumbnailWrites() const { return failedWrites_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bw::Camera* PhotoCamera();
  void SetFlashAlpha(float alpha);
  void RecordLook();

  std::unique_ptr<photo::ThumbnailJob> job_;
  bw::Color flashColour_{1, 1, 1, 1};
  bool capturing_ = false;
  bool wired_ = false;
  std::string lastName_;
  bw::Status lastWrite_ = bw::Ok();
  int failedWrites_ = 0;
};

}  // namespace game
