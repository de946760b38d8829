// The next-store and open-a-new-store popups of the world map.
#include "game/map/world_map_popups.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/stage_profile.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/map/register_map.h"
#include "game/ui/global_ui.h"
#include "game/ui/popup_fields.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// Fills two map popups from the store passed in as a popup argument and runs the three ways into a
// new store. The free button calls OnEnter directly, the advertisement calls it from the reward
// callback, and the jewel payment calls it from a delayed sequence; OnEnter then starts the scene
// load. The listeners live from OnEnable to OnDisable, which also settles a payment that is still
// waiting.
constexpr const char* kPopupLog = "UiPopup";

void ShowStore(const StageProfile& p, const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Text>& name) {
  if (engine::Image* i = icon.Get()) i->SetSprite(p.stageicon);
  if (engine::Text* t = name.Get()) t->SetText(Port<Localization>::Get().Localize("game", p.stageName));
}

void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* x = b.Get()) x->gameObject().SetActive(on);
}

}  // namespace

// The pointer form of any_cast gives null instead of throwing when the type differs. The match is
// exact, so a store passed as const StageProfile* also comes back as null.
StageProfile* PopupArgStage(const PopupArgs& objs, size_t index) {
  if (index >= objs.size()) return nullptr;
  if (const auto* p = std::any_cast<StageProfile*>(&objs[index])) return *p;
  return nullptr;
}

// --- UiPopup_Next ---

void UiPopup_Next::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  stageProfile = PopupArgStage(objs);
  if (!stageProfile) {
    engine::log::Error(kPopupLog, "UiPopup_Next ] StageProfile ERROR");
    return;
  }
  ShowStore(*stageProfile, stageIcon, storeName);
}

// --- UiPopup_OpenNewStore ---

UiPopup_OpenNewStore::UiPopup_OpenNewStore(const UiPopup_OpenNewStore& other)
    : ComponentT(other),
      stageIcon(other.stageIcon),
      storeName(other.storeName),
      jewelText(other.jewelText),
      jewelUse(other.jewelUse),
      btnAdsFree(other.btnAdsFree),
      btnUseJewel(other.btnUseJewel),
      btnEnter(other.btnEnter) {}

void UiPopup_OpenNewStore::OnEnable() {
  UiPopup::OnEnable();
  _isseq = false;
  own_.Clear();
  engine::Ref<UiPopup_OpenNewStore> self = this;
  // The listeners capture a Ref and resolve it when they run, so a click does nothing once Get()
  // gives null.
  own_.Bind(btnAdsFree, [self] {
    if (auto* p = self.Get()) p->OnConfirm();
  });
  own_.Bind(btnUseJewel, [self] {
    if (auto* p = self.Get()) p->OnUseJewel();
  });
  own_.Bind(btnEnter, [self] {
    if (auto* p = self.Get()) p->OnEnter();
  });
}

void UiPopup_OpenNewStore::OnDisable() {
  own_.Clear();
  // Paid for but not entered (the map went away first): the jewels go back.
  if (_isseq && _sequence.IsActive()) {
    // _isseq is cleared just before OnEnter, so a popup disabled by the scene load gets nothing
    // back. With 10 jewels and a price of 3, paying leaves 7, and closing during the wait restores
    // 10. This has to come before Kill, since the condition asks whether the sequence is still
    // active.
    GameInfo::SetJewel(GameInfo::Jewel() + jewelUse);
    engine::log::Info(kPopupLog, "UiPopup_OpenNewStore: the store was not entered; {} jewels are given back", jewelUse);
  }
  _sequence.Kill();
  _isseq = false;
  UiPopup::OnDisable();
}

