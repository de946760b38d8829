// The earning popup of the world map.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/local_time.h"
#include "game/data/save_batch.h"
#include "game/data/stage_profile.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/map/register_map.h"
#include "game/map/world_map_behaviour.h"
#include "game/map/world_map_popups.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/global_ui.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/popup_fields.h"

namespace game {

namespace {

constexpr const char* kEarningLog = "UiPopup";
// As large as the biggest flight, since AnimateParabolicMove clamps its icon count to kIconsMax.
constexpr int kIconPoolSize = UiPopup_YouareHere::kIconsMax;

std::string Localized(const std::string& table, const std::string& key) {
  return Port<Localization>::Get().Localize(table, key);
}

// A line of the string tables with its "{0}" filled in.
std::string Filled(const std::string& key, const std::string& value) {
  std::string line = Localized("ui", key);
  // Only the first "{0}" is replaced, and 3 is its length. A line without the mark comes back
  // unchanged, so the value is then not shown.
  if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, value);
  return line;
}

void Toast(const char* key) { Port<GlobalPopups>::Get().ShowToast(Localized("system", key), 3.0f); }

// A button the scene leaves out is skipped, so callers need no null checks of their own.
void SetShown(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* x = b.Get()) x->gameObject().SetActive(on);
}

void SetFace(const engine::Ref<engine::Button>& b, const std::string& sprite) {
  if (engine::Button* x = b.Get())
    if (auto* img = x->GetComponent<engine::Image>()) img->SetSprite(sprite);
}

void SetLabel(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* x = t.Get()) x->SetText(text);
}

}  // namespace

// Copies just the fields that the scene binding at the end fills in. The store, the pool, the
// flags and the running sequences belong to one live popup and start fresh. A newly bound field
// must be added here as well, or copies lose it.
UiPopup_YouareHere::UiPopup_YouareHere(const UiPopup_YouareHere& other)
    : ComponentT(other),
      stageIcon(other.stageIcon),
      storeName(other.storeName),
      installEdquiptment(other.installEdquiptment),
      installText(other.installText),
      levelrewardsAccumulated(other.levelrewardsAccumulated),
      levelrewardsMax(other.levelrewardsMax),
      levels(other.levels),
      levelrewards(other.levelrewards),
      confirmText(other.confirmText),
      moneycurve(other.moneycurve),
      moneyuiprefab(other.moneyuiprefab),
      moneyfrom(other.moneyfrom),
      moneyto(other.moneyto),
      jewelUse(other.jewelUse),
      EarningsBtnAds(other.EarningsBtnAds),
      EarningsBtnJewel(other.EarningsBtnJewel),
      EarningsJewelText(other.EarningsJewelText),
      LevelupBtnAds(other.LevelupBtnAds),
      LevelupBtnJewel(other.LevelupBtnJewel),
      LevelupJewelText(other.LevelupJewelText),
      DeactiveButtonSprite(other.DeactiveButtonSprite),
      ActiveButtonSprite(other.ActiveButtonSprite) {}

void UiPopup_YouareHere::Awake() {
  UiPopup::Awake();
  // The icons wait, switched off, under a home of their own in the popup.
  engine::GameObject* home = engine::GameObject::Create("IconPool", &transform());
  home->SetActive(false);
  poolHome_ = &home->transform();
  // Without the prefab pool_ stays null, and AnimateParabolicMove then credits the money at once
  // instead of flying icons.
  if (const engine::GameObject* tpl = moneyuiprefab.Get())
    pool_ = std::make_unique<PrefabPool>(*tpl, kIconPoolSize, &home->transform());
}

void UiPopup_YouareHere::OnEnable() {
  UiPopup::OnEnable();
  // Both locks are lowered here because OnDisable may have killed a sequence before its callback
  // could do so.
  _isseqJewelX2 = false;
  _isseqJewelLevelup = false;
  // Bindings are dropped before they are made again, so that one tap does not run a handler twice.
  own_.Clear();
  engine::Ref<UiPopup_YouareHere> self = this;
  auto bind = [&](const engine::Ref<engine::Button>& b, void (UiPopup_YouareHere::*handler)()) {
    own_.Bind(b, [self, handler] {
      if (UiPopup_YouareHere* p = self.Get()) (p->*handler)();
    });
  };
  bind(EarningsBtnAds, &UiPopup_YouareHere::ShowAdsRewardsX2);
  bind(EarningsBtnJewel, &UiPopup_YouareHere::UseJewelX2);
  bind(LevelupBtnAds, &UiPopup_YouareHere::ShowAdsOfflineLevelup);
  bind(LevelupBtnJewel, &UiPopup_YouareHere::UseJewelLevelup);
  // The event comes for whichever store changed; the popup redraws just for the one it shows.
  stageUpdated_ = GlobalEvent::I()->eventStagedataUpdated.Subscribe([self](StageProfile& p) {
    if (UiPopup_YouareHere* popup = self.Get(); popup && popup->stageProfile == &p) popup->Refresh();
  });
}

