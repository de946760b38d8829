// What the parts of UIManager (ui_manager*.cpp) share: the name it logs
// under and the small null-safe steps on the screen's elements. Only those
// files include this.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::ui_parts {

inline constexpr char kLog[] = "UIManager";

inline void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}

inline bool IsActive(const engine::Ref<engine::GameObject>& r) {
  const engine::GameObject* g = r.Get();
  return g && g->ActiveInHierarchy();
}

inline void SetText(const engine::Ref<engine::Text>& r, const std::string& s) {
  if (engine::Text* t = r.Get()) t->SetText(s);
}

inline engine::RectTransform* RectOf(engine::GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  return rt ? rt : go.AddComponent<engine::RectTransform>();
}

}  // namespace game::ui_parts
