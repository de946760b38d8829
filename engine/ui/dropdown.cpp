// Drop-down list.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Closes its drop-down when the pointer goes down on it (anywhere outside the list).
class DropdownBlocker : public ComponentT<DropdownBlocker>, public PointerHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerDown(const PointerEventData&) override {
    if (Dropdown* d = owner.Get()) d->Hide();
  }
};

}  // namespace

void Dropdown::SetValue(int v, bool notify) {
  // Empty options need their own case, since the clamp's upper bound would be -1, below its lower
  // one. With three options, 7 becomes 2.
  v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
  bool changed = v != value_;
  value_ = v;
  // Refreshed even when the index is unchanged, as the option's text may differ. Listeners run
  // last and see the new value and caption.
  RefreshShownValue();
  if (changed && notify) onValueChanged.Raise(v);
}

void Dropdown::RefreshShownValue() {
  // The options can shrink after a value was set; an index past the end shows an empty caption.
  if (Text* t = caption.Get()) t->text = value_ < int(options.size()) ? options[size_t(value_)] : "";
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!interactable) return;
  if (IsOpen())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (IsOpen() || options.empty()) return;
  // Climbs to the nearest canvas, or to the topmost parent if there is none, so the list is placed
  // in canvas space and not inside the control's own parent.
  Transform* root = &transform();
  while (root->Parent() && !root->gameObject().GetComponent<Canvas>()) root = root->Parent();
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;

  // A clear sheet over the whole canvas catches taps outside the list.
  GameObject* blocker = GameObject::Create("Dropdown Blocker", root);
  blocker->AddComponent<RectTransform>()->Stretch();
  Image* sheet = blocker->AddComponent<Image>();
  sheet->color = Vec4(0, 0, 0, 0.001f);
  blocker->AddComponent<DropdownBlocker>()->owner = this;
  blocker_ = blocker;

  // The list sits under the control, in canvas space.
  UiRect r = self->CanvasRect();
  GameObject* list = GameObject::Create("Dropdown List", root);
  auto* lrt = list->AddComponent<RectTransform>();
  // The extra 16 is a margin of 8 above the first item and 8 below the last. Three items of height
  // 60 make 196; the last starts at -128 and ends at -188.
  float h = itemHeight * float(options.size()) + 16;
  lrt->anchorMin = lrt->anchorMax = Vec2(0);
  lrt->pivot = Vec2(0, 1);
  lrt->sizeDelta = {r.width, h};
  lrt->anchoredPosition = {r.x, r.y - 4};
  Image* panel = list->AddComponent<Image>();
  panel->sprite = SpriteAtlas::Get().Sprite("panel");
  panel->type = ImageType::Sliced;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i), &list->transform());
    auto* irt = item->AddComponent<RectTransform>();
    irt->anchorMin = Vec2(0, 1);
    irt->anchorMax = Vec2(1, 1);
    irt->pivot = Vec2(0.5f, 1);
    // The anchors span the list's width, so -24 makes each item 24 narrower than the list, 12 on
    // either side.
    irt->sizeDelta = {-24, itemHeight};
    irt->anchoredPosition = {0, -8 - itemHeight * float(i)};
    Image* bg = item->AddComponent<Image>();
    bg->color = int(i) == value_ ? Vec4(0.49f, 0.84f, 0.71f, 0.45f) : Vec4(1, 1, 1, 0.001f);
    Button* b = item->AddComponent<Button>();
    b->pressedScale = 0.97f;
    b->punch = 0.03f;
    int index = int(i);
    // The handler keeps its own index and a Ref, and checks the Ref when clicked, because it runs
    // long after Show has returned.
    Ref<Dropdown> me = this;
    b->onClick.Subscribe([me, index] {
      if (Dropdown* d = me.Get()) {
        // Picking the option already chosen raises no change event but still closes the list.
        d->SetValue(index);
        d->Hide();
      }
    });
    GameObject* label = GameObject::Create("Label", &item->transform());
    label->AddComponent<RectTransform>()->Stretch({20, 0}, {20, 0});
    Text* t = label->AddComponent<Text>();
    t->text = options[i];
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Vec4(0.23f, 0.18f, 0.16f, 1);
  }
  list_ = list;
}

void Dropdown::Hide() {
  // Either object may already be gone, so each is checked and calling Hide on a closed list is
  // harmless. Clearing both references makes Items come back empty at once.
  if (GameObject* l = list_.Get()) GameObject::Destroy(l);
  if (GameObject* b = blocker_.Get()) GameObject::Destroy(b);
  list_ = nullptr;
  blocker_ = nullptr;
}

std::vector<GameObject*> Dropdown::Items() const {
  std::vector<GameObject*> out;
  if (GameObject* l = list_.Get())
    for (Transform* t : l->transform().Children()) out.push_back(&t->gameObject());
  return out;
}

}  // namespace engine
