// World markers and their HUD badges.
#include "game/ui/world_marker.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/register_hud.h"

namespace game {

// Keeps a set of canvas badges in step with the enabled markers. Each marker enters the list of
// the WorldMarkers service on enable and leaves it on disable; LateUpdate walks that list,
// projects each marker to a canvas point and hands it the next badge. A badge belongs to a place
// in that walk, not to a marker, so it may serve a different marker next frame, and ShowContent
// compares with what the badge last showed.
void WorldMarker::OnEnable() { WorldMarkers::Get().items.push_back(this); }

void WorldMarker::OnDisable() {
  // The list is reached through the current runtime, so without one there is nothing to leave.
  if (!engine::Runtime::HasCurrent()) return;
  auto& items = WorldMarkers::Get().items;
  // Dead references go in the same pass.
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
    // Skipping without advancing `used` keeps the badges in use packed at the front. With no
    // camera, canvas or template every marker is skipped, and the loop at the end hides all
    // badges.
    if (!m || !cam || !canvas || !tpl || !hud::WorldToCanvasPoint(*canvas, *cam, m->transform().Position(), p))
      continue;
    // A badge is made when the list runs out or when the object in this slot has been destroyed.
    // The fresh Label also forgets the old icon, so ShowContent does not take the new copy for one
    // that already shows it.
    if (used == labels_.size() || !labels_[used].obj) {
      engine::GameObject* go = engine::GameObject::Instantiate(*tpl, &transform());
      go->SetName("Marker");
      if (used == labels_.size())
        labels_.push_back({go});
      else
        labels_[used] = {go};
    }
    Label& label = labels_[used++];
    engine::GameObject* obj = label.obj.Get();
    obj->SetActive(true);
    if (auto* rt = obj->GetComponent<engine::RectTransform>()) hud::PlaceAtCanvasPoint(*rt, p);
    if (auto* img = obj->GetComponent<engine::Image>()) img->color = m->color;
    ShowContent(label, *m);
  }
  // Surplus badges are hidden, not destroyed, for reuse: with five badges and three markers drawn,
  // indexes 3 and 4 go inactive.
  for (size_t i = used; i < labels_.size(); ++i)
    if (engine::GameObject* g = labels_[i].obj.Get()) g->SetActive(false);
}

// Sprites and texts are set only when they change: most badges show the same
// thing frame after frame.
void WorldMarkerLabels::ShowContent(Label& label, const WorldMarker& m) {
  engine::GameObject* obj = label.obj.Get();
  const bool wantIcon = !m.icon.empty();
  engine::Transform* iconT = obj->transform().Find("Icon");
  // The second half catches a change from one icon to another, where `iconShown` stays true.
  if (wantIcon != label.iconShown || (wantIcon && m.icon != label.icon)) {
    if (auto* img = obj->GetComponent<engine::Image>()) img->SetSprite(wantIcon ? "panel" : "button_pink");
    if (iconT) {
      iconT->gameObject().SetActive(wantIcon);
      if (auto* img = iconT->gameObject().GetComponent<engine::Image>(); img && wantIcon) img->SetSprite(m.icon);
    }
    label.iconShown = wantIcon;
    label.icon = m.icon;
  }
  for (engine::Transform* c : obj->transform().Children()) {
    // The icon's active state was settled above; the loop must not undo it.
    if (c == iconT) continue;
    if (auto* t = c->gameObject().GetComponent<engine::Text>()) {
      c->gameObject().SetActive(!wantIcon);
      if (!wantIcon && t->text != m.text) t->SetText(m.text);
    }
  }
}

// LateUpdate does not run while this is disabled, so the badges are hidden here; the next
// LateUpdate reactivates those it needs.
void WorldMarkerLabels::OnDisable() {
  for (auto& l : labels_)
    if (engine::GameObject* g = l.obj.Get()) g->SetActive(false);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindWorldMarker() {
  using engine::Registry;
  Registry::Component<WorldMarker>("WorldMarker")
      .Field("text", &WorldMarker::text)
      .Field("icon", &WorldMarker::icon)
      .Field("color", &WorldMarker::color);
}

void BindWorldMarkerLabels() {
  using engine::Registry;
  Registry::Component<WorldMarkerLabels>("WorldMarkerLabels")
      .Field("labelTemplate", &WorldMarkerLabels::labelTemplate)
      .Field("worldCamera", &WorldMarkerLabels::worldCamera);
}

}  // namespace game