void UiPopup_OpenNewStore::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  stageProfile = PopupArgStage(objs);
  if (!stageProfile) {
    engine::log::Error(kPopupLog, "UiPopup_OpenNewStore ] StageProfile ERROR");
    return;
  }
  ShowStore(*stageProfile, stageIcon, storeName);
  StageProfile* current = nullptr;
  if (!GlobalData::I()->TryGetStageCurrent(current)) {
    engine::log::Error(kPopupLog, "UiPopup_OpenNewStore ] StageProfile ERROR - PREV STAGE ERROR");
    return;
  }
  // The points of the store being played decide, not those of the store being opened. At 99 points
  // the advertisement and jewel buttons show; at 100 the free button replaces both.
  const bool free = current->EquipmentsPoint() >= kFreeEnterPoint;
  ShowButton(btnEnter, free);
  ShowButton(btnAdsFree, !free);
  ShowButton(btnUseJewel, !free);
  if (engine::Text* t = jewelText.Get()) t->SetText(std::to_string(jewelUse));
  if (GlobalUi* g = GlobalUi::Current()) g->OpenPopupCurrency();
}

void UiPopup_OpenNewStore::OnClosed() {
  UiPopup::OnClosed();
  if (GlobalUi* g = GlobalUi::Current()) g->ClosePopupCurrency();
}

void UiPopup_OpenNewStore::OnConfirm() {
  UiPopup::OnConfirm();
  if (!stageProfile) return;
  engine::Ref<UiPopup_OpenNewStore> self = this;
  StageProfile* store = stageProfile;
  // The store is captured apart from the popup, so the reward is still logged when the popup no
  // longer resolves.
  GlobalEvent::I()->ShowAdsReward([self, store] {
    if (auto* p = self.Get()) p->OnEnter();
    GlobalEvent::I()->AnalyticsLog("ADS_REWARD", store->stageKey, "STAGE_OPEN");
  });
}

void UiPopup_OpenNewStore::OnUseJewel() {
  // While a payment is waiting, a second tap stops here and is not charged.
  if (_isseq || !stageProfile) return;
  // Exactly jewelUse jewels are enough. With fewer the shop opens and nothing is taken.
  if (GameInfo::Jewel() < jewelUse) {
    GlobalEvent::I()->OpenPopupShop();
    return;
  }
  _isseq = true;
  GameInfo::SetJewel(GameInfo::Jewel() - jewelUse);
  engine::Ref<UiPopup_OpenNewStore> self = this;
  _sequence.Kill();
  _sequence = engine::tween::NewSequence();
  _sequence.AppendInterval(kJewelEnterDelay);
  _sequence.AppendCallback([self] {
    if (auto* p = self.Get()) {
      // Cleared before OnEnter, because a disable that follows would otherwise take the payment
      // for an unfinished one and refund it.
      p->_isseq = false;
      p->OnEnter();
    }
  });
}

void UiPopup_OpenNewStore::OnEnter() {
  if (!stageProfile) return;
  if (UIManager* ui = UIManager::Instance())
    ui->SetMapAlarmOnOff(false, false);
  else
    GameInfo::SetIsNewStageOpen(0);
  stageProfile->TimeSetNow();
  if (GlobalUi* g = GlobalUi::Current()) g->ClosePopupCurrency();
  GlobalEvent::I()->LoadSceneStart(stageProfile->stageName);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiPopupNext() {
  PopupFields<UiPopup_Next>("UiPopup_Next")
      .Field("stageIcon", &UiPopup_Next::stageIcon)
      .Field("storeName", &UiPopup_Next::storeName);
}

// The strings are the keys of the scene data, so renaming a member must leave them as they are.
// stageProfile, _sequence and _isseq are run-time state and are not bound.
void BindUiPopupOpenNewStore() {
  PopupFields<UiPopup_OpenNewStore>("UiPopup_OpenNewStore")
      .Field("stageIcon", &UiPopup_OpenNewStore::stageIcon)
      .Field("storeName", &UiPopup_OpenNewStore::storeName)
      .Field("jewelText", &UiPopup_OpenNewStore::jewelText)
      .Field("jewelUse", &UiPopup_OpenNewStore::jewelUse)
      .Field("btnAdsFree", &UiPopup_OpenNewStore::btnAdsFree)
      .Field("btnUseJewel", &UiPopup_OpenNewStore::btnUseJewel)
      .Field("btnEnter", &UiPopup_OpenNewStore::btnEnter);
}

}  // namespace game
