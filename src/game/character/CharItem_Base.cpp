/*
 * Shows, hides and loads the character's items; the kinds differ mainly in what Initilaize does.
 * Loaded items ask ResourcesLoader for their sprite and become active in its callback, dating
 * clothes swap outfits within their holder, skins set the eye animation, and makeup items ask for
 * an outline and may take over the colour target. The path helpers build their strings from Type
 * and the name of the sprite the renderer holds at that moment.
 */
#include "game/character/CharItem_Base.h"

#include "game/character/CharItem_MakeUpMasks.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/common/ItemMenuHost.h"
#include "game/common/ReferenceManager.h"
#include "game/resources/FromResources.h"
#include "game/resources/ResourcesLoader.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Registry.h"

BW_REGISTER_COMPONENT(game::CharItem_Base)
BW_REGISTER_COMPONENT(game::CharItem_Maskable)
BW_REGISTER_COMPONENT(game::CharItem_Replaceable)
BW_REGISTER_COMPONENT(game::CharItem_Info)
BW_REGISTER_COMPONENT(game::CharItem_Replaceable_DatingClothes)
BW_REGISTER_COMPONENT(game::Skin)
BW_REGISTER_COMPONENT(game::CharItem_EyeMakeUp_MaskNoColor)
BW_REGISTER_COMPONENT(game::CharItem_LipMakeUp)

