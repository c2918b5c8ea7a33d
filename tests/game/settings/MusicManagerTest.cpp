// The sound manager and the settings panel over the silent back-end: the music follows the switch
// and its preference, effects and the tool loop keep playing with the music off, and the tool
// loop's start and mute rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "../core/GameSceneFixture.h"
#include "game/persistence/KV_ConfigManager.h"
#include "game/settings/MusicManager.h"
#include "game/settings/ServiceSeams.h"
#include "game/settings/UI_SettingHandler.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class MusicManagerTest : public GameSceneTest {
 protected:
  // The clips are copied from the source tree into the test's own asset folder. The names must
  // match the paths in MakeManager(), or a clip there would point at no file.
  MusicManagerTest() {
    fs::create_directories(assets.path() / "audio");
    for (const char* name :
         {"music_salon_loop", "button_click", "cash_added", "tool_brush_loop", "tool_trimmer_loop"})
      fs::copy_file(fs::path(BW_SOURCE_DIR) / "assets/audio" / (std::string(name) + ".ogg"),
                    assets.path() / "audio" / (std::string(name) + ".ogg"));
  }

  // The manager with its three players, hidden until Show().
  MusicManager* MakeManager() {
    managerObj = Make("Music");
    auto player = [&](const char* name, bool loop) {
      auto* source = MakeShown(name, managerObj)->AddComponent<bw::AudioSource>();
      // With automatic play off, a sound that starts was asked for by code, which the play counts
      // rely on.
      source->playOnAwake = false;
      source->loop = loop;
      return source;
    };
    music = managerObj->AddComponent<MusicManager>();
    music->BG_AudioSource = player("BG", true);
    music->OneShot_AudioSource = player("OneShot", false);
    tool = player("Tool", true);
    // The loop starts muted, so a later volume of 1 shows that a start request raised it.
    tool->volume = 0;
    music->Tool_AudioSource = tool;
    // SoundType::Upgrade is left out on purpose: the one-shot test uses it as the type without a
    // clip. In the same way toolMusics has no entry for the lipstick.
    music->musicDatas = {{SoundType::BG, {"audio/music_salon_loop.ogg"}},
                         {SoundType::ButtonClicked, {"audio/button_click.ogg"}},
                         {SoundType::CashAdded, {"audio/cash_added.ogg"}}};
    music->toolMusics = {{Tools::EyeBrows_Trimer, {"audio/tool_trimmer_loop.ogg"}},
                         {Tools::EyeBrows_ColorBrush, {"audio/tool_brush_loop.ogg"}}};
    return music;
  }

  // The settings panel with its pictures and buttons.
  UI_SettingHandler* MakeSettings() {
    settingsObj = Make("Settings");
    settings = settingsObj->AddComponent<UI_SettingHandler>();
    // Both pictures of each pair are built visible, so finding one hidden shows that the panel
    // itself switched it.
    settings->Sound_On = MakeShown("SoundOn", settingsObj);
    settings->SoundOff = MakeShown("SoundOff", settingsObj);
    settings->Vib_On = MakeShown("VibOn", settingsObj);
    settings->Vib_Off = MakeShown("VibOff", settingsObj);
    settings->Sound_Button = MakeShown("SoundButton", settingsObj)->AddComponent<bw::Button>();
    settings->Vib_Button = MakeShown("VibButton", settingsObj)->AddComponent<bw::Button>();
    settings->Cross_Button = MakeShown("Cross", settingsObj)->AddComponent<bw::Button>();
    return settings;
  }

  // The manager gets no pointer to this object; the setting is reached through
  // KV_ConfigManager::Instance, so a test can change it later.
  KV::KV_ConfigManager* MakeConfig(bool toolSounds) {
    auto* config = MakeShown("Config")->AddComponent<KV::KV_ConfigManager>();
    config->kv_ConfigData.useToolsound = toolSounds;
    return config;
  }

  // The tests compare PlayCount() with a value taken just before the action, because the count may
  // already include the music's own start.
  bw::SilentAudioBackend& Silent() { return *bw::AudioService::Of(*world).silent(); }
  bool MusicPlaying() {
    // Both conditions matter, because switching the music off disables its player.
    return music->BG_AudioSource->isActiveAndEnabled() && music->BG_AudioSource->isPlaying();
  }
  int Prefs(const char* key, int fallback = -1) { return world->preferences()->GetInt(key, fallback); }

  bw::GameObject *managerObj{}, *settingsObj{};
  MusicManager* music{};
  UI_SettingHandler* settings{};
  bw::AudioSource* tool{};
};

