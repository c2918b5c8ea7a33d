/*
 * Copies the state of the character and the level into a record, and lays such a record over a
 * freshly loaded scene. Objects are known by paths below one of the two roots, written by
 * RelativePath and read by FindRelative, so the two must change together. Take reads live objects
 * and belongs on the main thread; Encode needs only the snapshot. Apply puts back objects, then
 * sprites, masks and steps, because the later parts look up objects that the first may have to
 * make again.
 */
#include "game/resume/LevelSnapshot.h"

#include <algorithm>
#include <functional>

#include "game/painting/MaskManager.h"
#include "game/tasks/Step.h"
#include "game/tasks/StepsManager.h"
#include "game/tasks/UI_Steps.h"
#include "game/screens/UI_GamePlay.h"
#include "game/screens/UI_Handler.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::resume {
namespace levelsnapshot {

// Counts the equally named siblings before the object: three children called "Leaf" become "Leaf",
// "Leaf[1]" and "Leaf[2]". A lone child really named "Dot[3]" becomes "Dot[3][0]".
std::string Segment(const bw::GameObject& object) {
  const bw::GameObject* parent = object.parent();
  if (!parent) return object.name();
  int same = 0;
  for (const auto& sibling : parent->children()) {
    if (sibling.get() == &object) break;
    if (sibling->name() == object.name()) ++same;
  }
  // A name that itself ends in "]" always carries its number, so reading strips exactly one.
  const bool bracketed = !object.name().empty() && object.name().back() == ']';
  return same == 0 && !bracketed ? object.name() : object.name() + "[" + std::to_string(same) + "]";
}

void Walk(bw::GameObject& object, const std::function<void(bw::GameObject&)>& visit) {
  // The parent is visited before its children, which puts parents first in the record, as
  // MakeAgain needs.
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

void TakeRoot(bw::GameObject* root, std::vector<LevelResume_Record::ObjectState>& objects,
              std::vector<LevelResume_Record::SpriteState>& sprites) {
  if (!root) return;
  Walk(*root, [&](bw::GameObject& object) {
    // The same path goes into both lists, so MakeAgain can find the picture that belongs to an
    // object.
    std::string path = RelativePath(*root, object);
    objects.push_back({path, object.activeSelf(), object.localPosition(), object.localScale()});
    if (auto* renderer = object.GetComponent<bw::SpriteRenderer>())
      sprites.push_back({path, renderer->color, renderer->sprite, renderer->flipX, renderer->flipY,
                         renderer->sortingLayer, renderer->sortingOrder});
  });
}

// The root counts as below itself.
bool IsBelow(const bw::GameObject& object, const bw::GameObject* root) {
  for (const bw::GameObject* o = &object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace levelsnapshot

std::string RelativePath(const bw::GameObject& root, const bw::GameObject& object) {
  std::string path;
  // Climbs from the object and puts each segment in front. The root itself gives an empty path,
  // which FindRelative turns back into the root. An object outside the root would give a path from
  // the top of its own tree, so Take tests IsBelow first.
  for (const bw::GameObject* o = &object; o && o != &root; o = o->parent())
    path = path.empty() ? levelsnapshot::Segment(*o) : levelsnapshot::Segment(*o) + "/" + path;
  return path;
}

// Walks down one segment at a time: "Arm/Leaf[1]" goes to the first "Arm", then to its second
// "Leaf". Returns null as soon as a segment has no match.
bw::GameObject* FindRelative(bw::GameObject& root, std::string_view path) {
  bw::GameObject* at = &root;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    int wanted = 0;
    std::string_view name = segment;
    if (segment.size() > 2 && segment.back() == ']') {
      // The last bracket is the one Segment added: "Dot[3][0]" splits into the name "Dot[3]" and
      // the number 0.
      const size_t open = segment.rfind('[');
      if (open != std::string_view::npos) {
        wanted = 0;
        for (char c : segment.substr(open + 1, segment.size() - open - 2)) {
          // The limit is tested before the next digit is added, so the number cannot pass 1000009
          // and never overflows an int. Anything but a digit in the brackets makes the path
          // invalid.
          if (c < '0' || c > '9' || wanted > 100000) return nullptr;
          wanted = wanted * 10 + (c - '0');
        }
        name = segment.substr(0, open);
      }
    }
    bw::GameObject* next = nullptr;
    int seen = 0;
    // seen rises only where the name matches, so it numbers the equal names just as Segment does.
    for (const auto& child : at->children())
      if (child->name() == name && seen++ == wanted) {
        next = child.get();
        break;
      }
    at = next;
  }
  return at;
}

// A null root leaves its lists empty, and without a mask manager the snapshot ends after the
// steps.
Snapshot Take(bw::GameObject* character, bw::GameObject* level, MaskManager* masks) {
  Snapshot snapshot;
  levelsnapshot::TakeRoot(character, snapshot.record.CharacterObjects, snapshot.record.CharacterSprites);
  levelsnapshot::TakeRoot(level, snapshot.record.LevelObjects, snapshot.record.LevelSprites);
  if (level) {
    if (auto managers = level->GetComponentsInChildren<StepsManager>(true); !managers.empty())
      snapshot.record.StepsStarted = managers.front()->CurrentStepCount;
    for (Step* step : level->GetComponentsInChildren<Step>(true))
      snapshot.record.Steps.push_back(
          {RelativePath(*level, *step->gameObject()), step->isCompleted, step->Curent_step_number, step->evenrCounter});
  }
  if (!masks) return snapshot;
  for (const auto& painted : masks->Painted()) {
    bw::SpriteRenderer* sprite = painted.sprite.get();
    std::shared_ptr<bw::Texture> mask = sprite ? MaskManager::MaskOf(*sprite) : nullptr;
    // A layer given its plain material back draws whole: nothing of it to keep.
    if (!mask || mask->Format() != bw::PixelFormat::A8) continue;
    TakenMask taken;
    bw::GameObject& object = *sprite->gameObject();
    // The level is tried first, so an object below both roots is stored under the level. One below
    // neither has no path to be found by and is left out.
    if (level && levelsnapshot::IsBelow(object, level)) {
      taken.state.root = "Level";
      taken.state.path = RelativePath(*level, object);
    } else if (character && levelsnapshot::IsBelow(object, character)) {
      taken.state.root = "Character";
      taken.state.path = RelativePath(*character, object);
    } else {
      continue;
    }
    taken.state.scratchMode = static_cast<int>(painted.mode);
    taken.state.extraScratchMode = static_cast<int>(painted.extra);
    taken.state.width = mask->Width();
    taken.state.height = mask->Height();
    const bw::MaterialDesc& desc = sprite->material().desc();
    // "_Blend" too: a finished layer rests at the idle hint's resting value, which the template lacks.
    taken.state.floats = desc.floats;
    taken.state.ints = desc.ints;
    taken.state.colors = desc.colors;
    std::optional<bw::Sprite> image = sprite->CurrentSprite();
    // A texture with an asset is stored by that asset. One that is the sprite's own picture is
    // stored as a slot name only and bound anew by Apply. Other textures are not recorded.
    for (const auto& [name, texture] : desc.textures) {
      if (!texture.asset.empty()) taken.state.textures[name] = texture.asset;
      else if (image && texture.texture && texture.texture == image->texture && name != "_MainTex")
        taken.state.ownPicture.push_back(name);
    }
    taken.state.program = desc.program;
    // One byte per pixel, rows packed without gaps: a mask 4 wide and 3 high takes 12 bytes, and
    // its row 2 starts at byte 8.
    taken.pixels.resize(size_t(mask->Width()) * size_t(mask->Height()));
    for (int y = 0; y < mask->Height(); ++y)
      std::copy_n(mask->Row(y), size_t(mask->Width()), taken.pixels.data() + size_t(y) * size_t(mask->Width()));
    snapshot.masks.push_back(std::move(taken));
  }
  return snapshot;
}

// Takes the snapshot by value so that it can consume it: each mask's pixels become text and its
// state moves into the record, which until then holds no masks.
std::string Encode(Snapshot snapshot) {
  for (auto& taken : snapshot.masks) {
    taken.state.pixels = EncodeMaskPixels(taken.pixels);
    snapshot.record.Masks.push_back(std::move(taken.state));
  }
  return LevelResumeText(snapshot.record);
}

namespace levelsnapshot {

// An object the level made while it was played (a picked shape laid on the eye) is made again, as
// what it drew: a picture in its place. Its parent must be there (parents come first in the record).
bw::GameObject* MakeAgain(bw::GameObject& root, const std::string& path,
                          const std::vector<LevelResume_Record::SpriteState>& sprites) {
  // "Eye/Shape[1]" is split into the parent "Eye" and the name "Shape".
  const size_t slash = path.rfind('/');
  bw::GameObject* parent = slash == std::string::npos ? &root : FindRelative(root, path.substr(0, slash));
  auto drawn = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s.path == path; });
  // An object that drew nothing is not made again and counts as missing.
  if (!parent || drawn == sprites.end() || drawn->sprite.empty()) return nullptr;
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t open = name.find('['); open != std::string::npos) name.resize(open);
  bw::GameObject* object = root.world().CreateObject(name, parent);
  // If "Shape[1]" is asked for and no "Shape" is there, the new object would be the first of its
  // name; the path does not lead to it, so it is destroyed.
  if (FindRelative(root, path) != object) {  // not the k-th of its name: the record does not fit
    root.world().Destroy(object);
    return nullptr;
  }
  auto* renderer = object->AddComponent<bw::SpriteRenderer>();
  // Only the picture is set here; colour, flips and sorting follow in ApplySprites.
  renderer->sprite = drawn->sprite;
  return object;
}

void ApplyObjects(bw::GameObject* root, const std::vector<LevelResume_Record::ObjectState>& objects,
                  const std::vector<LevelResume_Record::SpriteState>& sprites, ApplyCounts& counts) {
  if (!root) return;
  // Twice: an object first shown here wakes, and some hide themselves when they wake; the second
  // pass gives them the flag the record says.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& state : objects) {
      // Looked up again in each pass, since waking objects may have changed the tree. Objects are
      // made and counted in the first pass only.
      bw::GameObject* object = FindRelative(*root, state.path);
      if (!object && pass == 0) object = MakeAgain(*root, state.path, sprites);
      if (!object) {
        if (pass == 0) ++counts.missing;
        continue;
      }
      object->SetLocalPosition(state.position);
      object->SetLocalScale(state.scale);
      // After position and scale, so that an object woken here already stands where the record
      // says.
      object->SetActive(state.active);
      if (pass == 0) ++counts.objects;
    }
}

