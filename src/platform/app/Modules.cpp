#include "platform/app/Modules.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>

#include "platform/audio/AudioService.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/World.h"
#include "platform/services/AnalyticsRemoteValues.h"
#include "platform/services/HttpService.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/UiModule.h"

namespace bw {

void SetUpWorld(World& world, const AppOptions& options, const GameSetup& gameSetup) {
  // Network completions come before everything else a frame does, and remote values are ready
  // for whatever the game sets up next.
  HttpService::Of(world);
  AnalyticsRemoteValues::Of(world).DeliverFromSettings(world);
  // A window opens web pages in the player's browser; a headless run only records them.
  if (!options.headless)
    SystemBrowser::Of(world).SetOpener([](const std::string& url) -> Status {
      if (SDL_OpenURL(url.c_str()) != 0)
        return MakeError(std::string("cannot open the browser: ") + SDL_GetError());
      return Ok();
    });
  if (gameSetup) gameSetup(world);
  // Sound opens at start, so the device (and its delay) comes before the first frame rather than
  // at the first click.
  AudioService::Of(world);
  // Input before the interface's event system, which reads it.
  if (!Input::Of(world)) world.AddSystem<Input>();
  AddUiEventSystem(world);
  RenderSystem* render = world.AddSystem<RenderSystem>(world);
  // A headless run shows nobody its frames: it composes the ones something reads.
  if (options.headless && !options.drawEveryFrame) render->SetComposing(Composing::OnDemand);
  // A window composes on its cores; a headless run keeps to one thread unless told.
  render->SetComposeThreads(options.renderThreads ? *options.renderThreads
                                                  : options.headless ? 1 : BandPool::DefaultThreads());
  const char* tint = std::getenv("BLUSHWORK_SHOW_DAMAGE");
  render->SetShowDamage(options.showDamage || (tint && *tint && std::string_view(tint) != "0"));
  // Whether or not every frame is composed, a frame's art must not depend on how many earlier
  // frames were drawn: a headless run resamples off-step scales at once.
  if (options.headless) world.Service<SpriteLibrary>().SetSettleAtOnce(true);
  // Canvases need the render system's frame size.
  AddCanvasOverlay(world);
}

}  // namespace bw
