// Frames composed from their damage must be the frames a full redraw gives. The first level is
// played in-process with its whole script, composing every frame as a window does; at sampled
// frames (and every frame in which the framing moves) the kept frame is compared, pixel for pixel,
// with the same frame's draws replayed in full on a clear texture. The same run composed in four
// bands must give the very same pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "../support/TempDir.h"
#include "game/core/GameWorld.h"
#include "platform/app/Modules.h"
#include "platform/app/Script.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace bw::test {
namespace {

struct Mismatch {
  long frame = -1;
  int x = 0, y = 0;  // the first pixel that differs
  uint32_t kept = 0, full = 0;
  PixelRect all;  // around every pixel that differs
  long pixels = 0;
};

// Where two textures differ; frame -1 when they do not.
Mismatch FirstDifference(const Texture& a, const Texture& b, long frame) {
  Mismatch m;
  bool same = true;
  for (int y = 0; y < a.Height() && same; ++y) same = std::memcmp(a.Row(y), b.Row(y), size_t(a.Width()) * 4) == 0;
  if (same) return m;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.ArgbAt(x, y) != b.ArgbAt(x, y)) {
        if (m.pixels++ == 0) m = {frame, x, y, a.ArgbAt(x, y), b.ArgbAt(x, y), {}, 1};
        m.all = m.all.Union({x, y, x + 1, y + 1});
      }
  return m;
}

std::string Describe(const Mismatch& m) {
  char text[200];
  std::snprintf(text, sizeof text, "frame %ld: %ld pixels differ within (%d, %d)-(%d, %d), first (%d, %d): kept %08x, full %08x",
                m.frame, m.pixels, m.all.x0, m.all.y0, m.all.x1, m.all.y1, m.x, m.y, m.kept, m.full);
  return text;
}

class DamageFramesTest : public ::testing::Test {
 protected:
  struct Played {
    long frames = 0;
    long checked = 0;
    long unchangedFrames = 0;
    Mismatch mismatch;
    std::shared_ptr<Texture> last;
    std::string failure;
  };

  // Plays the first level's script to its end; every `every` frames, and in every frame whose
  // damage is more than a tenth of the frame (the framing moving), checks the kept frame.
  Played Play(int threads, int every) {
    TempDir data;
    WorldOptions wo;
    wo.assetsDir = BW_SOURCE_DIR "/assets";
    wo.fontsDir = BW_DEFAULT_FONTS;
    wo.dataDir = data.path();
    wo.headless = true;
    wo.settings["level"] = "templates/level_01.json";  // the first level on its own
    World world(wo);
    AppOptions app;
    app.headless = true;
    app.drawEveryFrame = true;
    SetUpWorld(world, app, game::SetUpGameWorld);
    RenderSystem* render = RenderSystem::Of(world);
    render->SetComposeThreads(threads);
    auto script = ScriptRunner::Load(BW_SOURCE_DIR "/tests/data/scripts/first_level.json");
    Played p;
    if (!script) {
      p.failure = script.message();
      return p;
    }
    ScriptRunner* runner = world.AddSystem<ScriptRunner>(std::move(*script.value()));
    if (auto s = world.scenes().LoadBuildList(); !s) p.failure = s.message();
    if (auto s = world.scenes().LoadNow(0); !s) p.failure = s.message();
    if (!p.failure.empty()) return p;
    auto full = Texture::Create(render->frame()->Width(), render->frame()->Height()).value();
    const int64_t tenth = int64_t(render->frame()->Width()) * render->frame()->Height() / 10;
    while (!runner->finished() && !runner->failed() && p.frames < 20000) {
      world.Step(1.0f / 60);
      ++p.frames;
      int64_t damaged = 0;
      for (const PixelRect& r : render->lastDamage()) damaged += r.Area();
      if (damaged == 0) ++p.unchangedFrames;
      if (p.frames % every != 0 && damaged <= tenth) continue;
      full->Fill(Color::Clear());
      render->DrawLastFrameInFull(full);
      ++p.checked;
      p.mismatch = FirstDifference(*render->frame(), *full, p.frames);
      if (p.mismatch.frame >= 0) {
        break;
      }
    }
    if (runner->failed()) p.failure = runner->failure();
    p.last = render->frame()->Copy();
    return p;
  }
};

TEST_F(DamageFramesTest, TheFirstLevelComposedFromDamageMatchesFullRedrawsAndBandsMatchOneThread) {
  Played one = Play(1, 5);
  ASSERT_EQ(one.failure, "");
  EXPECT_EQ(one.mismatch.frame, -1) << Describe(one.mismatch);
  EXPECT_GT(one.checked, one.frames / 5);
  // The level has frames in which nothing moves: those compose nothing.
  EXPECT_GT(one.unchangedFrames, 0);

  Played four = Play(4, 97);
  ASSERT_EQ(four.failure, "");
  EXPECT_EQ(four.mismatch.frame, -1) << "in bands, " << Describe(four.mismatch);
  EXPECT_EQ(four.frames, one.frames);
  ASSERT_TRUE(one.last && four.last);
  EXPECT_EQ(FirstDifference(*one.last, *four.last, 0).frame, -1) << "four bands differ from one";
}

}  // namespace
}  // namespace bw::test
