/*
 * Hides an interface image while its sprite is fetched, and drops the sprite again on disable.
 * OnEnable asks the ResourcesLoader, and Initialize, run as the load's callback, draws the image.
 * Without a loader the image stays hidden.
 */
#include "game/resources/UI_FetchResources.h"

#include "game/resources/FromResources.h"
#include "game/resources/ResourcesLoader.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::UI_FetchResources)

namespace game {

void UI_FetchResources::OnEnable() {
  if (!getFromResources) return;
  if (image) image->SetEnabled(false);
  ResourcesLoader* loader = ResourcesLoader::Instance;
  if (!loader) {
    bw::Log::Warn(gameObject()->Path(), ": no resource loader in the scene; \"", Res_Path, "\" not loaded");
    return;
  }
  // The load finishes at least a frame later, so the callback holds a reference and does nothing
  // if this component is gone by then.
  bw::Ref<UI_FetchResources> self(this);
  loader->GetResources(
      [self] {
        if (self) self->Initialize();
      },
      Res_Path, image.get());
}

void UI_FetchResources::OnDisable() {
  if (getFromResources && image) image->ClearSprite();
}

void UI_FetchResources::Initialize() {
  if (image) image->SetEnabled(true);
  if (auto* animator = GetComponent<bw::Animator>())
    if (animator->HasState("UI_ResFade")) animator->Play("UI_ResFade");
}

void UI_FetchResources::SetResourcesPath_Editor() {
  if (image) Res_Path = FolderName + "/" + SpriteNameOf(image->sprite.path);
}

void UI_FetchResources::RemoveImage_Ref() {
  if (image) image->ClearSprite();
}

void UI_FetchResources::setImageRef() { image = GetComponent<bw::UiImage>(); }

}  // namespace game