namespace game {
namespace {

std::string CurrentSpriteName(const CharItem_Base& item) {
  bw::SpriteRenderer* r = item.spriteRenderer.get();
  // Without a renderer the name is empty, and the path helpers then yield just Type and a slash.
  return r ? SpriteNameOf(r->sprite.path) : std::string();
}

// Makes an item's renderer the character's only colour target.
void BecomeOnlyColourTarget(CharItem_Base& item) {
  ReferenceManager* refs = ReferenceManager::Instance;
  if (!refs || !refs->_Character) return;
  refs->_Character->SetNewColorDependentSprites({item.spriteRenderer});
}

}  // namespace

void CharItem_Base::SetActive() { gameObject()->SetActive(true); }
void CharItem_Base::SetDisable() { gameObject()->SetActive(false); }

// ---- CharItem_Replaceable ----------------------------------------------------------------------

void CharItem_Replaceable::SetResourcesPath_Editor() { Res_Path = Type + "/" + CurrentSpriteName(*this); }

void CharItem_Replaceable::UpdatesSpritename() {
  ImageNameWithExtention = Type + "/" + CurrentSpriteName(*this) + ".png";
}

void CharItem_Replaceable::CorrectSpritename() {
  // Replaces everything before the first slash with Type. With Type "Hair", both "Old/a.png" and
  // plain "a.png" become "Hair/a.png".
  auto slash = ImageNameWithExtention.find('/');
  ImageNameWithExtention = Type + (slash == std::string::npos ? "/" + ImageNameWithExtention
                                                              : ImageNameWithExtention.substr(slash));
}

void CharItem_Replaceable::UpdatesSprites() {
  spriteRenderer = gameObject()->GetComponentInChildren<bw::SpriteRenderer>(true);
}

// ---- CharItem_Info -----------------------------------------------------------------------------

void CharItem_Info::OnEnable() { Initilaize(); }

void CharItem_Info::Initilaize() {
  // Reached by direct calls and through OnEnable, so this method has to cope with running again
  // for an item already shown.
  if (!getFromResources) {
    SetActive();
    return;
  }
  ResourcesLoader* loader = ResourcesLoader::Instance;
  if (!loader) {
    bw::Log::Warn(gameObject()->Path(), ": no resource loader in the scene; \"", Res_Path, "\" not loaded");
    return;
  }
  // Holding its sprite already (its holder has just loaded it, or it was shown before and not
  // released): shown without asking again. A second request of this item right after the first
  // would make the loader release every sprite handed out since, other slots' included.
  bw::SpriteRenderer* renderer = spriteRenderer.get();
  // The path must match as well: a renderer holding some other sprite still goes to the loader.
  if (renderer && !renderer->sprite.empty() && renderer->sprite.path == loader->AssetPathFor(Res_Path)) {
    SetActive();
    return;
  }
  // The callback may come after the item is destroyed, so it holds a Ref and tests it instead of
  // using a bare pointer.
  bw::Ref<CharItem_Info> self(this);
  loader->GetResources(
      [self] {
        if (self) self->SetActive();
      },
      Res_Path, spriteRenderer.get(), gameObject()->name());
}

void CharItem_Info::SetResourcesPath_Editor() { Res_Path = Type + "/" + CurrentSpriteName(*this); }

void CharItem_Info::RemoveSprite_Ref() {
  // For an item with getFromResources, an emptied renderer makes the next Initilaize ask the
  // loader again.
  if (bw::SpriteRenderer* r = spriteRenderer.get()) r->ClearSprite();
}

void CharItem_Info::RemoveBigPreviewSprites() {
  spriteOrignal = {};
  view = {};
}

// ---- CharItem_Replaceable_DatingClothes --------------------------------------------------------

void CharItem_Replaceable_DatingClothes::Initilaize() {
  SetActive();
  // The holder is looked for on the direct parent only. Its whole collection is switched off, this
  // item included when listed, so the item's own clothes must be switched on afterwards; the other
  // order would hide them.
  bw::GameObject* parent = gameObject()->parent();
  if (auto* holder = parent ? parent->GetComponent<CharacterItems_InfoHolder>() : nullptr)
    for (const auto& item : holder->collection)
      if (item) item->Disable_dateDrasses();
  for (const auto& o : ClothesCollection)
    if (o) o->SetActive(true);
}

void CharItem_Replaceable_DatingClothes::Disable_dateDrasses() {
  for (const auto& o : ClothesCollection)
    if (o) o->SetActive(false);
}

// ---- Skin --------------------------------------------------------------------------------------

void Skin::Initilaize() {
  SetActive();
  // An animator that is already set is kept; the lookup on this object just fills an empty one.
  if (!animator) animator = GetComponent<bw::Animator>();
  if (!animator) return;
  // Close and Open clear the Blinking flag before playing their state, so a flag left from an
  // earlier Blinking does not stay set. None leaves the animator as it is.
  switch (eyesState) {
    case EyesState::Blinking: animator->SetBool("Blinking", true); break;
    case EyesState::Close:
      animator->SetBool("Blinking", false);
      animator->Play("Close");
      break;
    case EyesState::Open:
      animator->SetBool("Blinking", false);
      animator->Play("Open");
      break;
    case EyesState::None: break;
  }
}

void Skin::SetResourcesPath_Editor() { Res_Path = Type + "/" + CurrentSpriteName(*this); }

// ---- makeup mask items -------------------------------------------------------------------------

namespace {

void AskForOutline(const bw::Component& item, int outline) {
  if (outline < 0) return;  // the item has no outline
  if (MaskItemOutlines::Actiavte)
    MaskItemOutlines::Actiavte(outline);
  else
    bw::Log::Info(item.gameObject()->Path(), ": no outline manager in the level; outline ", outline,
                  " not shown");
}

}  // namespace

void CharItem_EyeMakeUp_MaskNoColor::Awake() {
  // Awake can run as late as the first activation, which may come from Initilaize. Without the
  // shown_ test, an item with EnableByDefulat false would hide itself just as it is being shown.
  if (!shown_) gameObject()->SetActive(EnableByDefulat);
}

void CharItem_EyeMakeUp_MaskNoColor::Initilaize() {
  // Must come before SetActive, since activating the object may run Awake, which reads the flag.
  shown_ = true;
  SetActive();
  AskForOutline(*this, OutlineIndex());
  // An item without a colour option leaves the menu and the character's current colour target
  // alone.
  if (HasColorOption) {
    OpenItemMenu(ItemType::EyeBrowsColor_Shades);
    BecomeOnlyColourTarget(*this);
  }
}

void CharItem_LipMakeUp::Awake() {
  if (!shown_) gameObject()->SetActive(EnableByDefulat);
}

void CharItem_LipMakeUp::Initilaize() {
  // Set ahead of SetActive for the same reason as in the eye makeup item: Awake must find it true.
  shown_ = true;
  SetActive();
  AskForOutline(*this, OutLineIndex);
  if (HasColorOption) {
    OpenItemMenu(ItemType::EyeBrowsColor_Shades);
    BecomeOnlyColourTarget(*this);
  }
}

}  // namespace game
