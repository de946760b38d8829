// Floor-sign labels on the HUD.
#include "game/ui/sign_labels.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/tags.h"
#include "game/signs/build_sign.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/register_hud.h"

namespace game {

// Keeps pooled labels on the HUD canvas over the signs found by tag. LateUpdate drives it:
// Refresh, at intervals, matches the live labels to the signs, and Follow, on each call, hides,
// places and fills them. A label moves between live_ and spare_ through Take and Release, and its
// `sign` reference ties it to a sign while it is live. Show is the last step of Follow, so it runs
// often and sets the text only when it differs.
void SignLabel::Show(const BuildSign& s) {
  if (engine::Text* t = price.Get()) {
    if (t->text != s.priceTxt) t->SetText(s.priceTxt);
  }
  if (engine::Image* g = gauge.Get()) g->fillAmount = s.fillAmount;
  if (engine::GameObject* e = employIcon.Get()) e->SetActive(s.type == SignType::Employ);
  if (engine::GameObject* e = timeIcon.Get()) e->SetActive(s.type == SignType::Upgrade);
}

// Looks the rect up again if the cached reference has gone empty. Null when the label has no rect;
// Follow then skips the placing but still fills the label.
engine::RectTransform* SignLabel::Rect() {
  if (!rect_) rect_ = GetComponent<engine::RectTransform>();
  return rect_.Get();
}

// Only the settings are copied. With live_ and spare_ copied too, two components would move and
// recycle the same label objects. A new setting has to be added here by hand.
SignLabels::SignLabels(const SignLabels& other)
    : ComponentT(other),
      labelTemplate(other.labelTemplate),
      worldCamera(other.worldCamera),
      refreshInterval(other.refreshInterval),
      height(other.height) {}

bool SignLabels::Wanted(const BuildSign& sign) {
  if (!sign.IsActiveAndEnabled()) return false;
  // A sign whose panel is hidden (a station sign between levels) shows no
  // label either.
  if (const engine::GameObject* box = sign.boxImg.Get()) return box->ActiveInHierarchy();
  return true;
}

SignLabel* SignLabels::LabelOf(const BuildSign* sign) const {
  for (const auto& l : live_)
    if (SignLabel* label = l.Get(); label && label->sign.Get() == sign) return label;
  return nullptr;
}

// Reuses a released label first and drops spare entries whose object is gone. Only with none left
// does it clone the template, under this object.
SignLabel* SignLabels::Take() {
  while (!spare_.empty()) {
    SignLabel* l = spare_.back().Get();
    spare_.pop_back();
    if (l) {
      l->gameObject().SetActive(true);
      return l;
    }
  }
  const engine::GameObject* tpl = labelTemplate.Get();
  if (!tpl) return nullptr;
  engine::GameObject* go = engine::GameObject::Instantiate(*tpl, &transform());
  go->SetName("SignLabel");
  // The template is kept inactive, so the clone has to be switched on.
  go->SetActive(true);
  SignLabel* l = go->GetComponent<SignLabel>();
  if (!l) l = go->AddComponent<SignLabel>();
  return l;
}

// Does not touch live_, so the caller has to take the label out. Refresh does that by the cleared
// `sign`, OnDisable by emptying the list.
void SignLabels::Release(SignLabel& label) {
  label.sign = nullptr;
  label.gameObject().SetActive(false);
  spare_.push_back(&label);
}

void SignLabels::Refresh() {
  sinceRefresh_ = 0;
  std::vector<BuildSign*> found;
  // The money signs of a store and the point signs of the office.
  for (const char* tag : {tags::kBuildSign, tags::kBuildSign_point})
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
      BuildSign* s = go->GetComponent<BuildSign>();
      if (!s) s = go->GetComponentInParent<BuildSign>();
      // A sign can turn up twice, through its own tag and a tagged child's, so duplicates are
      // dropped here.
      if (s && Wanted(*s) && std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    }
  // Labels of signs that went away are given back; new signs get one.
  for (auto& l : live_) {
    SignLabel* label = l.Get();
    if (label && std::find(found.begin(), found.end(), label->sign.Get()) == found.end()) Release(*label);
  }
  std::erase_if(live_, [](const engine::Ref<SignLabel>& l) { return !l || !l->sign; });
  for (BuildSign* s : found) {
    if (LabelOf(s)) continue;
    SignLabel* label = Take();
    // No template means that the remaining signs could not get a label either.
    if (!label) return;
    label->sign = s;
    live_.push_back(label);
  }
}

void SignLabels::Follow() {
  engine::Camera* cam = worldCamera.Get();
  if (!cam) cam = engine::Camera::Main();
  engine::Canvas* canvas = hud::CanvasOf(transform());
  for (auto& l : live_) {
    SignLabel* label = l.Get();
    if (!label) continue;
    BuildSign* s = label->sign.Get();
    if (!s || !Wanted(*s)) {
      // Gone between looks: hide it now, hand it back at the next look.
      label->gameObject().SetActive(false);
      continue;
    }
    // Set by the projection; used only when onScreen is true.
    engine::Vec2 p;
    const bool onScreen =
        cam && canvas &&
        hud::WorldToCanvasPoint(*canvas, *cam, s->transform().Position() + engine::Vec3(0, height, 0), p);
    label->gameObject().SetActive(onScreen);
    if (!onScreen) continue;
    if (engine::RectTransform* rt = label->Rect()) hud::PlaceAtCanvasPoint(*rt, p);
    label->Show(*s);
  }
}

// Unscaled time keeps the looks going at time scale zero. Refresh comes before Follow so that a
// new label is placed in the same call. At 60 frames a second and 0.25 s, that is a look about
// every 15 frames.
void SignLabels::LateUpdate() {
  sinceRefresh_ += engine::Time::UnscaledDeltaTime();
  if (sinceRefresh_ >= refreshInterval) Refresh();
  Follow();
}

// The labels go to the spare list, so enabling the component again reuses them at the next look.
void SignLabels::OnDisable() {
  for (auto& l : live_)
    if (SignLabel* label = l.Get()) Release(*label);
  live_.clear();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindSignLabel() {
  using engine::Registry;
  Registry::Component<SignLabel>("SignLabel")
      .Field("price", &SignLabel::price)
      .Field("gauge", &SignLabel::gauge)
      .Field("employIcon", &SignLabel::employIcon)
      .Field("timeIcon", &SignLabel::timeIcon);
}

void BindSignLabels() {
  using engine::Registry;
  Registry::Component<SignLabels>("SignLabels")
      .Field("labelTemplate", &SignLabels::labelTemplate)
      .Field("worldCamera", &SignLabels::worldCamera)
      .Field("refreshInterval", &SignLabels::refreshInterval)
      .Field("height", &SignLabels::height);
}

}  // namespace game