void UiPopup_YouareHere::OnDisable() {
  own_.Clear();
  // Unsubscribed before StopFlight, so a store update raised while the pending money is credited
  // does not come back through this handler.
  GlobalEvent::I()->eventStagedataUpdated.Unsubscribe(stageUpdated_);
  StopFlight();
  // A jewel sequence charges inside its callback, so killing it before that point leaves the purse
  // untouched.
  _seqJewelX2.Kill();
  _seqJewelLevelup.Kill();
  returnCall_.Kill();
  UiPopup::OnDisable();
}

// Repeats the cleanup of OnDisable. A second pass pays nothing, because CreditEarnings lowers
// creditPending_ on the first.
void UiPopup_YouareHere::OnDestroy() {
  StopFlight();
  _seqJewelX2.Kill();
  _seqJewelLevelup.Kill();
  returnCall_.Kill();
  UiPopup::OnDestroy();
}

void UiPopup_YouareHere::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  _camera = engine::Camera::Main();
  // With no store in the arguments this becomes null, and the four bound button handlers return
  // without doing anything.
  stageProfile = PopupArgStage(objs);
  if (!stageProfile) {
    engine::log::Error(kEarningLog, "UiPopup_YouareHere ] StageProfile ERROR");
    return;
  }
  if (GlobalUi* g = GlobalUi::Current()) g->OpenPopupCurrency();
  Refresh();
}

void UiPopup_YouareHere::OnClosed() {
  UiPopup::OnClosed();
  if (GlobalUi* g = GlobalUi::Current()) g->ClosePopupCurrency();
}

// Decides between returning and visiting, both for the label of the confirm button and in
// OnConfirm. False without a store.
bool UiPopup_YouareHere::IsCurrentStore() const {
  return stageProfile && stageProfile->stageName == GlobalData::I()->StagePrev();
}

// The last key of curveRewards marks the top level: with that key at 20, levels 20 and above are
// the top and 19 is not. False without a store.
bool UiPopup_YouareHere::AtLevelMax() const {
  // A level past the curve's end (an older, longer curve) counts as the top.
  return stageProfile &&
         stageProfile->LevelCurrent() >= static_cast<int>(std::floor(stageProfile->curveRewards.LastTime()));
}

