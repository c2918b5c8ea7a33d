/*
 * Plays AudioSource components in a headless World over a temporary content folder and watches the
 * outcome in the SilentAudioBackend. MakeSource sets up a source and then activates its object,
 * Frames steps the world so that voices advance and volume changes reach them, and Silent gives
 * access to the voices and the count of starts. Scene loading and a swapped backend are checked
 * through the same fixture. The last test makes its own windowed world with an unusable SDL
 * driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../../support/TempDir.h"
#include "AudioFixtures.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

using test::TempDir;
using test::WriteText;

// An ofstream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of the statement, so the file is complete when this returns.
void WriteBytes(const std::filesystem::path& file, const test::ByteVector& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A headless world over a content folder holding a 0.1 s click and a 1 s tone, stepped at 1/60 s.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(assets / "audio/click.wav", test::MakeWav({.frames = 4410}));   // 0.1 s
    WriteBytes(assets / "audio/tone.wav", test::MakeWav({.frames = 44100}));   // 1 s
    // Exists but is no WAV, so it fails in parsing, where audio/missing.wav fails at being found.
    WriteText(assets / "audio/broken.wav", "RIFF? no");
    WorldOptions options;
    options.assetsDir = assets.path();
    world = std::make_unique<World>(options);
  }

  // A source configured before its object wakes, as a scene file would have it.
  AudioSource* MakeSource(const std::string& clip, bool loop, bool playOnAwake, float volume = 1.0f) {
    GameObject* object = world->CreateObject("Speaker");
    // Kept inactive while the fields are set, so that playOnAwake cannot act before the clip, loop
    // and volume are in place. Activating it at the end starts the sound at once, which lets tests
    // check isPlaying without stepping a frame.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip.path = clip;
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    source->volume = volume;
    object->SetActive(true);
    return source;
  }

  // One frame is 1/60 s, so six frames land right on the click's 0.1 s end. Tests that need it
  // finished run at least seven, about 0.117 s, to stay clear of rounding.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }

  // Asks the service on each call, so the result is the backend in use now rather than one
  // remembered from earlier.
  SilentAudioBackend& Silent() {
    SilentAudioBackend* silent = AudioService::Of(*world).silent();
    EXPECT_NE(silent, nullptr) << "a headless world must play silently";
    return *silent;
  }

  // Declared before the world so that it is destroyed after it: the content folder outlives the
  // world that reads from it.
  TempDir assets;
  std::unique_ptr<World> world;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnceAndAOneShotClipEndsByItself) {
  AudioSource* source = MakeSource("audio/click.wav", false, true, 0.5f);
  ASSERT_TRUE(source->isPlaying());
  ASSERT_EQ(Silent().Voices().size(), 1u);
  EXPECT_EQ(Silent().Voices()[0]->clip->Name(), (assets / "audio/click.wav").string());
  EXPECT_FLOAT_EQ(Silent().Voices()[0]->volume, 0.5f);
  EXPECT_EQ(Silent().Voices()[0]->looping, Looping::Once);

  Frames(3);  // 0.05 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 3.0 / 60.0, 1e-4);
  Frames(4);  // past 0.1 s
  EXPECT_FALSE(source->isPlaying());
  // PlayCount counts starts, not live voices, so it stays at 1 after the click has ended.
  EXPECT_EQ(Silent().PlayCount(), 1);

  // Without playOnAwake nothing sounds until Play (here by name, as a button's listener calls
  // it); Play again restarts rather than doubling.
  AudioSource* quiet = MakeSource("audio/tone.wav", false, false);
  EXPECT_FALSE(quiet->isPlaying());
  ASSERT_TRUE(quiet->InvokeMethod("Play"));
  Frames(10);
  // The tone is 10 / 60 = 0.167 s in at this point. A time back at 0 shows the restart, and a
  // single voice shows that the earlier one was replaced.
  quiet->Play();
  EXPECT_EQ(Silent().Voices().size(), 1u);
  EXPECT_NEAR(quiet->time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, LoopPlaysPastItsLengthUntilStopped) {
  AudioSource* source = MakeSource("audio/click.wav", true, true);
  // 0.5 s of a 0.1 s clip is five passes. The check below asks for four, since summed float steps
  // may fall just short of the fifth boundary.
  Frames(30);  // half a second: five passes of the click
  ASSERT_TRUE(source->isPlaying());
  const auto* voice = Silent().Find(source->mainVoice());
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->looping, Looping::Loop);
  EXPECT_GE(voice->passes, 4);
  // Time is the place within the current pass, not the 0.5 s played in total.
  EXPECT_LT(source->time(), 0.1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Silent().Voices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAtScaledVolumeAndStopStopsAll) {
  AudioSource* source = MakeSource("audio/tone.wav", true, true, 0.8f);
  source->PlayOneShot(AudioClipAsset{"audio/click.wav"}, 0.5f);
  source->PlayOneShot(AudioClipAsset{"audio/click.wav"}, 2.0f);  // scale clamps to 1
  // Voices are listed in the order they started: the main loop at 0, then the two one-shots. Their
  // volumes are source volume times clamped scale: 0.8 * 0.5 = 0.4 and 0.8 * 1 = 0.8.
  auto voices = Silent().Voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FLOAT_EQ(voices[1]->volume, 0.4f);
  EXPECT_FLOAT_EQ(voices[2]->volume, 0.8f);
  EXPECT_EQ(voices[1]->looping, Looping::Once);

  // The one-shots end on their own; the main loop keeps going.
  Frames(8);
  EXPECT_EQ(Silent().Voices().size(), 1u);
  EXPECT_TRUE(source->isPlaying());

  source->PlayOneShot(AudioClipAsset{"audio/click.wav"});
  source->Stop();
  EXPECT_TRUE(Silent().Voices().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
  // With an empty clip path playOnAwake has nothing to start, so whatever isPlaying reports
  // afterwards comes from the one-shot.
  AudioSource* source = MakeSource("", false, true);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(AudioClipAsset{"audio/click.wav"});
  EXPECT_TRUE(source->isPlaying());
  Frames(7);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeSetFromCodeReachesEveryVoiceWithinTheFrame) {
  AudioSource* source = MakeSource("audio/tone.wav", true, true, 1.0f);
  source->PlayOneShot(AudioClipAsset{"audio/tone.wav"}, 0.5f);
  // A plain field write; the new value is passed on to the voices during the next Step, hence the
  // single frame before checking.
  source->volume = 0.0f;  // a tool sound muted while the loop continues
  Frames(1);
  auto voices = Silent().Voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0]->volume, 0.0f);
  EXPECT_FLOAT_EQ(voices[1]->volume, 0.0f);
  EXPECT_TRUE(source->isPlaying());
  // Coming back from zero shows that the one-shot's scale is kept apart from its current volume:
  // 0.3 * 0.5 = 0.15 could not be worked out from a voice already at 0.
  source->volume = 0.3f;
  Frames(1);
  EXPECT_FLOAT_EQ(Silent().Find(source->mainVoice())->volume, 0.3f);
  EXPECT_FLOAT_EQ(Silent().Voices()[1]->volume, 0.15f);
}

TEST_F(AudioSourceTest, HidingDisablingOrDestroyingStopsItsSounds) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the world and
    // source are passed in.
    void (*end)(World&, AudioSource&);
  };
  const Case cases[] = {
      {"object hidden", [](World&, AudioSource& s) { s.gameObject()->SetActive(false); }},
      {"parent hidden", [](World& w, AudioSource& s) {
         // The source's own object is not switched off here. Hiding an ancestor has to silence it
         // just the same.
         GameObject* parent = w.CreateObject("Parent");
         s.gameObject()->SetParent(parent);
         parent->SetActive(false);
       }},
      {"component disabled", [](World&, AudioSource& s) { s.SetEnabled(false); }},
      {"object destroyed", [](World& w, AudioSource& s) { w.Destroy(s.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* source = MakeSource("audio/tone.wav", true, true);
    source->PlayOneShot(AudioClipAsset{"audio/click.wav"});
    ASSERT_EQ(Silent().Voices().size(), 2u);
    c.end(*world, *source);
    Frames(1);
    EXPECT_TRUE(Silent().Voices().empty());
    // Clears whatever a failed case left sounding, so the next case still starts from exactly its
    // own two voices.
    Silent().StopAll();
    // Earlier cases leave their Speaker behind, hidden or disabled, so it is removed by name. The
    // lookup is repeated after each Destroy, and the loop relies on a destroyed object no longer
    // being found.
    for (GameObject* o = world->FindByName("Speaker", true); o; o = world->FindByName("Speaker", true)) world->Destroy(o);
    if (GameObject* p = world->FindByName("Parent", true)) world->Destroy(p);
    Frames(1);
  }
}

TEST_F(AudioSourceTest, ShowingAgainReplaysWhenPlayOnAwakeAndPlayWhileHiddenDoesNothing) {
  AudioSource* source = MakeSource("audio/click.wav", false, true);
  source->gameObject()->SetActive(false);
  source->Play();
  source->PlayOneShot(AudioClipAsset{"audio/click.wav"});
  EXPECT_FALSE(source->isPlaying());
  // The one start is from waking. The two calls made while hidden are dropped, not queued:
  // otherwise showing the object again would bring the count above 2.
  EXPECT_EQ(Silent().PlayCount(), 1);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Silent().PlayCount(), 2);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource* source = MakeSource("audio/click.wav", false, true);
  Frames(2);
  source->Pause();
  // A third of a second, over three times the clip's length, so a pause that let time run on would
  // have ended the voice. After UnPause six more frames make 8 / 60 = 0.133 s of playing, past the
  // end.
  Frames(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2.0 / 60.0, 1e-4);
  source->UnPause();
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, BadClipsPlayNothingAndAreReadOnce) {
  // The first two paths lie inside the content folder and fail as files; the other two point
  // outside it. A source given any of them stays silent, and the service's error repeats the path
  // as it was asked for.
  for (const char* path : {"audio/missing.wav", "audio/broken.wav", "../outside.wav", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    AudioSource* source = MakeSource(path, false, true);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(AudioClipAsset{path});
    EXPECT_FALSE(source->isPlaying());
    auto again = AudioService::Of(*world).Clip(path);
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.message().find(path), std::string::npos) << again.message();
  }
  WriteText(assets / "outside.wav", "x");
  EXPECT_FALSE(AudioService::Of(*world).Clip("audio/../outside.wav").ok());
  EXPECT_EQ(Silent().PlayCount(), 0);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSound) {
  AudioSource* source = MakeSource("audio/click.wav", false, true);
  // Voices advance by the real step, not the scaled one, so the click still ends after seven
  // frames while game time stands still.
  world->clock().timeScale = 0;
  Frames(7);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SceneFilesNameTheClipByPathAndRejectOtherValues) {
  WriteText(assets / "scenes/s.json", R"({"name": "S", "objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/tone.wav", "loop": true, "volume": 0.25}]},
      {"name": "Silent", "components": [{"type": "AudioSource", "clip": null, "playOnAwake": false}]}]})");
  // No frame is stepped after loading: a source with playOnAwake left at its default is already
  // playing when LoadScene returns.
  ASSERT_TRUE(SceneLoader::LoadScene(*world, "scenes/s.json").ok());
  auto* music = world->Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  const auto* voice = Silent().Find(music->mainVoice());
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->looping, Looping::Loop);
  EXPECT_FLOAT_EQ(voice->volume, 0.25f);
  // A null clip is accepted and leaves the reference empty, whereas the number 7 below fails the
  // whole load with an error naming both the scene file and the field.
  EXPECT_TRUE(world->Find("Silent")->GetComponent<AudioSource>()->clip.empty());

  WriteText(assets / "scenes/bad.json",
            R"({"name": "B", "objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": 7}]}]})");
  auto status = SceneLoader::LoadScene(*world, "scenes/bad.json");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("scenes/bad.json"), std::string::npos) << status.message();
  EXPECT_NE(status.message().find("clip"), std::string::npos) << status.message();
}

TEST_F(AudioSourceTest, ReplacedBackendStopsTheOldVoicesAndMasterVolumeCarriesOver) {
  AudioSource* source = MakeSource("audio/tone.wav", true, true);
  AudioService& service = AudioService::Of(*world);
  service.SetMasterVolume(0.5f);
  SilentAudioBackend* old = service.silent();
  ASSERT_EQ(old->Voices().size(), 1u);
  service.UseBackend(std::make_unique<SilentAudioBackend>());
  // The old pointer is just compared here, not followed, as its backend has been replaced. The new
  // backend was allocated while the old one still existed, so the addresses must differ.
  EXPECT_NE(service.silent(), old);
  EXPECT_FLOAT_EQ(service.silent()->MasterVolume(), 0.5f);
  // Voices are not moved to the new backend. The source reports silence until Play starts a fresh
  // voice there.
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

// A windowed world whose sound device cannot open still plays, silently, with the same state.
TEST(AudioServiceFallbackTest, WindowedWorldWithoutADeviceFallsBackToSilence) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the text getenv returned. After that the pointer serves
  // just to tell a variable that was set from one that was not.
  std::string saved = old ? old : "";
  // Has to come before the World is built, since the driver name is read when the audio device is
  // opened.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    TempDir assets;
    WriteBytes(assets / "audio/click.wav", test::MakeWav({.frames = 4410}));
    WorldOptions options;
    options.assetsDir = assets.path();
    options.headless = false;
    World world(options);
    AudioService& service = AudioService::Of(world);
    ASSERT_NE(service.silent(), nullptr);
    GameObject* object = world.CreateObject("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip.path = "audio/click.wav";
    // The object was already active when the component was added, before it had a clip, so playing
    // has to be asked for explicitly.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
  }
  // The world is gone by the end of the block above, so the variable is restored with no audio in
  // use. An unset variable is removed again, because setting it to an empty string would not be
  // the same state.
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace bw