TEST_F(MusicManagerTest, FirstLaunchPlaysTheMusicAndStoresVibrationOn) {
  MakeManager();
  MakeSettings();
  Show(managerObj);
  Frames(2);
  // Checked before the settings panel is shown, so it covers the music manager alone. The two
  // switches differ: a missing BG_Status stays missing, while a missing VibPref is written as 1.
  EXPECT_FALSE(world->preferences()->HasKey("BG_Status")) << "read with its default, not written";
  EXPECT_TRUE(music->Bg_Status);
  EXPECT_TRUE(MusicPlaying());
  Show(settingsObj);
  EXPECT_EQ(Prefs("VibPref"), 1) << "written as 1 when missing";
  EXPECT_TRUE(settings->GetVibStatus());
  EXPECT_TRUE(settings->Sound_On->activeSelf());
  EXPECT_FALSE(settings->SoundOff->activeSelf());
}

TEST_F(MusicManagerTest, TheSoundSwitchStopsOnlyTheMusicAndIsRemembered) {
  MakeManager();
  MakeSettings();
  Show(managerObj);
  Show(settingsObj);
  Frames(2);
  ASSERT_TRUE(MusicPlaying());
  // One press has to reach four places: the stored preference, the manager's flag, the music
  // player and the panel's pictures.
  settings->Sound_Button->ScriptPress();
  EXPECT_EQ(Prefs("BG_Status"), 0);
  EXPECT_FALSE(music->Bg_Status);
  EXPECT_FALSE(music->BG_AudioSource->enabled()) << "the music player is disabled";
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(settings->SoundOff->activeSelf());
  EXPECT_FALSE(settings->Sound_On->activeSelf());

  const int before = Silent().PlayCount();
  // The click goes through the seam with no reference to the manager, so this also covers the link
  // between them.
  seams::PlayButtonClicked();  // what an animated button plays when released
  EXPECT_EQ(Silent().PlayCount(), before + 1) << "button clicks stay audible";
  EXPECT_TRUE(music->OneShot_AudioSource->isPlaying());

  settings->Sound_Button->ScriptPress();
  EXPECT_EQ(Prefs("BG_Status"), 1);
  EXPECT_TRUE(MusicPlaying()) << "on again";
}

TEST_F(MusicManagerTest, ASavedSwitchOffKeepsTheMusicSilentFromTheStart) {
  // Stored before the manager is shown, so the first start already reads the switch as off.
  world->preferences()->SetInt("BG_Status", 0);
  MakeManager();
  Show(managerObj);
  Frames(2);
  EXPECT_FALSE(music->Bg_Status);
  EXPECT_FALSE(MusicPlaying());
}

TEST_F(MusicManagerTest, TheVibrationSwitchFlipsItsPreference) {
  // No music manager is built: the vibration switch works from the panel and its preference alone.
  MakeSettings();
  Show(settingsObj);
  // Showing the panel has stored 1 for the missing preference, so the first press gives 0 and the
  // second gives 1 again.
  settings->Vib_Button->ScriptPress();
  EXPECT_EQ(Prefs("VibPref"), 0);
  EXPECT_FALSE(settings->GetVibStatus());
  EXPECT_TRUE(settings->Vib_Off->activeSelf());
  settings->Vib_Button->ScriptPress();
  EXPECT_EQ(Prefs("VibPref"), 1);
  EXPECT_TRUE(settings->GetVibStatus());
  settings->Cross_Button->ScriptPress();
  EXPECT_FALSE(settingsObj->activeSelf()) << "the close button hides the panel";
}

TEST_F(MusicManagerTest, OneShotsPlayTheirTypeAndNothingForATypeWithoutAClip) {
  MakeManager();
  Show(managerObj);
  Frames(1);
  const int before = Silent().PlayCount();
  music->PlayOneShot(SoundType::CashAdded);
  EXPECT_EQ(Silent().PlayCount(), before + 1);
  // The count stays at before + 1, the value the cash sound left, so a type without a clip must
  // not fall back to another sound.
  music->PlayOneShot(SoundType::Upgrade);
  EXPECT_EQ(Silent().PlayCount(), before + 1) << "no clip for it in the list";
  EXPECT_EQ(music->getAudioClip(SoundType::CashAdded).path, "audio/cash_added.ogg");
  EXPECT_TRUE(music->getLoopAudioClip(Tools::Lipstick).empty());
}

