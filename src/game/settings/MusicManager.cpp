/*
 * Routes sound requests to three audio sources: music, one-shots and the tool loop. Awake claims
 * the single instance and plugs it into the tool-sound and button-sound hooks, Start applies the
 * saved music switch, and OnDestroy unplugs the hooks. Clips are looked up by type, and a request
 * whose clip or source is missing plays nothing. SetToolSound chooses the loop that PlayToolSound
 * later starts.
 */
#include "game/settings/MusicManager.h"

#include "game/common/SingleInstance.h"
#include "game/persistence/GamePrefs.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_SettingHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::MusicManager)

namespace game {

void PlaySound(SoundType soundType) {
  if (MusicManager::Instance) MusicManager::Instance->PlayOneShot(soundType);
}

void MusicManager::Awake() {
  if (!KeepSingleInstance(Instance, *this)) {
    duplicate_ = true;
    return;
  }
  ToolSoundOutput::Current = this;
  seams::SetButtonSoundHandler([] { PlaySound(SoundType::ButtonClicked); });
}

void MusicManager::Start() {
  // The rejected copy must not apply the music switch; that belongs to the manager that was kept.
  if (duplicate_) return;
  if (UI_SettingHandler* settings = world().FindObjectOfType<UI_SettingHandler>(true))
    settings->Check_SoundStatus();
  else
    UpdateBg_Status(getBG_Status() == 1);
}

void MusicManager::OnDestroy() {
  // Destroying a duplicate must leave the kept manager's instance pointer and hooks in place.
  if (Instance != this) return;
  Instance = nullptr;
  if (ToolSoundOutput::Current == this) ToolSoundOutput::Current = nullptr;
  seams::SetButtonSoundHandler(nullptr);
}

bw::AudioClipAsset MusicManager::getAudioClip(SoundType soundType) const {
  for (const MusicData& d : musicDatas)
    if (d.soundType == soundType) return d.Clip;
  return {};
}

bw::AudioClipAsset MusicManager::getLoopAudioClip(Tools toolType) const {
  for (const ToolMusic& m : toolMusics)
    if (m.toolType == toolType) return m.Clip;
  return {};
}

void MusicManager::PlayOneShot(SoundType soundType) {
  bw::AudioClipAsset clip = getAudioClip(soundType);
  if (clip.empty()) return;
  if (bw::AudioSource* player = OneShot_AudioSource.get()) player->PlayOneShot(clip);
}

void MusicManager::PlayBG_Music(SoundType soundType) {
  bw::AudioSource* player = BG_AudioSource.get();
  bw::AudioClipAsset clip = getAudioClip(soundType);
  if (!player || clip.empty()) return;
  player->SetClipAsset(clip);
  player->loop = true;
  player->Play();
}

int MusicManager::getBG_Status() const { return prefs::GetInt(SoundPref, 1); }
void MusicManager::setBG_Status(int i) { prefs::SetInt(SoundPref, i); }
// Changes the preference alone; the music player stays as it is until UpdateBg_Status is called.
void MusicManager::TogleBg() { setBG_Status(getBG_Status() == 0 ? 1 : 0); }

void MusicManager::UpdateBg_Status(bool IsOn) {
  // Bg_Status starts false, so a first call with false returns here and leaves the source's
  // enabled state untouched.
  if (IsOn == Bg_Status) return;
  if (bw::AudioSource* player = BG_AudioSource.get()) {
    player->SetEnabled(IsOn);
    if (IsOn) PlayBG_Music(SoundType::BG);
  }
  Bg_Status = IsOn;
}

void MusicManager::SetToolSound(Tools toolType) {
  // A tool without an entry leaves this empty, which makes PlayToolSound return early; a loop
  // already sounding is not stopped here.
  toolAudioClip = getLoopAudioClip(toolType);
  toolSound_ = toolType;
}

void MusicManager::PlayToolSound(bool playinLoop) {
  KV::KV_ConfigManager* config = KV::KV_ConfigManager::Instance;
  if (!config || !config->kv_ConfigData.useToolsound) return;
  if (toolAudioClip.empty()) return;
  bw::AudioSource* player = Tool_AudioSource.get();
  if (!player) return;
  if (player->clip != toolAudioClip) player->SetClipAsset(toolAudioClip);
  player->loop = playinLoop;
  // A muted (or softened) loop starts again from its beginning; one at full volume runs on.
  if (player->volume != 1.0f || !player->isPlaying()) player->Play();
  // Set after the restart test, which must see the volume left by the previous call: the eyebrow
  // brush leaves 0.3, so its next call restarts the loop.
  player->volume = toolSound_ == Tools::EyeBrows_ColorBrush ? kEyebrowBrushVolume : 1.0f;
}

void MusicManager::StopToolSound() {
  if (bw::AudioSource* player = Tool_AudioSource.get()) player->volume = 0;
}

}  // namespace game
