// Sprites for the interface: a rectangle of an atlas texture with 9-slice
// borders. The game's sprites live in one atlas, "textures/ui.png" with its
// table "textures/ui.json"; a missing sprite is logged once and drawn as a
// plain white rectangle so a screen never loses an element.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"

namespace engine {

struct UiSprite {
  std::string name;
  std::shared_ptr<const Texture> texture;  // null: plain colour
  Vec2 uvMin{0, 1}, uvMax{1, 0};           // lower-left and upper-right corners (v runs down the texture)
  Vec2 size{4, 4};                         // pixels; one pixel is one canvas unit
  Vec4 border{0};                          // 9-slice: left, bottom, right, top in pixels

  Vec2 Uv(Vec2 normalized) const { return uvMin + (uvMax - uvMin) * normalized; }
};

class SpriteAtlas final : public Service {
 public:
  static SpriteAtlas& Get() { return Runtime::Current().Get<SpriteAtlas>(); }

  // Parses an atlas table (JSON: {"texture": name, "sprites": {name: {x, y,
  // w, h, border: [l, b, r, t]}}}) over `texture`. False, with a log line,
  // on a broken table; sprites read before the fault are kept.
  bool AddAtlas(const std::string& json, std::shared_ptr<const Texture> texture);
  // Loads "textures/<name>.json" and its picture.
  bool LoadAtlas(const std::string& name);

  // The sprite, loading the game's atlas on first use; null when unknown.
  std::shared_ptr<const UiSprite> Find(const std::string& name);
  // Like Find, but a white stand-in when the sprite does not exist.
  std::shared_ptr<const UiSprite> Sprite(const std::string& name);
  static std::shared_ptr<const UiSprite> White();

 private:
  bool loaded_ = false;
  std::map<std::string, std::shared_ptr<const UiSprite>, std::less<>> sprites_;
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace engine
