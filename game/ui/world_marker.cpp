// World markers and their HUD badges.
#include "game/ui/world_marker.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hud_geometry.h"

namespace game {

void WorldMarker::OnEnable() { WorldMarkers::Get().items.push_back(this); }

void WorldMarker::OnDisable() {
  if (!engine::Runtime::HasCurrent()) return;
  auto& items = WorldMarkers::Get().items;
  std::erase_if(items, [this](const engine::Ref<WorldMarker>& r) { return !r || r.Get() == this; });
}

void WorldMarkerLabels::LateUpdate() {
  engine::Camera* cam = worldCamera.Get();
  if (!cam) cam = engine::Camera::Main();
  engine::Canvas* canvas = hud::CanvasOf(transform());
  auto& items = WorldMarkers::Get().items;
  std::erase_if(items, [](const engine::Ref<WorldMarker>& r) { return !r; });

  size_t used = 0;
  const engine::GameObject* tpl = labelTemplate.Get();
  for (const auto& r : items) {
    WorldMarker* m = r.Get();
    engine::Vec2 p;
    if (!m || !cam || !canvas || !tpl || !hud::WorldToCanvasPoint(*canvas, *cam, m->transform().Position(), p))
      continue;
    if (used == labels_.size() || !labels_[used]) {
      engine::GameObject* go = engine::GameObject::Instantiate(*tpl, &transform());
      go->SetName("Marker");
      if (used == labels_.size())
        labels_.push_back(go);
      else
        labels_[used] = go;
    }
    engine::GameObject* label = labels_[used++].Get();
    label->SetActive(true);
    if (auto* rt = label->GetComponent<engine::RectTransform>()) hud::PlaceAtCanvasPoint(*rt, p);
    if (auto* img = label->GetComponent<engine::Image>()) img->color = m->color;
    if (auto* t = label->GetComponentInChildren<engine::Text>(); t && t->text != m->text) t->SetText(m->text);
  }
  for (size_t i = used; i < labels_.size(); ++i)
    if (engine::GameObject* g = labels_[i].Get()) g->SetActive(false);
}

void WorldMarkerLabels::OnDisable() {
  for (auto& l : labels_)
    if (engine::GameObject* g = l.Get()) g->SetActive(false);
}

}  // namespace game
