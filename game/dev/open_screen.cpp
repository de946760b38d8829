// The table of --open and its watch for the store's start.
#include "game/dev/open_screen.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/hub/goods_profile.h"
#include "game/map/ui_popup_collection.h"
#include "game/office/office_behaviour.h"
#include "game/ui/event_popups.h"
#include "game/ui/global_ui.h"
#include "game/ui/skin_ui.h"
#include "game/ui/ui_popup_shop.h"

namespace game {

namespace {
// Maps the names that --open accepts to the functions that bring up their screens, and runs one of
// them at once or when a store starts to play. The checks, the list for messages and the opening
// walk the same table, so a new row makes a name known, listed and openable. A deferred request is
// kept as a name on the watch service, whose update waits until the store's info reports play and
// then goes through the same Open as a direct request.
constexpr char kOpenLog[] = "Open";

// The shop's jewels for a rewarded ad, taken as a player takes them (the
// pack's yes): the house ad's card shows, and the jewels come when it has
// been watched to the end.
void OpenShopRewardedAd() {
  GlobalUi* g = GlobalUi::Current();
  if (!g) return;
  g->OpenPopupShop();
  // The shop lays out its packs a moment after it opens.
  engine::tween::DelayedCall(
      UiPopup_Shop::kSectionsDelay + 0.25f,
      [] {
        // The root is looked up again because this runs after a delay, when the one that opened
        // the shop may be gone.
        GlobalUi* ui = GlobalUi::Current();
        if (!ui) return;
        std::vector<GoodsPurchasable*> goods;
        ui->gameObject().GetComponentsInChildren(goods);
        for (GoodsPurchasable* p : goods) {
          const auto* jewels = dynamic_cast<const GoodsProfileJewel*>(p->Profile());
          if (jewels && jewels->IsAd) {
            engine::log::Info(kOpenLog, "taking the shop's {} jewels for a rewarded ad", jewels->jewel);
            p->ConfirmPurchase();
            return;
          }
        }
        engine::log::Warn(kOpenLog, "the shop has no jewels for an ad; nothing is asked for");
      },
      true);
}
}  // namespace

// Built on the first call and kept for the rest of the program, so the reference handed out stays
// valid.
const std::vector<OpenScreen::Entry>& OpenScreen::Table() {
  static const std::vector<Entry> table = {
      {"Skin", &OpenSkinScreen},
      {"Office", &OpenScreen::OpenOffice},
      {"Shop", &OpenShop},
      {"Settings", &OpenScreen::OpenSettings},
      {"Collection", &OpenCollection},
      {"Missions", [] { OpenMissionPopup(); }},
      {"ShopAd", &OpenShopRewardedAd},
  };
  return table;
}

bool OpenScreen::IsKnown(const std::string& name) {
  for (const Entry& e : Table())
    if (name == e.name) return true;
  return false;
}

std::string OpenScreen::Names() {
  std::string out;
  for (const Entry& e : Table()) out += (out.empty() ? "" : ", ") + std::string(e.name);
  return out;
}

bool OpenScreen::Open(const std::string& name) {
  for (const Entry& e : Table()) {
    if (name != e.name) continue;
    // Calling an empty std::function throws, so a row without an opener has to stop here.
    if (!e.open) {
      engine::log::Warn(kOpenLog, "the screen {} is not available in this build", name);
      return false;
    }
    engine::log::Info(kOpenLog, "opening the screen {} (--open)", name);
    e.open();
    return true;
  }
  engine::log::Error(kOpenLog, "there is no screen '{}' (the screens: {})", name, Names());
  return false;
}

void OpenScreen::AfterStoreStart(const std::string& name) {
  // The watch holds one name, so a second call before the store plays replaces the first.
  engine::Runtime::Current().Get<OpenScreenWatch>().name = name;
}

void OpenScreen::OpenOffice() { GlobalEvent::I()->LoadSceneStart(OfficeBehaviour::kSceneName); }

void OpenScreen::OpenSettings() { GlobalEvent::I()->OpenPopupSetting(); }

OpenScreenWatch::OpenScreenWatch() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }

OpenScreenWatch::~OpenScreenWatch() { runtime_->RemoveSystem(this); }

void OpenScreenWatch::Update(float, float) {
  if (done_ || name.empty()) return;
  const GameInfo* info = GameInfo::Instance();
  if (!info || !info->IsPlaying()) return;
  // Set whatever Open returns: a name that fails is logged once and not tried again in the next
  // frame.
  done_ = true;
  OpenScreen::Open(name);
}

}  // namespace game
