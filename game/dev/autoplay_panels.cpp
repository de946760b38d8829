// The autoplay at the upgrade and staff desks: which desk is worth a visit,
// and on their panels, the tap on a level it can pay for and then on the
// close button.
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "game/core/tags.h"
#include "game/data/game_info.h"
#include "game/dev/autoplay.h"
#include "game/ui/popup_hr.h"
#include "game/ui/popup_upgrade.h"
#include "game/ui/ui_manager.h"
#include "game/ui/upgrade_lines.h"

namespace game {

namespace {

constexpr const char* kPanelsLog = "Autoplay";
// A desk is visited again this long after its panel was closed, seconds.
constexpr double kDeskRevisit = 40;
// How long a panel takes to pop up before it is read, seconds.
constexpr double kPanelSettle = 0.5;

// A line of a desk: its level, the price of the next one, its money button.
struct Offer {
  int level = 0;
  int price = 0;
  engine::Button* money = nullptr;
  bool hire = false;
};

bool IsDesk(const engine::GameObject* desk, const char* tag) { return desk && desk->CompareTag(tag); }

std::vector<Offer> UpgradeOffers(const GameInfo& gi, const Popup_upgrade* panel) {
  return {{gi.MyData.Player_speedLv, gi.GetPlayerSpeedUp_Price(), panel ? panel->speedBtn_money.Get() : nullptr},
          {gi.MyData.Player_stackLv, gi.GetPlayerStackUp_price(), panel ? panel->maxBtn_money.Get() : nullptr},
          {gi.MyData.Player_moneyLv, gi.GetPlayerProfitUp_price(), panel ? panel->moneyBtn_money.Get() : nullptr}};
}

std::vector<Offer> StaffOffers(const GameInfo& gi, const Popup_HR* panel) {
  return {{gi.MyData.Employ_speedLv, gi.GetEmploySpeedPrice(), panel ? panel->speedBtn_money.Get() : nullptr},
          {gi.MyData.Employ_stackLv, gi.GetEmployStackPrice(), panel ? panel->maxBtn_money.Get() : nullptr},
          {gi.GetEmployCount(), gi.GetEmployPrice(), panel ? panel->employBtn_money.Get() : nullptr, true}};
}

// Money kept for a station's hire is not spent on levels at the desks; a
// roaming worker is hired with it all the same (somebody must clean).
bool Affordable(const Offer& o) {
  const int spare = o.hire ? GameInfo::Money() : GameInfo::Money() - Autoplay::HireReserve();
  return o.level < upgrade_lines::TopLevel() && o.price <= spare;
}

// The panel component on a HUD panel that is open, or null.
template <class P>
P* OpenPanel(const engine::Ref<engine::GameObject>& r) {
  engine::GameObject* g = r.Get();
  return g && g->ActiveInHierarchy() ? g->GetComponent<P>() : nullptr;
}

// Where a finger touches the button, in window pixels; false when the
// button does not show or something else (a cover) takes the touch there.
bool TouchPoint(const engine::Button& button, engine::Vec2& window) {
  if (!button.gameObject().ActiveInHierarchy() || !button.interactable) return false;
  const auto* rect = button.GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) return false;
  window = canvas->CanvasToWindow(rect->CanvasRect().Center());
  const engine::Graphic* hit = engine::UiWorld::Get().Raycast(window);
  return hit && hit->gameObject().GetComponentInParent<engine::Button>() == &button;
}

}  // namespace

int Autoplay::LevelsOf(const engine::GameObject* desk) {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return 0;
  int sum = 0;
  if (IsDesk(desk, tags::kUpgrade))
    for (const Offer& o : UpgradeOffers(*gi, nullptr)) sum += o.level;
  else if (IsDesk(desk, tags::kHR))
    for (const Offer& o : StaffOffers(*gi, nullptr)) sum += o.level;
  return sum;
}

bool Autoplay::UpgradeWanted(const engine::GameObject* desk) const {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi || !desk || !desk->ActiveInHierarchy()) return false;
  const double now = engine::Runtime::Current().GetTime().unscaledTime;
  std::vector<Offer> offers;
  if (IsDesk(desk, tags::kUpgrade) && now >= nextUpgradeVisit_)
    offers = UpgradeOffers(*gi, nullptr);
  else if (IsDesk(desk, tags::kHR) && now >= nextStaffVisit_)
    offers = StaffOffers(*gi, nullptr);
  for (const Offer& o : offers)
    if (Affordable(o)) return true;
  return false;
}

void Autoplay::Tap(engine::Button& button) {
  Release();
  engine::Vec2 at(0);
  if (const auto* rect = button.GetComponent<engine::RectTransform>())
    if (const auto* canvas = rect->gameObject().GetComponentInParent<engine::Canvas>())
      at = canvas->CanvasToWindow(rect->CanvasRect().Center());
  tapAt_ = at;
  queued_.push_back({false, engine::PointerPhase::Down, tapAt_});
  tapping_ = true;
}

bool Autoplay::BuyOnPanel(double now) {
  // A tap under way is lifted by ClosePanel.
  if (tapping_) return false;
  UIManager* ui = UIManager::Instance();
  const GameInfo* gi = GameInfo::Instance();
  if (!ui || !gi) return false;
  Popup_upgrade* upgrade = OpenPanel<Popup_upgrade>(ui->Upgrade_Popup);
  Popup_HR* staff = upgrade ? nullptr : OpenPanel<Popup_HR>(ui->HR_Popup);
  if (!upgrade && !staff) {
    panelSince_ = -1;
    return false;
  }
  // A person looks at the panel once it has popped up.
  if (panelSince_ < 0) panelSince_ = now;
  if (now - panelSince_ < kPanelSettle) {
    Release();
    return true;
  }
  const std::vector<Offer> offers = upgrade ? UpgradeOffers(*gi, upgrade) : StaffOffers(*gi, staff);

  // The cheapest level it can pay for; on the staff panel a hire first.
  const Offer* pick = nullptr;
  engine::Vec2 at(0);
  for (const Offer& o : offers) {
    if (!o.money || !Affordable(o) || !TouchPoint(*o.money, at)) continue;
    if (!pick || (o.hire && !pick->hire) || (o.hire == pick->hire && o.price < pick->price)) pick = &o;
  }
  if (pick) {
    engine::log::Debug(kPanelsLog, "buying a level for {} on the {} panel", pick->price, upgrade ? "upgrade" : "staff");
    Tap(*pick->money);
    return true;
  }
  // Nothing more to buy: close the panel and come back a while later.
  engine::Button* close = upgrade ? upgrade->closeBtn.Get() : staff->closeBtn.Get();
  (upgrade ? nextUpgradeVisit_ : nextStaffVisit_) = now + kDeskRevisit;
  if (!close || !TouchPoint(*close, at)) {
    // Another panel over it (a notice) is closed first.
    engine::log::Debug(kPanelsLog, "the close button of the {} panel is out of reach", upgrade ? "upgrade" : "staff");
    return false;
  }
  engine::log::Debug(kPanelsLog, "closing the {} panel", upgrade ? "upgrade" : "staff");
  Tap(*close);
  return true;
}

}  // namespace game
