// The autoplay on the skin screen: every two minutes at most, with money to
// spare above what it keeps for a hire, it taps the HUD's skin button,
// brings the cheapest skin it can buy with money to the middle of the list,
// taps its money button, says yes to the question and goes back to the
// store wearing it. Every step is a tap, as a person's finger would make it.
#include <algorithm>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/dev/autoplay.h"
#include "game/dev/store_summary.h"
#include "game/hub/goods_profile.h"
#include "game/ui/global_ui.h"
#include "game/ui/skin_ui.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
constexpr const char* kSkinPlayLog = "Autoplay";
// A person takes in the screen (and the question) before tapping.
constexpr double kSkinSettle = 1.0;
constexpr double kQuestionSettle = 0.6;
// Between two visits, and the longest a visit may take.
constexpr double kSkinVisitEvery = 120.0;
constexpr double kSkinVisitLongest = 30.0;

SkinUI* ShownSkinScreen() {
  engine::Scene* scene = engine::Runtime::Current().Scenes().GetSceneByName(SkinUI::kSceneName);
  if (!scene || !scene->IsLoaded()) return nullptr;
  for (engine::GameObject* root : scene->RootObjects())
    if (auto* s = root->GetComponentInChildren<SkinUI>()) return s;
  return nullptr;
}

bool TapUsable(const engine::Button* b) { return b && b->interactable && b->gameObject().ActiveInHierarchy(); }

// Nothing lies over the button's middle (a mask hides rows off the list).
bool TapSeen(const engine::Button& b) {
  const auto* rect = b.GetComponent<engine::RectTransform>();
  const auto* canvas = rect ? rect->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) return false;
  engine::Graphic* hit = engine::UiWorld::Get().Raycast(canvas->CanvasToWindow(rect->CanvasRect().Center()));
  return hit && hit->gameObject().GetComponentInParent<engine::Button>() == &b;
}

// The cheapest skin for money that is not owned and leaves `keep`; 0: none.
int AffordableSkin(int keep) {
  const GlobalData* data = GlobalData::I();
  if (!data) return 0;
  int best = 0, bestPrice = std::numeric_limits<int>::max();
  for (const auto& p : LoadSkinProfiles()) {
    if (p->unlockType != 2 || HasFlag(data->Skins(), p->skins)) continue;
    if (p->Price <= 0 || GameInfo::Money() - p->Price < keep || p->Price >= bestPrice) continue;
    best = p->Id();
    bestPrice = p->Price;
  }
  return best;
}
// Nothing earns before the counter stands, and a fresh store's starting pile
// holds just what its first sections cost: a skin bought from it would leave
// the store with no way to earn the rest.
bool StoreEarnsForSkins() {
  const std::vector<std::string> built = StoreSummary::SectionsBuilt();
  return std::find(built.begin(), built.end(), "Counter") != built.end();
}
}  // namespace

bool Autoplay::SkinStep(double now) {
  SkinUI* screen = ShownSkinScreen();
  if (!screen) {
    skinSince_ = -1;
    skinLeaving_ = false;
    const GameInfo* info = GameInfo::Instance();
    if (!info || !info->IsPlaying() || tapping_ || mapSince_ >= 0 || now < nextSkinVisit_ || now < nextThink_)
      return false;
    const UIManager* ui = UIManager::Instance();
    engine::Button* button = ui && ui->skinBtnObj ? ui->skinBtnObj->GetComponent<engine::Button>() : nullptr;
    if (!TapUsable(button) || !TapSeen(*button) || !StoreEarnsForSkins()) return false;
    skinTarget_ = AffordableSkin(HireReserve());
    if (skinTarget_ == 0) return false;
    nextSkinVisit_ = now + kSkinVisitEvery;
    engine::log::Info(kSkinPlayLog, "going to the skin screen to buy skin {}", skinTarget_);
    Tap(*button);
    return true;
  }
  // The skin screen pauses the store; this is all the autoplay does there.
  if (now < nextThink_) return true;
  nextThink_ = now + thinkInterval;
  if (tapping_) {
    queued_.push_back({false, engine::PointerPhase::Up, tapAt_});
    tapping_ = false;
    return true;
  }
  Release();
  if (skinSince_ < 0) skinSince_ = now;
  if (now - skinSince_ < kSkinSettle) return true;

  // The question "buy this?": yes.
  GlobalUi* global = GlobalUi::Current();
  UiPopup* question = global ? global->First(PopupKind::Common) : nullptr;
  if (question && question->_isopened) {
    if (question->IsClosing()) return true;
    if (skinQuestionSince_ < 0) skinQuestionSince_ = now;
    if (now - skinQuestionSince_ < kQuestionSettle) return true;
    skinQuestionSince_ = -1;
    if (engine::Button* yes = question->btnConfirm.Get(); TapUsable(yes)) Tap(*yes);
    return true;
  }
  skinQuestionSince_ = -1;

  SkinMenuItem* row = screen->ItemOf(skinTarget_);
  const bool worn = GameInfo::UseSkin() == skinTarget_;
  if (!row || worn || now - skinSince_ > kSkinVisitLongest) {
    if (worn && !skinLeaving_) engine::log::Info(kSkinPlayLog, "wearing skin {}; back to the store", skinTarget_);
    skinLeaving_ = true;
    if (engine::Button* back = screen->backBtn.Get(); TapUsable(back)) Tap(*back);
    return true;
  }
  if (engine::Button* buy = row->btn_money.Get(); TapUsable(buy) && TapSeen(*buy)) {
    Tap(*buy);
    return true;
  }
  // Not in view: a tap on the shown row nearest to it moves the list that way.
  SkinMenuItem* nearest = nullptr;
  int nearestGap = std::numeric_limits<int>::max();
  const int target = row->GetId();
  for (const auto& ref : screen->itemList) {
    SkinMenuItem* i = ref.Get();
    engine::Button* b = i ? i->rowButton.Get() : nullptr;
    if (!b || !TapSeen(*b)) continue;
    const int gap = std::abs(i->GetId() - target);
    if (gap < nearestGap) {
      nearestGap = gap;
      nearest = i;
    }
  }
  if (nearest && nearest->rowButton) Tap(*nearest->rowButton.Get());
  return true;
}

}  // namespace game