void ApplySprites(bw::GameObject* root, const std::vector<LevelResume_Record::SpriteState>& sprites,
                  ApplyCounts& counts) {
  if (!root) return;
  for (const auto& state : sprites) {
    bw::GameObject* object = FindRelative(*root, state.path);
    auto* renderer = object ? object->GetComponent<bw::SpriteRenderer>() : nullptr;
    if (!renderer) {
      ++counts.missing;
      continue;
    }
    renderer->color = state.color;
    renderer->flipX = state.flipX;
    renderer->flipY = state.flipY;
    renderer->sortingLayer = state.sortingLayer;
    renderer->sortingOrder = state.sortingOrder;
    // The asset is set only when it differs from the present one; an empty one in the record
    // leaves the present picture alone.
    if (!state.sprite.empty() && !(state.sprite == renderer->sprite)) renderer->SetSpriteAsset(state.sprite);
    ++counts.sprites;
  }
}

void ApplySteps(bw::GameObject* level, const LevelResume_Record& record, ApplyCounts& counts) {
  if (!level) return;
  for (const auto& state : record.Steps) {
    bw::GameObject* object = FindRelative(*level, state.path);
    Step* step = object ? object->GetComponent<Step>() : nullptr;
    if (!step) {
      ++counts.missing;
      continue;
    }
    step->isCompleted = state.isCompleted;
    step->Curent_step_number = state.done;
    step->evenrCounter = state.events;
    ++counts.steps;
  }
  auto managers = level->GetComponentsInChildren<StepsManager>(true);
  StepsManager* manager = managers.empty() ? nullptr : managers.front();
  if (!manager) return;
  for (const auto& step : manager->steps)
    if (step) step->InitializeSubSteps();
  // Clamped because the level may now have fewer steps: 7 started out of 5 becomes 5. The count is
  // one ahead of the index, so with 3 started the current step is steps[2], and with 0 there is
  // none.
  const int started = std::clamp(record.StepsStarted, 0, static_cast<int>(manager->steps.size()));
  manager->CurrentStepCount = started;
  Step* current = started > 0 ? manager->steps[size_t(started - 1)].get() : nullptr;
  manager->CurrentStep = current;
  if (!current) return;
  UI_Handler* hub = UI_Handler::Instance;
  UI_Steps* bar = hub && hub->_UI_GamePlay ? hub->_UI_GamePlay->_uI_Steps.get() : nullptr;
  // Its reward was not collected before the run ended: the next step starts as a collect would.
  if (current->isCompleted) {
    if (bar) bar->Deactivate();
    // With no next step the finished one stays current.
    if (current->NextStep) manager->updateStep();
    return;
  }
  // A step that waits for its DIY initialization does not get its bar from here.
  if (!bar || current->isWaitForDIYInitialization) return;
  bar->initializeUI(current->suStepIcons, current->CurrentStepCount);
  if (current->Curent_step_number > 0) bar->ActivatTask(current->Curent_step_number);
}

}  // namespace levelsnapshot

