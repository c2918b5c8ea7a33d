#pragma once
// A game scene for task tests: service locator, hub with the gameplay screen and Next, a
// character with a paintable slot and a skin, the painting pieces (surface, meter, set-up, mask
// manager) and a tools registry with two tools. Built in code, shown, run through the hub's
// start-up, and the gameplay screen opened as a finished load from the main menu opens it.
#include "../core/GameSceneFixture.h"
#include "game/character/CharItems.h"
#include "game/character/Character.h"
#include "game/character/CharacterItems_InfoHolder.h"
#include "game/painting/MaskManager.h"
#include "game/painting/MaskSurface.h"
#include "game/painting/MaskSurfaceProgress.h"
#include "game/painting/MaskSurfaceSetup.h"
#include "game/painting/ToolsInfo_Holder.h"
#include "game/screens/UI_GamePlay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"

namespace game::test {

class TaskSceneTest : public GameSceneTest {
 protected:
  static constexpr int kImage = 40;  // painted sprites are 40 x 40 opaque pixels

  TaskSceneTest() {
    refsObj = Make("Refs");
    refs = refsObj->AddComponent<ReferenceManager>();

    hubObj = Make("Hub");
    hub = hubObj->AddComponent<UI_Handler>();
    hub->isPersistant = false;
    bw::GameObject* screenObj = MakeShown("GamePlay", hubObj);
    screen = screenObj->AddComponent<UI_GamePlay>();
    hub->_UI_GamePlay = screen;
    screen->NextButton = MakeShown("NextButton", screenObj)->AddComponent<bw::Button>();

    charObj = Make("Character");
    character = charObj->AddComponent<Character>();
    refs->_Character = character;
    masks = AddSlot<CharItem_Maskable>(CharacterItems::EyeShadeMasks_R, "Shades", 2);
    skins = AddSlot<Skin>(CharacterItems::Skin_WithMakeUP, "Skin", 1);

    bw::GameObject* paintObj = Make("Painting");
    surface = paintObj->AddComponent<MaskSurface>();
    meter = paintObj->AddComponent<MaskSurfaceProgress>();
    meter->Surface = surface;
    auto* setup = paintObj->AddComponent<MaskSurfaceSetup>();
    setup->_MaskSurface = surface;
    setup->_MaskSurfaceProgress = meter;
    manager = paintObj->AddComponent<MaskManager>();
    manager->_MaskSurfaceSetup = setup;
    manager->_MaskSurface = surface;
    refs->_MaskSurface = surface;
    refs->_MaskSurfaceProgress = meter;

    bw::GameObject* toolsObj = Make("Tools");
    tools = toolsObj->AddComponent<ToolsInfo_Holder>();
    for (Tools kind : {Tools::BaseSpunh, Tools::Lipstick}) {
      auto* tool = MakeShown(std::string(bw::EnumName(kind)), toolsObj)->AddComponent<Tool_Info>();
      tool->ToolType = kind;
      tools->collection.emplace_back(kind, tool);
    }

    levelObj = MakeShown("Level");
    for (bw::GameObject* o : {refsObj, charObj, paintObj, toolsObj, hubObj}) Show(o);
    auto brush = bw::Texture::Create(8, 8).value();
    brush->Fill(bw::Color::White());
    surface->SetBrushTexture(brush);
    Advance(0.6f);  // the hub's start-up
    screen->ActivatemainMenu();  // as a finished load from the main menu opens it
    Frames(1);
  }

  template <class Item>
  CharacterItems_InfoHolder* AddSlot(CharacterItems slot, const std::string& name, int count) {
    bw::GameObject* o = MakeShown(name, charObj);
    auto* holder = o->AddComponent<CharacterItems_InfoHolder>();
    holder->characterItems = slot;
    for (int i = 0; i < count; ++i) {
      bw::GameObject* itemObj = MakeShown(name + std::to_string(i), o);
      auto* item = itemObj->template AddComponent<Item>();
      item->ID = i;
      auto* r = itemObj->AddComponent<bw::SpriteRenderer>();
      auto tex = bw::Texture::Create(kImage, kImage).value();
      tex->Fill(bw::Color{0.9f, 0.5f, 0.6f, 1});
      r->SetSprite(bw::Sprite::FromTexture(tex));
      item->spriteRenderer = r;
      itemObj->SetActive(false);
      holder->collection.emplace_back(item);
      holder->Dic_Collection[i] = item;
    }
    character->AllItems.push_back({slot, holder});
    return holder;
  }

  template <class Task>
  Task* AddTask(const std::string& name, ScratchMode mode, int itemId = 0) {
    auto* task = MakeShown(name, levelObj)->template AddComponent<Task>();
    if constexpr (requires { task->scratchMode; }) {
      task->scratchMode = mode;
      task->ItemToMask = CharacterItems::EyeShadeMasks_R;
      task->ID = itemId;
      task->tool = Tools::BaseSpunh;
    }
    return task;
  }

  // Stamps the 8 x 8 brush on a grid over the sprite's image until `cells` stamps are made.
  void Paint(int cells) {
    int made = 0;
    for (int y = 4; y < kImage && made < cells; y += 8)
      for (int x = 4; x < kImage && made < cells; x += 8, ++made) surface->ScratchAtImagePixel({float(x), float(y)});
  }

  bw::GameObject *refsObj{}, *hubObj{}, *charObj{}, *levelObj{};
  ReferenceManager* refs{};
  UI_Handler* hub{};
  UI_GamePlay* screen{};
  Character* character{};
  CharacterItems_InfoHolder* masks{};
  CharacterItems_InfoHolder* skins{};
  MaskSurface* surface{};
  MaskSurfaceProgress* meter{};
  MaskManager* manager{};
  ToolsInfo_Holder* tools{};
};

}  // namespace game::test