// Works out earnings afresh from the stored sum and the minutes since the last check, then
// redraws. The result is not written back to the store, so repeated calls do not add the same
// minutes twice. Handlers call it first to act on the present amount rather than the one last
// drawn.
void UiPopup_YouareHere::Refresh() {
  StageProfile* p = stageProfile;
  if (!p) return;
  if (!LocalTime::SecondsSince(p->timeLastChecked)) {
    // What it carried stays; the count starts now.
    engine::log::Warn(kEarningLog, "UiPopup_YouareHere ] {}: the last check '{}' is no time; counting from now",
                      p->stageName, p->timeLastChecked);
    p->TimeSetNow();
  }
  // A clock set back counts as no time at all.
  const int64_t minutes = std::max<int64_t>(0, static_cast<int64_t>(std::floor(p->TimeGetDifference())));
  const float level = static_cast<float>(p->LevelCurrent());
  rewardmax = static_cast<int>(std::floor(p->curveStacks.Evaluate(level)));
  reward = static_cast<int>(std::floor(p->curveRewards.Evaluate(level)));
  // Summed in 64 bits, because a long absence times the rate may not fit an int. With 100 stored,
  // 5 a minute and 12 minutes this gives 160; a rewardmax of 150 then cuts it to 150.
  const int64_t earned = static_cast<int64_t>(p->LastEarning()) + static_cast<int64_t>(reward) * minutes;
  // The upper bound is kept at 0 or more, since std::clamp needs its bounds in order even if the
  // curve gives a negative cap.
  earnings = static_cast<int>(std::clamp<int64_t>(earned, 0, std::max(rewardmax, 0)));

  if (engine::Image* i = stageIcon.Get()) i->SetSprite(p->stageicon);
  SetLabel(storeName, Localized("game", p->stageName));
  // A store whose equipment maximum is 0 shows an empty bar, which also avoids dividing by zero.
  if (engine::Image* bar = installEdquiptment.Get())
    bar->fillAmount =
        p->EquipmentsMaxPoint() > 0
            ? std::clamp(static_cast<float>(p->EquipmentsPoint()) / static_cast<float>(p->EquipmentsMaxPoint()), 0.0f,
                         1.0f)
            : 0.0f;
  SetLabel(installText, std::to_string(p->EquipmentsPoint()) + " / " + std::to_string(p->EquipmentsMaxPoint()));
  SetLabel(levelrewardsAccumulated, EnhancedExtensions::ToStringKilo(earnings));
  SetLabel(levelrewardsMax, EnhancedExtensions::ToStringKilo(rewardmax));
  SetLabel(levels, Filled("worldmap-level", std::to_string(p->LevelCurrent())));
  SetLabel(levelrewards, Filled("worldmap-per-minute", std::to_string(reward)));
  SetLabel(confirmText, Localized("ui", IsCurrentStore() ? "worldmap-return" : "worldmap-visit"));

  // The jewel price steers the two offers differently: the doubling keeps both buttons and only
  // changes the jewel button's face, while the level-up shows either the jewel or the
  // advertisement button.
  const bool rich = GameInfo::Jewel() >= jewelUse;
  SetShown(EarningsBtnAds, true);
  SetShown(EarningsBtnJewel, true);
  SetFace(EarningsBtnJewel, rich ? ActiveButtonSprite : DeactiveButtonSprite);
  SetShown(LevelupBtnJewel, rich);
  SetShown(LevelupBtnAds, !rich);
  if (rich) SetFace(LevelupBtnJewel, ActiveButtonSprite);
  SetLabel(EarningsJewelText, std::to_string(jewelUse));
  SetLabel(LevelupJewelText, std::to_string(jewelUse));
}

void UiPopup_YouareHere::ShowAdsRewardsX2() {
  // While a payout is in flight the same earnings must not be offered again; creditPending_ stands
  // until CreditEarnings has run.
  if (!stageProfile || creditPending_) return;
  Refresh();
  if (earnings <= 0) {
    Toast("earning-empty");
    return;
  }
  engine::Ref<UiPopup_YouareHere> self = this;
  // The reward callback may come much later, so it holds a reference that it checks and does
  // nothing if the popup is gone.
  GlobalEvent::I()->ShowAdsReward([self] {
    if (UiPopup_YouareHere* p = self.Get()) p->Earnings();
  });
  GlobalEvent::I()->AnalyticsLog("ADS_REWARD", stageProfile->stageKey, "EARNING_DOUBLE");
}

void UiPopup_YouareHere::UseJewelX2() {
  if (_isseqJewelX2 || !stageProfile || creditPending_) return;
  Refresh();
  if (earnings <= 0) {
    Toast("earning-empty");
    return;
  }
  // The button stays visible with too few jewels, in its inactive face, so the tap has to be
  // refused here.
  if (GameInfo::Jewel() < jewelUse) return;
  // The flag stands until the money is credited, so a second tap during
  // the flight cannot pay again for the same earnings.
  _isseqJewelX2 = true;
  engine::Ref<UiPopup_YouareHere> self = this;
  _seqJewelX2.Kill();
  _seqJewelX2 = engine::tween::NewSequence();
  _seqJewelX2.AppendCallback([self] {
    UiPopup_YouareHere* p = self.Get();
    if (!p) return;
    // The store is gone before the charge: no jewels are taken, and the lock is lowered so the
    // button works again.
    if (!p->stageProfile) {
      p->_isseqJewelX2 = false;
      return;
    }
    // The price is taken here, not at the tap. Earnings follows directly and marks the payout as
    // pending, so that StopFlight can still deliver it if the popup closes.
    GameInfo::SetJewel(GameInfo::Jewel() - p->jewelUse);
    p->Earnings();
  });
}