ApplyCounts Apply(const LevelResume_Record& record, bw::GameObject* character, bw::GameObject* level,
                  MaskManager* masks) {
  ApplyCounts counts;
  levelsnapshot::ApplyObjects(character, record.CharacterObjects, record.CharacterSprites, counts);
  levelsnapshot::ApplyObjects(level, record.LevelObjects, record.LevelSprites, counts);
  levelsnapshot::ApplySprites(character, record.CharacterSprites, counts);
  levelsnapshot::ApplySprites(level, record.LevelSprites, counts);
  for (const auto& state : record.Masks) {
    // Take writes just "Level" and "Character", so whatever is not the level belongs to the
    // character.
    bw::GameObject* root = state.root == "Level" ? level : character;
    bw::GameObject* object = root ? FindRelative(*root, state.path) : nullptr;
    auto* sprite = object ? object->GetComponent<bw::SpriteRenderer>() : nullptr;
    // Negative sizes become 0 before the cast, which would otherwise turn them into huge unsigned
    // numbers.
    auto pixels = DecodeMaskPixels(state.pixels, size_t(std::max(0, state.width)) * size_t(std::max(0, state.height)));
    // The tests run from left to right, so RestorePainted is reached only with a renderer, a
    // manager and decoded pixels. One mask that fails is counted as missing and the others still
    // go on.
    if (!sprite || !masks || !pixels ||
        !masks->RestorePainted(sprite, static_cast<ScratchMode>(state.scratchMode),
                               static_cast<ExtraScratchMode>(state.extraScratchMode), state.width, state.height,
                               pixels.value())) {
      bw::Log::Warn("[resume] the painted \"", state.path, "\" could not be put back");
      ++counts.missing;
      continue;
    }
    // Values are merged by name over the material as it stands after RestorePainted, so entries
    // that the record lacks keep what they have.
    bw::MaterialDesc& desc = sprite->material().desc();
    for (const auto& [name, value] : state.floats) desc.floats[name] = value;
    for (const auto& [name, value] : state.ints) desc.ints[name] = value;
    for (const auto& [name, value] : state.colors) desc.colors[name] = value;
    if (!state.program.empty()) desc.program = state.program;
    // Reads the picture the renderer has now, which ApplySprites has already put back.
    if (std::optional<bw::Sprite> image = sprite->CurrentSprite())
      for (const auto& name : state.ownPicture) desc.textures[name].texture = image->texture;
    for (const auto& [name, asset] : state.textures) {
      auto picture = sprite->world().Service<bw::SpriteLibrary>().Get(asset);
      if (!picture) {
        bw::Log::Warn("[resume] \"", asset.path, "\" for \"", state.path, "\": ", picture.message());
        // Skips this one texture; the mask still counts as restored.
        continue;
      }
      desc.textures[name].asset = asset;
      desc.textures[name].texture = picture.value().texture;
    }
    ++counts.masks;
  }
  // Last, because it may start the next step, which should find the objects and masks in place.
  levelsnapshot::ApplySteps(level, record, counts);
  return counts;
}

}  // namespace game::resume
