// The drawing helpers the screen tools share (make_hud, make_global_ui):
// colours, anchored boxes, stretched layers, sprites and labels at the
// 720 × 1280 reference.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ui_draw {

using engine::Vec2;
using engine::Vec4;

inline Vec4 Hex(unsigned h, float a = 1) {
  return {((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, (h & 255) / 255.f, a};
}
inline const Vec4 kWhite{1, 1, 1, 1};
inline const Vec4 kDark = Hex(0x3A2E2A);

// An element anchored at one point of its parent (0 … 1 both ways), its
// pivot at `pivot`, placed `pos` from the anchor.
inline engine::RectTransform* Box(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                                  Vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

// An element filling its parent.
inline engine::RectTransform* Layer(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->Stretch();
  return rt;
}

inline engine::Image* Sprite(engine::RectTransform* rt, const std::string& sprite,
                             engine::ImageType type = engine::ImageType::Simple, Vec4 color = kWhite,
                             bool takesPointer = false) {
  engine::Image* img = rt->gameObject().AddComponent<engine::Image>();
  img->SetSprite(sprite);
  img->type = type;
  img->color = color;
  img->raycastTarget = takesPointer;
  return img;
}

// A label filling its parent but for the insets, shrinking to fit down to
// `minSize`.
inline engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                           Vec4 color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                           Vec2 insetMin = Vec2(0), Vec2 insetMax = Vec2(0), float minSize = 14) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>()->Stretch(insetMin, insetMax);
  engine::Text* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bestFit = true;
  t->maxSize = size;
  t->minSize = minSize;
  return t;
}

// White bold text with a dark outline, for words over the store.
inline engine::Text* Outlined(engine::Text* t) {
  t->outlineWidth = 2.5f;
  t->outlineColor = Vec4(0.18f, 0.14f, 0.12f, 0.9f);
  return t;
}

// The floating joystick of a play screen: over the lower two thirds of
// `parent`, resting faintly at the bottom.
inline engine::FloatingJoystick* RestingJoystick(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("Joystick", parent);
  go->AddComponent<engine::RectTransform>()->Stretch();
  auto* joy = go->AddComponent<engine::FloatingJoystick>();
  engine::RectTransform* base = Box("Base", &go->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {220, 220});
  Sprite(base, "joystick_base");
  engine::RectTransform* knob = Box("Knob", &base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
  Sprite(knob, "joystick_knob");
  joy->base = base;
  joy->knob = knob;
  joy->activeHeight = 2.0f / 3.0f;
  joy->showAtRest = true;
  joy->restPosition = {360, 200};
  return joy;
}

}  // namespace ui_draw