// Shared end of the advertisement and the jewel path. It starts the icon flight and leaves the
// payment to CreditEarnings, which the flight calls back.
void UiPopup_YouareHere::Earnings() {
  if (!stageProfile) return;
  if (creditPending_) return;
  // Must be raised before the flight starts: without icons AnimateParabolicMove calls back at
  // once, and CreditEarnings would find no pending payout and pay nothing.
  creditPending_ = true;
  engine::Ref<UiPopup_YouareHere> self = this;
  AnimateParabolicMove(earnings, [self] {
    if (UiPopup_YouareHere* p = self.Get()) p->CreditEarnings();
  });
}

void UiPopup_YouareHere::CreditEarnings() {
  // Each flying icon calls this when its hold ends, and StopFlight calls it too. The first call
  // lowers the flag and pays; with 8 icons the other 7 calls return here.
  if (!creditPending_) return;
  creditPending_ = false;
  _isseqJewelX2 = false;
  StageProfile* p = stageProfile;
  if (!p) return;
  // Minutes that passed during the advertisement or the flight are counted in, so the sum paid can
  // exceed the amount that set the number of icons.
  Refresh();
  // Both paths promise double: earnings of 150 pay out 300.
  const int paid = earnings * 2;
  {
    // The purse and the store's earnings clock are saved together: a stop
    // in between would lose the earnings or pay them twice.
    SaveBatch batch;
    GameInfo::SetMoney(GameInfo::Money() + paid);
    // Both parts of the sum in Refresh must go to zero: the stored amount here and the minutes
    // with TimeSetNow. Leaving either would pay part of it again.
    p->SetLastEarning(0);
    p->TimeSetNow();  // the popup shows the count start again
    if (GlobalData* data = GlobalData::I()) data->SaveNowWithoutWaiting();
  }
  // The run's books: money the player got without a pile.
  engine::Summary::Add("money_rewards", paid);
  engine::Summary::Add("offline_earned", paid);
  Refresh();
}

void UiPopup_YouareHere::ShowAdsOfflineLevelup() {
  if (!stageProfile) return;
  // At the top level an advertisement would buy nothing.
  if (AtLevelMax()) {
    Toast("earning-level-max");
    return;
  }
  engine::Ref<UiPopup_YouareHere> self = this;
  // Captured apart from the popup, so the log entry is written even if the popup is gone when the
  // reward comes. The profile must outlive the advertisement.
  StageProfile* store = stageProfile;
  GlobalEvent::I()->ShowAdsReward([self, store] {
    if (UiPopup_YouareHere* p = self.Get()) p->Levelup();
    GlobalEvent::I()->AnalyticsLog("ADS_REWARD", store->stageKey, "EARNING_LVUP");
  });
}

void UiPopup_YouareHere::UseJewelLevelup() {
  if (_isseqJewelLevelup || !stageProfile) return;
  if (AtLevelMax()) {
    Toast("earning-level-max");
    return;
  }
  if (GameInfo::Jewel() < jewelUse) return;
  // Further taps are ignored until the callback has both charged the jewels and raised the level.
  _isseqJewelLevelup = true;
  engine::Ref<UiPopup_YouareHere> self = this;
  _seqJewelLevelup.Kill();
  _seqJewelLevelup = engine::tween::NewSequence();
  _seqJewelLevelup.AppendCallback([self] {
    UiPopup_YouareHere* p = self.Get();
    if (!p) return;
    GameInfo::SetJewel(GameInfo::Jewel() - p->jewelUse);
    p->Levelup();
    p->_isseqJewelLevelup = false;
  });
}

// Banks the earnings at the old rate before raising the level. With 10 minutes passed and the rate
// going from 5 to 8, 50 is stored; raising the level first would count the same minutes as 80.
void UiPopup_YouareHere::Levelup() {
  StageProfile* p = stageProfile;
  if (!p) return;
  Refresh();
  // What the store earned so far is kept; the count starts again.
  p->SetLastEarning(earnings);
  p->TimeSetNow();
  // Checked again although the buttons check it too, because the level may have changed between
  // the tap and the reward. The banked earnings stay either way.
  if (AtLevelMax()) {
    Toast("earning-level-max");
    return;
  }
  Toast("earning-level-up");
  const int first = static_cast<int>(std::floor(p->curveRewards.FirstTime()));
  const int last = static_cast<int>(std::floor(p->curveRewards.LastTime()));
  // A level below the curve's start jumps to its first key: on a curve from 5 to 20, level 2
  // becomes 5 and level 19 becomes 20. The inner max keeps the clamp's bounds in order.
  p->SetLevelCurrent(std::clamp(p->LevelCurrent() + 1, first, std::max(first, last)));
  Refresh();
}

