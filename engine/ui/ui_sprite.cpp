// Atlas tables.
#include "engine/ui/ui_sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

bool SpriteAtlas::AddAtlas(const std::string& text, std::shared_ptr<const Texture> texture) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.contains("sprites") || !j["sprites"].is_object()) {
    log::Error("UI", "sprite atlas table is not readable");
    return false;
  }
  if (!texture) {
    log::Error("UI", "sprite atlas has no picture");
    return false;
  }
  const float tw = float(texture->Width()), th = float(texture->Height());
  bool ok = true;
  for (auto& [name, s] : j["sprites"].items()) {
    // An absent x or w reads as null and fails the number test. An absent h becomes 0 below and is
    // refused by the size check.
    if (!s.is_object() || !s.value("x", nlohmann::json()).is_number() || !s.value("w", nlohmann::json()).is_number()) {
      log::Error("UI", "sprite '{}' in the atlas table is broken", name);
      ok = false;
      continue;
    }
    float x = s.value("x", 0.0f), y = s.value("y", 0.0f), w = s.value("w", 0.0f), h = s.value("h", 0.0f);
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > tw || y + h > th) {
      log::Error("UI", "sprite '{}' lies outside its atlas", name);
      ok = false;
      continue;
    }
    auto sp = std::make_shared<UiSprite>();
    sp->name = name;
    sp->texture = texture;
    sp->size = {w, h};
    // The table counts y from the top, and uvMin is the lower-left corner, so it takes the larger
    // v: with y = 10 and h = 20 in an atlas 100 high, v is 0.3 in uvMin and 0.1 in uvMax.
    sp->uvMin = {x / tw, (y + h) / th};
    sp->uvMax = {(x + w) / tw, y / th};
    if (auto b = s.find("border"); b != s.end() && b->is_array() && b->size() == 4)
      sp->border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    // A later atlas replaces a sprite of the same name, while holders of the old pointer keep the
    // old sprite.
    sprites_[name] = std::move(sp);
  }
  return ok;
}

bool SpriteAtlas::LoadAtlas(const std::string& name) {
  auto text = Resources::LoadText("textures/" + name + ".json");
  if (!text) {
    log::Error("UI", "sprite atlas 'textures/{}.json' is missing", name);
    return false;
  }
  return AddAtlas(*text, Texture::Load(name));
}

std::shared_ptr<const UiSprite> SpriteAtlas::Find(const std::string& name) {
  if (!loaded_) {
    // Set before loading, so a missing atlas is tried once and not again at every lookup.
    loaded_ = true;
    LoadAtlas("ui");
  }
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<const UiSprite> SpriteAtlas::Sprite(const std::string& name) {
  if (auto s = Find(name)) return s;
  if (!warned_[name]) {
    warned_[name] = true;
    log::Warn("UI", "no sprite '{}'", name);
  }
  return White();
}

std::shared_ptr<const UiSprite> SpriteAtlas::White() {
  // Built on the first call and shared by all callers. It has no texture, so it draws as plain
  // colour.
  static auto white = [] {
    auto s = std::make_shared<UiSprite>();
    s->name = "white";
    return s;
  }();
  return white;
}

}  // namespace engine
