/*
 * Asks the scene's resource loader for a sprite when its object is enabled, and blanks the
 * renderer's asset path when it is disabled. The authoring methods prepare Res_Path, which
 * OnEnable later hands to the loader.
 */
#include "game/resources/FromResources.h"

#include <filesystem>

#include "game/resources/ResourcesLoader.h"
#include "platform/base/Log.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::FromResources)

namespace game {

std::string SpriteNameOf(const std::string& assetPath) {
  return std::filesystem::path(assetPath).stem().string();
}

void FromResources::OnEnable() {
  if (!getFromResources) return;
  ResourcesLoader* loader = ResourcesLoader::Instance;
  if (!loader) {
    bw::Log::Warn(gameObject()->Path(), ": no resource loader in the scene; \"", Res_Path, "\" not loaded");
    return;
  }
  // The completion may run after this component is gone, so it holds a reference it can test
  // instead of a bare pointer.
  bw::Ref<FromResources> self(this);
  loader->GetResources(
      [self] {
        if (self) self->Initialize();
      },
      Res_Path, spriteRenderer.get(), gameObject()->name());
}

void FromResources::OnDisable() {
  if (bw::SpriteRenderer* r = spriteRenderer.get()) {
    // Works on a copy, so the asset's other settings survive and only the path is emptied.
    bw::SpriteAsset empty = r->sprite;
    empty.path.clear();
    r->SetSpriteAsset(empty);
  }
}

void FromResources::Initialize() { gameObject()->SetActive(true); }

void FromResources::SetResourcesPath_Editor() {
  // Type "rooms" with sprite path "art/x/sofa.png" gives "rooms/sofa".
  if (bw::SpriteRenderer* r = spriteRenderer.get()) Res_Path = Type + "/" + SpriteNameOf(r->sprite.path);
}

void FromResources::RemoveSprite_Ref() {
  if (bw::SpriteRenderer* r = spriteRenderer.get()) r->ClearSprite();
}

void FromResources::setSpritRenderer() { spriteRenderer = GetComponent<bw::SpriteRenderer>(); }

}  // namespace game