// Flies icons from moneyfrom to moneyto in three steps: a burst in a random direction, a hold,
// then the way to the target. The callback runs once per icon at the end of its hold, so it must
// bear repeated calls.
void UiPopup_YouareHere::AnimateParabolicMove(int amount, std::function<void()> earlycomplete) {
  // EndFlight and not StopFlight, because creditPending_ is already up here and StopFlight would
  // credit before the icons set off.
  EndFlight();
  const engine::RectTransform* from = moneyfrom.Get();
  const engine::RectTransform* to = moneyto.Get();
  auto* parent = GetComponent<engine::RectTransform>();
  if (!pool_ || !from || !to || !parent) {
    // Without icons to fly, the money still arrives.
    engine::log::Error(kEarningLog, "UiPopup_YouareHere ] money icon ERROR");
    if (earlycomplete) earlycomplete();
    return;
  }
  // The curve turns the amount into a number of icons, cut to a whole number: 7.8 gives 7, 0.4 is
  // raised to 1, and kIconsMax is the ceiling.
  const int n = static_cast<int>(
      std::clamp(moneycurve.Evaluate(static_cast<float>(amount)), 1.0f, static_cast<float>(kIconsMax)));
  // Both ends are taken as canvas points, which makes them comparable even when the two rects have
  // different parents.
  const engine::Vec2 start = hud::CanvasPointOf(*from);
  const engine::Vec2 end = hud::CanvasPointOf(*to);
  _tween = engine::tween::NewSequence();
  for (int i = 0; i < n; ++i) {
    engine::GameObject* icon = pool_->TakeInactive();
    if (!icon) {
      // The pool has run dry, so an extra icon is made and the pool is told of it. The prefab was
      // present when the pool was built in Awake.
      icon = engine::GameObject::Instantiate(*moneyuiprefab, &transform());
      pool_->NoteCreated();
    }
    // The icon has to leave the switched-off pool home, under which it would stay hidden even when
    // active.
    icon->transform().SetParent(&transform(), false);
    icon->SetActive(true);
    icon->transform().SetLocalScale(kIconScale);
    auto* rt = icon->GetComponent<engine::RectTransform>();
    if (!rt) {
      ReturnIcon(icon);
      continue;
    }
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f);
    hud::PlaceAtCanvasPoint(*rt, start);
    // Recorded so that EndFlight can take the icon back if the flight is cut short.
    flying_.emplace_back(icon);

    const float angle = static_cast<float>(engine::Random::Game().Range(0, 360)) * engine::kDeg2Rad;
    // The random angle picks a point on a circle around the start: 90 degrees gives the start plus
    // (0, kBurstDistance).
    const engine::Vec2 burst = start + engine::Vec2(std::cos(angle), std::sin(angle)) * kBurstDistance;
    engine::Ref<engine::RectTransform> ref = rt;
    auto get = [ref] { return ref ? hud::CanvasPointOf(*ref) : engine::Vec2(0.0f); };
    auto set = [ref](engine::Vec2 v) {
      if (engine::RectTransform* r = ref.Get()) hud::PlaceAtCanvasPoint(*r, v);
    };
    engine::Ref<UiPopup_YouareHere> self = this;
    engine::Ref<engine::GameObject> iconRef = icon;
    engine::Sequence one = engine::tween::NewSequence();
    one.Append(engine::tween::To(*rt, get, set, burst, kBurstSeconds));
    // The hold grows with the index, so icons leave one after another: the fourth, i = 3, waits
    // three kHoldStep longer than the first.
    one.AppendInterval(kHoldSeconds + kHoldStep * static_cast<float>(i));
    one.AppendCallback([earlycomplete] {
      if (earlycomplete) earlycomplete();
    });
    one.Append(engine::tween::To(*rt, get, set, end, kFlySeconds).SetEase(engine::Ease::InQuad));
    one.AppendCallback([self, iconRef] {
      if (UiPopup_YouareHere* p = self.Get()) p->ReturnIcon(iconRef.Get());
    });
    // All icon sequences start at time 0 of one parent, so killing _tween stops the whole flight.
    _tween.Insert(0.0f, one);
  }
}

