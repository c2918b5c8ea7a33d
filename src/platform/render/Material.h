#pragma once
// Materials: a named pixel program with named parameters (textures with offset and tiling, floats,
// integers, colours). Renderers draw through their material's program; the default program
// ("Sprites/Default") draws the sprite tinted. Game modules register their own programs.
//
// In a scene file a renderer's material is
//   {"program": "Sprites/Default", "floats": {"_Cutoff": 0.5}, "ints": {}, "colors": {"_Color": "#FF5C9A"},
//    "textures": {"_MainTex": {"path": "art/x.png", "offset": [0, 0], "tiling": [1, 1]}}}
// An unknown program is reported once and drawn with the default one.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Compositor.h"
#include "platform/render/SpriteAsset.h"

namespace bw {

struct MaterialTexture {
  std::shared_ptr<Texture> texture;  // set by code, or loaded from `asset`
  SpriteAsset asset;
  Vec2 offset{0, 0};
  Vec2 tiling{1, 1};
  BW_RECORD_FIELDS(asset, offset, tiling)
};

struct MaterialDesc {
  std::string program = "Sprites/Default";
  std::map<std::string, float> floats;
  std::map<std::string, int> ints;
  std::map<std::string, Color> colors;
  std::map<std::string, MaterialTexture> textures;
  BW_RECORD_FIELDS(program, floats, ints, colors, textures)
};

class Material {
 public:
  Material() = default;
  explicit Material(MaterialDesc desc) : desc_(std::move(desc)) {}

  const std::string& program() const { return desc_.program; }
  void SetProgram(std::string name) { desc_.program = std::move(name); }

  void SetFloat(const std::string& name, float v) { desc_.floats[name] = v; }
  float GetFloat(const std::string& name, float fallback = 0) const { return Find(desc_.floats, name, fallback); }
  void SetInt(const std::string& name, int v) { desc_.ints[name] = v; }
  int GetInt(const std::string& name, int fallback = 0) const { return Find(desc_.ints, name, fallback); }
  void SetColor(const std::string& name, Color v) { desc_.colors[name] = v; }
  Color GetColor(const std::string& name, Color fallback = Color::White()) const {
    return Find(desc_.colors, name, fallback);
  }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { desc_.textures[name].texture = std::move(t); }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vec2 o) { desc_.textures[name].offset = o; }
  void SetTextureScale(const std::string& name, Vec2 s) { desc_.textures[name].tiling = s; }
  Vec2 GetTextureOffset(const std::string& name) const;
  Vec2 GetTextureScale(const std::string& name) const;
  bool HasProperty(const std::string& name) const;

  const MaterialDesc& desc() const { return desc_; }
  MaterialDesc& desc() { return desc_; }

 private:
  template <class M, class T>
  static T Find(const M& map, const std::string& name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
  }
  MaterialDesc desc_;
};

// What a program needs to draw one sprite.
struct SpriteDraw {
  const Sprite& sprite;
  Affine localToTarget;
  Color tint;
  const Material& material;
  World& world;
};

class PixelProgram {
 public:
  virtual ~PixelProgram() = default;
  virtual void Draw(Compositor& compositor, const SpriteDraw& draw) const = 0;
};

class PixelPrograms {
 public:
  static void Register(std::string name, std::shared_ptr<const PixelProgram> program);
  // The default program for an unknown name (reported once per name).
  static const PixelProgram& Find(std::string_view name);
  static bool Has(std::string_view name);
};

}  // namespace bw