TEST_F(MusicManagerTest, TheTrimmerLoopStartsOnceAndRestartsAfterAStop) {
  // The configuration comes first, so tool sounds are already allowed when the manager is asked to
  // play.
  MakeConfig(true);
  MakeManager();
  Show(managerObj);
  Frames(1);
  // The tool is set through the shared output instead of the manager's pointer; getTool() then
  // shows that the call arrived at this manager.
  ToolSoundOutput::Current->SetToolSound(Tools::EyeBrows_Trimer);
  EXPECT_EQ(music->getTool(), Tools::EyeBrows_Trimer);
  const int before = Silent().PlayCount();
  music->PlayToolSound(true);
  music->PlayToolSound(true);
  EXPECT_EQ(Silent().PlayCount(), before + 1) << "two start requests in a row start it once";
  EXPECT_FLOAT_EQ(tool->volume, 1.0f);
  music->StopToolSound();
  EXPECT_FLOAT_EQ(tool->volume, 0.0f);
  // Since a stopped loop still counts as playing, isPlaying() can't tell a muted loop from an
  // audible one. Code that skips a start on that test alone would never restart the loop.
  EXPECT_TRUE(tool->isPlaying()) << "a stop only mutes the loop";
  music->PlayToolSound(true);
  // Three start requests make two plays: the first starts the loop, the second is ignored and the
  // one after the stop restarts it.
  EXPECT_EQ(Silent().PlayCount(), before + 2) << "after a stop the next start restarts it";
}

TEST_F(MusicManagerTest, TheEyebrowBrushPlaysSofterAndRestartsOnEveryRequest) {
  MakeConfig(true);
  MakeManager();
  Show(managerObj);
  Frames(1);
  music->SetToolSound(Tools::EyeBrows_ColorBrush);
  const int before = Silent().PlayCount();
  music->PlayToolSound(true);
  EXPECT_FLOAT_EQ(tool->volume, MusicManager::kEyebrowBrushVolume);
  music->PlayToolSound(true);
  // Two requests without a stop between them give two plays, where the trimmer would give one. A
  // shared rule for both tools would break one of these tests.
  EXPECT_EQ(Silent().PlayCount(), before + 2);
}

TEST_F(MusicManagerTest, ToolsAreSilentWhenTheConfigurationSaysSoOrTheToolHasNoLoop) {
  MakeConfig(false);
  MakeManager();
  Show(managerObj);
  Frames(1);
  music->SetToolSound(Tools::EyeBrows_Trimer);
  const int before = Silent().PlayCount();
  music->PlayToolSound(true);
  EXPECT_EQ(Silent().PlayCount(), before) << "useToolsound is false";
  // Tool sounds are allowed from here on, so the silence that follows comes from the missing
  // lipstick loop and not from the setting. The change takes effect without building the manager
  // again.
  KV::KV_ConfigManager::Instance->kv_ConfigData.useToolsound = true;
  music->SetToolSound(Tools::Lipstick);
  music->PlayToolSound(true);
  EXPECT_EQ(Silent().PlayCount(), before) << "no loop for the lipstick";
}

TEST_F(MusicManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheToolCalls) {
  MusicManager* first = MakeManager();
  Show(managerObj);
  Frames(1);
  bw::GameObject* second = Make("Music2");
  second->AddComponent<MusicManager>();
  // The reference reads as false once its object is gone, so the test can ask about the second
  // manager after its removal; a raw pointer would dangle.
  bw::Ref<bw::GameObject> secondRef(second);
  Show(second);
  // The frames give the removal time to take effect before the reference is checked.
  Frames(2);
  EXPECT_FALSE(secondRef);
  // Both shared pointers are checked, since a second manager that took over either one before
  // leaving would cut the first off from its callers.
  EXPECT_EQ(MusicManager::Instance, first);
  EXPECT_EQ(ToolSoundOutput::Current, first);
}

}  // namespace
}  // namespace game::test
