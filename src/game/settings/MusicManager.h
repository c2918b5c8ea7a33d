#pragma once
// MusicManager: the one sound manager of the run. It plays the looping background music, short
// one-shot effects named by a SoundType, and the loop of the tool in use while the player paints.
//
// Persistent: when it wakes it keeps itself across scene loads; a second manager that wakes while
// one exists destroys its own object. When it starts it applies the saved music switch (through
// the settings panel's Check_SoundStatus when one exists, else directly). It answers the painting
// code's tool-sound calls (ToolSoundOutput::Current) and the button-click sound (seams).
//
// Music switch: preference "BG_Status" (1 on, 0 off; read with default 1). UpdateBg_Status acts
// only on a change: on enables the music player and loops BG, off disables the music player.
// The switch affects only the music; one-shots and the tool loop keep playing.
//
// Tool loop: PlayToolSound does nothing when the remote configuration's useToolsound is false or
// there is no loop for the chosen tool. Otherwise the loop goes on the tool player; when the
// player's volume is not exactly 1 it restarts from the beginning; then the volume becomes 0.3 for
// the eyebrow colour brush and 1 for every other tool. StopToolSound only mutes (volume 0), so
// the next start restarts the loop, and a start while it plays at 1 does not.
#include <string_view>
#include <vector>

#include "game/common/ToolSoundOutput.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class AudioSource;
}

namespace game {

enum class SoundType : int {
  none = 0,
  BG = 1,
  ButtonClicked = 2,
  CashAdded = 3,
  ImageCapture = 4,
  StartSparkles = 5,
  Upgrade = 6,
  RoomUnlock = 7,
  LevelComplete = 8,
  PrimerSpot = 9,
  ItemSelect = 10,
};
enum class ToolSoundType : int { Trimmer = 0 };

struct MusicData {
  SoundType soundType = SoundType::none;
  bw::AudioClipAsset Clip;
  BW_RECORD_FIELDS(soundType, Clip)
};

struct ToolMusic {
  Tools toolType = Tools::None;
  bw::AudioClipAsset Clip;
  BW_RECORD_FIELDS(toolType, Clip)
};

class MusicManager : public bw::Component, public ToolSoundOutput {
  BW_COMPONENT(MusicManager, bw::Component)
 public:
  static inline MusicManager* Instance = nullptr;
  static constexpr std::string_view SoundPref = "BG_Status";
  static constexpr float kEyebrowBrushVolume = 0.3f;

  bw::AudioClipAsset toolAudioClip;  // the chosen tool's loop; empty for none
  bw::Ref<bw::AudioSource> BG_AudioSource;
  bw::Ref<bw::AudioSource> OneShot_AudioSource;
  bw::Ref<bw::AudioSource> Tool_AudioSource;
  std::vector<MusicData> musicDatas;
  std::vector<ToolMusic> toolMusics;
  bool Bg_Status = false;  // the music is switched on by the manager
  Tools toolSound_ = Tools::None;
  BW_FIELDS(BG_AudioSource, OneShot_AudioSource, Tool_AudioSource, musicDatas, toolMusics)

  // Plays the clip of that type once on the one-shot player; nothing without a clip for it.
  void PlayOneShot(SoundType soundType);
  // Loops the clip of that type on the music player.
  void PlayBG_Music(SoundType soundType);

  void UpdateBg_Status(bool IsOn);
  int getBG_Status() const;  // "BG_Status", default 1
  void setBG_Status(int i);
  // "BG_Status" = 1 when it was 0, else 0.
  void TogleBg();

  void SetToolSound(Tools toolType) override;
  void setTool(Tools toolType) { toolSound_ = toolType; }
  Tools getTool() const { return toolSound_; }
  Tools toolSound() const override { return toolSound_; }
  void PlayToolSound(bool playinLoop) override;
  void StopToolSound() override;

  // First matching entry of the lists; empty when none.
  bw::AudioClipAsset getAudioClip(SoundType soundType) const;
  bw::AudioClipAsset getLoopAudioClip(Tools toolType) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};

// One-shot effect through the running manager; nothing without one.
void PlaySound(SoundType soundType);

}  // namespace game

BW_ENUM(game::SoundType, none, BG, ButtonClicked, CashAdded, ImageCapture, StartSparkles, Upgrade, RoomUnlock,
        LevelComplete, PrimerSpot, ItemSelect)
BW_ENUM(game::ToolSoundType, Trimmer)
