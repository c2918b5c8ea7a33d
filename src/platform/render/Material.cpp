/*
 * Resolves the textures a material names and keeps one program-wide table of pixel programs by
 * name. GetTexture may load an asset and store the result in the material, while the offset and
 * tiling getters only read. Register adds to the table and Find reads it, falling back to the
 * default entry.
 */
#include "platform/render/Material.h"

#include <set>

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace bw {
namespace {

class DefaultSpriteProgram : public PixelProgram {
 public:
  void Draw(Compositor& c, const SpriteDraw& d) const override { c.DrawSprite(d.sprite, d.localToTarget, d.tint); }
};

std::map<std::string, std::shared_ptr<const PixelProgram>, std::less<>>& Programs() {
  // Built on the first call, so registration works even from another file's static initialiser.
  static std::map<std::string, std::shared_ptr<const PixelProgram>, std::less<>> programs{
      {"Sprites/Default", std::make_shared<DefaultSpriteProgram>()}};
  return programs;
}

}  // namespace

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = desc_.textures.find(name);
  if (it == desc_.textures.end()) return nullptr;
  // A texture set by code wins over the asset; with neither, the result is null.
  if (it->second.texture || it->second.asset.empty()) return it->second.texture;
  // Content-named textures load on first use and stay with the material.
  if (World* w = World::Current()) {
    auto s = w->Service<SpriteLibrary>().Get(it->second.asset);
    // Kept despite the const method so later calls skip the library. After a failed load nothing
    // is stored, and the next call tries again.
    if (s) const_cast<MaterialTexture&>(it->second).texture = s->texture;
  }
  return it->second.texture;
}

Vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = desc_.textures.find(name);
  return it == desc_.textures.end() ? Vec2{0, 0} : it->second.offset;
}

Vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = desc_.textures.find(name);
  return it == desc_.textures.end() ? Vec2{1, 1} : it->second.tiling;
}

bool Material::HasProperty(const std::string& name) const {
  return desc_.floats.count(name) || desc_.ints.count(name) || desc_.colors.count(name) || desc_.textures.count(name);
}

void PixelPrograms::Register(std::string name, std::shared_ptr<const PixelProgram> program) {
  // Registering an existing name replaces its program, including the default one.
  Programs()[std::move(name)] = std::move(program);
}

bool PixelPrograms::Has(std::string_view name) { return Programs().find(name) != Programs().end(); }

const PixelProgram& PixelPrograms::Find(std::string_view name) {
  auto it = Programs().find(name);
  if (it != Programs().end()) return *it->second;
  static std::set<std::string, std::less<>> reported;
  if (!reported.count(name)) {
    reported.emplace(name);
    Log::Warn("unknown pixel program \"", std::string(name), "\"; drawing with Sprites/Default");
  }
  // Nothing removes entries, so this lookup finds the default.
  return *Programs().find("Sprites/Default")->second;
}

}  // namespace bw
