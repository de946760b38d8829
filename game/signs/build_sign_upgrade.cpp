// The station's staff and level sign.
#include "game/signs/build_sign_upgrade.h"

#include <string>

#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/hub/global_event.h"
#include "game/signs/build_sign_fields.h"
#include "game/signs/player_payment.h"
#include "game/signs/register_signs.h"
#include "game/signs/sign_host.h"
#include "game/signs/staff_desk.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {
// The highest level at which a station still offers a level sign.
constexpr int kLastOfferedLevel = 3;
}  // namespace

// Runs on every activation, so a sign that comes back under the player starts locked. The base
// class goes first and the lock last, and a caller that wants the sign payable at once has to
// clear isBuild after activating it, as UnlockObject::OfferUpgradeSign does.
void BuildSign_upgrade::OnEnable() {
  BuildSign::OnEnable();
  if (type == SignType::Employ || type == SignType::Upgrade) isBuild = true;
}

// The station must be stored before SetBuildSign, which looks up level, kind and price by it.
void BuildSign_upgrade::Init(ObjectType objType) {
  myObjectType = objType;
  SetBuildSign();
  if (auto* fx = fx_upgrade.Get()) fx->SetActive(false);
}

// Works as a chain of gates: each one that fails hides the sign and returns, so the price is
// loaded only for a sign that stays visible. Without GameInfo the sign is left as it was.
void BuildSign_upgrade::SetBuildSign() {
  GameInfo* gi = Info();
  if (!gi) return;
  const int level = gi->GetGimmickLevel(myObjectType);
  if (level > kLastOfferedLevel) {
    Hide();
    return;
  }
  gameObject().SetActive(true);
  const bool stage1 = GameInfo::StageNumber() == 1;
  const int tutorial = gi->GetTutorialNumber();
  type = SignType::Upgrade;
  if (myObjectType == ObjectType::Counter || myObjectType == ObjectType::DrivingThr) {
    const bool stationed = Port<SignHost>::Get().IsWorkerStationed(myObjectType);
    // Hiring needs both conditions. An unstaffed counter at level 1 gets a level sign, and so does
    // a staffed one at level 0.
    type = !stationed && level == 0 ? SignType::Employ : SignType::Upgrade;
    SetTypeImg(type);
    // In stage 1 the counter's sign shows at exactly one tutorial step, then again once the
    // tutorial is past kStage1CounterSignAfter.
    if (stage1 && myObjectType == ObjectType::Counter && tutorial != TutorialSteps::kStage1CounterSignStep &&
        tutorial <= TutorialSteps::kStage1CounterSignAfter) {
      Hide();
      return;
    }
  }
  // The packing table has its own cap, checked on top of kLastOfferedLevel.
  if (myObjectType == ObjectType::PackingTable && level >= GameInfo::GimmickLevelCap(ObjectType::PackingTable)) {
    Hide();
    return;
  }
  if (stage1 && (myObjectType == ObjectType::PackingTable || myObjectType == ObjectType::Machine1) &&
      tutorial <= TutorialSteps::kStage1CounterSignAfter) {
    Hide();
    return;
  }
  gi->AddUpgradeSign(myObjectType);
  ShowFirstChild(true);
  SetData(myObjectType);
  transform().SetLocalScale(kRestScale);
}

// A hire also passes through Upgrade, so it raises the station's level as a level sign does. Any
// other type returns before that and changes nothing.
void BuildSign_upgrade::AfterAnimation_Fuc() {
  if (type == SignType::Upgrade) {
    Reset();
    Port<PlayerPayment>::Get().EndPlayerPayment();
  } else if (type == SignType::Employ) {
    Reset();
    Port<StaffDesk>::Get().EmployStationed(myObjectType);
  } else {
    return;
  }
  Upgrade();
}

void BuildSign_upgrade::Upgrade() {
  if (auto* fx = fx_upgrade.Get()) fx->SetActive(true);
  GameInfo* gi = Info();
  if (!gi) return;
  // Checked before raising: a station at level 3 may still go to 4, one already at 4 may not.
  if (gi->GetGimmickLevel(myObjectType) > kLastOfferedLevel) {
    Hide();
    return;
  }
  gi->SetGimmickLevelUp(myObjectType);
  // The cost is read after the level went up, so it belongs to the next level; 0 means there is
  // nothing more to sell.
  if (gi->GetGimmickLevel(myObjectType) > 0 && gi->GetUpgradeCost(myObjectType) == 0) {
    Hide();
    return;
  }
  StartCoroutine(NextLevelIE());
}

engine::Routine BuildSign_upgrade::NextLevelIE() {
  co_await engine::WaitForSeconds(kNextLevelDelay);
  CreateBuildSign();
}