void UiPopup_YouareHere::ReturnIcon(engine::GameObject* icon) {
  if (!icon) return;
  // Entries whose icon no longer exists are swept out along the way.
  std::erase_if(flying_, [icon](const engine::Ref<engine::GameObject>& r) { return r.Get() == icon || !r; });
  if (pool_)
    pool_->Return(*icon);
  else
    engine::GameObject::Destroy(icon);
}

// Stops the tweens before the icons go back, so nothing moves an icon already in the pool. It pays
// nothing; that is left to StopFlight.
void UiPopup_YouareHere::EndFlight() {
  _tween.Kill();
  std::vector<engine::Ref<engine::GameObject>> icons;
  // The list is emptied first, so flying_ no longer names icons that are being handed back.
  icons.swap(flying_);
  for (const auto& r : icons)
    if (engine::GameObject* g = r.Get()) {
      if (pool_)
        pool_->Return(*g);
      else
        engine::GameObject::Destroy(g);
    }
}

void UiPopup_YouareHere::StopFlight() {
  EndFlight();
  // Earnings already paid for (an advertisement watched, jewels spent) are
  // credited even when the flight is cut short.
  CreditEarnings();
}

void UiPopup_YouareHere::OnConfirm() {
  UiPopup::OnConfirm();
  // Pending earnings are credited before any scene change is asked for.
  StopFlight();
  if (!stageProfile) return;
  if (!IsCurrentStore()) {
    GlobalEvent::I()->LoadSceneStart(stageProfile->stageName);
    return;
  }
  // A repeated tap replaces the waiting call, so a single unload is left pending.
  returnCall_.Kill();
  // The callback holds no reference to the popup, and unloading the map brings back the store
  // underneath.
  returnCall_ = engine::tween::DelayedCall(
      kReturnDelay, [] { GlobalEvent::I()->UnloadSceneAdditive(WorldMapBehaviour::kSceneName); }, true);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The quoted names are the keys of the scene file: renaming a member must leave its string alone,
// or saved scenes lose the value. The list matches the copy constructor and must be kept in step
// with it.
void BindUiPopupYouareHere() {
  PopupFields<UiPopup_YouareHere>("UiPopup_YouareHere")
      .Field("stageIcon", &UiPopup_YouareHere::stageIcon)
      .Field("storeName", &UiPopup_YouareHere::storeName)
      .Field("installEdquiptment", &UiPopup_YouareHere::installEdquiptment)
      .Field("installText", &UiPopup_YouareHere::installText)
      .Field("levelrewardsAccumulated", &UiPopup_YouareHere::levelrewardsAccumulated)
      .Field("levelrewardsMax", &UiPopup_YouareHere::levelrewardsMax)
      .Field("levels", &UiPopup_YouareHere::levels)
      .Field("levelrewards", &UiPopup_YouareHere::levelrewards)
      .Field("confirmText", &UiPopup_YouareHere::confirmText)
      .Field("moneycurve", &UiPopup_YouareHere::moneycurve)
      .Field("moneyuiprefab", &UiPopup_YouareHere::moneyuiprefab)
      .Field("moneyfrom", &UiPopup_YouareHere::moneyfrom)
      .Field("moneyto", &UiPopup_YouareHere::moneyto)
      .Field("jewelUse", &UiPopup_YouareHere::jewelUse)
      .Field("EarningsBtnAds", &UiPopup_YouareHere::EarningsBtnAds)
      .Field("EarningsBtnJewel", &UiPopup_YouareHere::EarningsBtnJewel)
      .Field("EarningsJewelText", &UiPopup_YouareHere::EarningsJewelText)
      .Field("LevelupBtnAds", &UiPopup_YouareHere::LevelupBtnAds)
      .Field("LevelupBtnJewel", &UiPopup_YouareHere::LevelupBtnJewel)
      .Field("LevelupJewelText", &UiPopup_YouareHere::LevelupJewelText)
      .Field("DeactiveButtonSprite", &UiPopup_YouareHere::DeactiveButtonSprite)
      .Field("ActiveButtonSprite", &UiPopup_YouareHere::ActiveButtonSprite);
}

}  // namespace game
