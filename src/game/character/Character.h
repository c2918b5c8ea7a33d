#pragma once
// Character: the made-up figure in the middle of the screen, as a tree of slot holders and items.
//
// Every switchable or paintable part belongs to one slot (CharacterItems) with one holder. Other
// code asks Get_CharItemHolder_Info(slot) for the holder and shows an item through it. The
// character also keeps the renderers the colour buttons recolour (Current_ColorChangeableSprite)
// and applies colours, gradients and glitter to them.
//
// Material copies: gradient and glitter changes go to the renderer's own material copy
// (Renderer::material()), made on first use and owned by that renderer: it is freed when the
// renderer is given another material or destroyed with its scene, and repeated colour changes
// reuse the same copy instead of making a new one each time.
//
// Reached through the scene's service locator (ReferenceManager._Character).
#include <map>
#include <memory>
#include <vector>

#include "game/character/ColorGradient.h"
#include "game/common/CharacterItems.h"
#include "game/common/GameEvent.h"
#include "game/common/MakeupKinds.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/Texture.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/World.h"

namespace bw {
class Material;
class SpriteRenderer;
}  // namespace bw

namespace game {

class CharacterItems_InfoHolder;
class CharacterSettings;
class PrimerMasking_Manager;
class PrimerSpots_ActivationManager;
class EyeMakeUp_Manager;
class LipsMakeUp_Manager;

// One entry of the slot list: the slot and its holder.
struct CharItem {
  CharacterItems characterItems = CharacterItems::None;
  bw::Ref<CharacterItems_InfoHolder> _CharacterItems_InfoHolder;
  BW_RECORD_FIELDS(characterItems, _CharacterItems_InfoHolder)
};

class Character : public bw::Component {
  BW_COMPONENT(Character, bw::Component)
 public:
  bw::Ref<bw::GameObject> FaceSpots;             // shown when a level starts
  bw::Ref<bw::GameObject> OpenEyesAfter_Makeup;  // not read by the game logic
  int BaseCharacter_Index = 0;                   // the tone number the face shows (the full body follows it)
  bool DarkColorTone = false;                    // the current character has the dark skin tone
  int Primer_Active_Index = 0;                   // primer tone last applied
  bw::Ref<CharacterSettings> _CharacterSettings;
  Eyelense_SelectionOption eyelense_SelectionOption = Eyelense_SelectionOption::Mirror;
  std::vector<bw::Ref<bw::SpriteRenderer>> Current_ColorChangeableSprite;  // colour targets
  std::vector<CharItem> AllItems;  // one per slot, in tree order of the holders
  bw::Ref<bw::GameObject> EyeBrowCollider_L;
  bw::Ref<bw::GameObject> EyeBrowCollider_R;
  bw::Ref<bw::GameObject> FullBodyCharacter;  // hidden when a level starts
  bw::Ref<bw::GameObject> DummyEyeBrows;
  bool IstextureBig = false;  // glitter tiling: 1.5 x 1.5 when true, 10 x 10 otherwise
  // The foundation managers (game/painting): the dabs on the spots and the spreading layer.
  bw::Ref<PrimerSpots_ActivationManager> _PrimerApplymanager;
  bw::Ref<PrimerMasking_Manager> _PrimerMasking_Manager;
  // The authored eye and lip looks (style managers).
  bw::Ref<EyeMakeUp_Manager> _EyeMakeUp_Manager;
  bw::Ref<LipsMakeUp_Manager> _LipsMakeUp_Manager;
  BW_FIELDS(FaceSpots, OpenEyesAfter_Makeup, BaseCharacter_Index, DarkColorTone, Primer_Active_Index,
            _CharacterSettings, eyelense_SelectionOption, Current_ColorChangeableSprite, AllItems,
            EyeBrowCollider_L, EyeBrowCollider_R, FullBodyCharacter, DummyEyeBrows, IstextureBig,
            // foundation managers
            _PrimerApplymanager, _PrimerMasking_Manager,
            // authored looks
            _EyeMakeUp_Manager, _LipsMakeUp_Manager)

  // Slot -> entry, built from AllItems when the character wakes. A slot listed twice keeps its
  // first holder (logged).
  std::map<CharacterItems, CharItem> Dic_AllItems;

  // The holder of a slot, or null (logged) for a slot the character does not have.
  CharacterItems_InfoHolder* Get_CharItemHolder_Info(CharacterItems slot);

  // Shows, through the holder of each entry's slot, the items of a character choice.
  void InitializeCharacterSettings(const std::vector<SetStruct>& settings);

  void SetNewColorDependentSprites(std::vector<bw::Ref<bw::SpriteRenderer>> list);
  void Clear_ColorDependenetSprites() { Current_ColorChangeableSprite.clear(); }

  // The start colour for the paint driver's particles of one kind (raised by UpdateColor and
  // GradientUpdate; the driver that the service locator names answers).
  static inline GameEvent<ParticelsType, bw::Color> OnPaintParticleColour;

  // Tints every colour target with col's red, green and blue at alpha 1 (col's alpha is ignored),
  // and gives the powder particles of the paint driver the same colour.
  void UpdateColor(bw::Color col);
  // On each colour target's own material: the gradient keys (GradientUpdate) and "_Angle" = angle.
  void UpdateGradient(const ColorGradient& gradient, float angle);
  // On each colour target's own material: "_GlitterTex" = texture, tiled by IstextureBig. The
  // picture it came from, when given, is named beside it (a kept look loads it again).
  void UpdateGliterTexture(std::shared_ptr<bw::Texture> texture, const bw::SpriteAsset& picture = {});
  // Writes the gradient into a material: "_Color{j}", "_ColorTime{j}" per colour key,
  // "_Alpha{k}", "_AlphaTime{k}" per alpha key, "_Colors" and "_Alphas" the key counts; and gives
  // the glitter particles one colour key picked at random.
  void GradientUpdate(bw::Material& material, const ColorGradient& gradient);

  // Every task calls this when it finishes: hides the item menus and clears the colour targets.
  void AfterNext();

  // Shows the collider of one eyebrow and hides the other.
  void ActiavteEyeBrowCollider(bool IsLeft);
  void ActivateEyeBrows();
  void DeactiveEyeBrows();

  // Rebuilds Dic_AllItems from AllItems (wake does this; authoring tools call it after changes).
  void BuildSlotMap();

  // The start colours the paint particles are given: powder by UpdateColor, glitter by
  // GradientUpdate (one colour key picked at random, alpha included).
  bw::Color PowderParticleColor() const { return powderParticleColor_; }
  bw::Color GlitterParticleColor() const { return glitterParticleColor_; }

 protected:
  void Awake() override;

 private:
  bw::Color powderParticleColor_ = bw::Color::White();
  bw::Color glitterParticleColor_ = bw::Color::White();
};

}  // namespace game