// --------------------------------------------------------- free-upgrade offer

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.Get()) o->SetActive(on);
}

int OfferJewels() { return GameProperty::I()->JewelDefalt; }

}  // namespace

// Strictly fewer: a player holding exactly the offer's price pays with jewels.
bool BuildSign_upgrade::OfferWantsAd() const { return GameInfo::Jewel() < OfferJewels(); }

void BuildSign_upgrade::SetUpgradeEvent() {
  Show(moneyObj, false);
  isEvent = true;
  // The badges follow the balance at this moment; OfferIE asks again once the gauge is full.
  const bool ad = OfferWantsAd();
  Show(adsObj, ad);
  Show(jewelObj, !ad);
  if (!ad) {
    if (engine::GameObject* badge = jewelObj.Get())
      if (auto* text = badge->GetComponentInChildren<engine::Text>(true)) text->SetText(std::to_string(OfferJewels()));
    Show(backImg, false);
    Show(backImg_jewel, true);
  }
  // Without this the timer of an earlier offer would cut the new one short of its 30 seconds.
  mySequence.Kill();
  engine::Ref<BuildSign_upgrade> self(this);
  mySequence = zrUtil::DelayCallback(kOfferSeconds, [self] {
    if (BuildSign_upgrade* s = self.Get()) s->OffUpgradeEvent();
  });
}

// Clearing isEvent sends FillBuildSign back to money and makes a reward that arrives later count
// for nothing.
void BuildSign_upgrade::OffUpgradeEvent() {
  Show(moneyObj, true);
  Show(backImg, true);
  Show(backImg_jewel, false);
  Show(adsObj, false);
  Show(jewelObj, false);
  isEvent = false;
}

void BuildSign_upgrade::FillBuildSign() {
  if (!isEvent) {
    BuildSign::FillBuildSign();
    return;
  }
  // isCounting doubles as the guard against a second fill while one is running.
  if (!IsActiveAndEnabled() || isCounting) return;
  isCounting = true;
  StartCoroutine(OfferIE());
}

engine::Routine BuildSign_upgrade::OfferIE() {
  // The gauge fills in a second; then the sign asks for its price.
  for (float t = 0; t < kOfferFill; t += engine::Time::DeltaTime()) {
    fillAmount = t / kOfferFill;
    co_await engine::NextFrame();
    // Clearing isCounting from outside cancels the fill at the next frame, before anything is
    // asked for or paid.
    if (!isCounting) {
      fillAmount = 0;
      co_return;
    }
  }
  fillAmount = 1;
  co_await engine::WaitForSeconds(kOfferAsk);
  // Released before the advertisement, whose reward comes through a callback after this routine
  // has ended.
  isCounting = false;
  if (OfferWantsAd()) {
    fillAmount = 0;
    engine::Ref<BuildSign_upgrade> self(this);
    GlobalEvent::I()->ShowAdsReward([self] {
      BuildSign_upgrade* s = self.Get();
      // A late reward after the offer ran out still pays nothing.
      if (!s || !s->isEvent) return;
      GlobalEvent::I()->StageAnalyticsLog(GameInfo::StageNumber(), "ADS_REWARD", "REWARD_UPGRADE");
      s->OfferPaid();
    });
    co_return;
  }
  const int price = OfferJewels();
  if (GameInfo::Jewel() < price) {
    // Jewels went elsewhere during the fill: no upgrade.
    fillAmount = 0;
    co_return;
  }
  GameInfo::SetJewel(GameInfo::Jewel() - price);
  OfferPaid();
}

// Enters the same completion as a money payment, without delay. The timer is killed so that it
// cannot end a later offer.
void BuildSign_upgrade::OfferPaid() {
  AfterAnimation(0);
  mySequence.Kill();
  OffUpgradeEvent();
}

}  // namespace game

// ---- scene file binding

namespace game {

// mySequence is not bound, since it exists only while an offer runs.
void BindBuildSignUpgrade() {
  SignFields<BuildSign_upgrade>("BuildSign_upgrade")
      .Field("moneyObj", &BuildSign_upgrade::moneyObj)
      .Field("adsObj", &BuildSign_upgrade::adsObj)
      .Field("jewelObj", &BuildSign_upgrade::jewelObj)
      .Field("backImg", &BuildSign_upgrade::backImg)
      .Field("backImg_jewel", &BuildSign_upgrade::backImg_jewel)
      .Field("fx_upgrade", &BuildSign_upgrade::fx_upgrade)
      .Field("isEvent", &BuildSign_upgrade::isEvent);
}

}  // namespace game
