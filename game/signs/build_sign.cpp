// The floor sign's price set-up, payment run and completion.
#include "game/signs/build_sign.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/sound.h"
#include "game/signs/build_sign_fields.h"
#include "game/signs/register_signs.h"
#include "game/world/hud_widgets.h"

namespace game {

namespace {
// Runs a floor sign that the player pays into bit by bit until its price is met. SetData works out
// the price and what was already paid; FillBuildSign then starts ProgressIE, which moves money in
// chunks through TakeChunk and updates the label and fill. Each chunk is recorded as it is paid,
// so an interrupted payment resumes from the remainder. Once total reaches 0 the sign raises
// fucExecuted and, after a short delay, does its completion work. isCounting and run_ decide which
// routine may go on.
constexpr char kLog[] = "BuildSign";

// Clothes payments are stored under one of two machines, so reading, adding and clearing them must
// all map the type through here.
ObjectType MachineOf(ObjectType t) { return t == ObjectType::Machine1 ? ObjectType::Machine1 : ObjectType::Machine2; }
}  // namespace

GameInfo* BuildSign::Info() {
  GameInfo* gi = GameInfo::Instance();
  if (!gi) engine::log::Error(kLog, "BuildSign ] GameInfo ERROR");
  return gi;
}

float BuildSign::Progress(int priceNumber, int total) {
  if (priceNumber <= 0) return 1.0f;
  // The paid share of the price: a price of 100 with 25 left gives 0.75. A price of 0 counts as
  // fully paid above, which also avoids dividing by zero.
  return std::clamp(static_cast<float>(priceNumber - total) / static_cast<float>(priceNumber), 0.0f, 1.0f);
}

void BuildSign::Init(ObjectType objType) {
  myObjectType = objType;
  SetBuildSign();
}

void BuildSign::SetBuildSign() { SetData(myObjectType); }

void BuildSign::CreateBuildSign() { SetBuildSign(); }

void BuildSign::SetData(ObjectType objType) {
  myObjectType = objType;
  int price = 0, paid = 0;
  point = 0;
  if (GameInfo* gi = Info()) {
    switch (type) {
      case SignType::Employ:
      case SignType::Upgrade:
        price = gi->GetUpgradeCost(objType);
        paid = gi->GetOpenBuildSign_PayFor(type, objType);
        break;
      case SignType::UpgradeClothes: {
        const bool first = objType == ObjectType::Machine1;
        // The id is the machine's clothes level plus an offset: level 1 gives 301 for the first
        // machine and 303 for the second.
        const auto id = static_cast<ObjectType>(gi->GetClothesLv_Machine(first ? 1 : 2) + (first ? 300 : 302));
        price = gi->GetUnlockPrice(id);
        point = gi->GetUnlockPoint(id);
        paid = gi->GetOpenBuildSign_PayFor(type, MachineOf(objType));
        break;
      }
      case SignType::Build:
        price = gi->GetUnlockPrice(objType);
        point = gi->GetUnlockPoint(objType);
        paid = gi->GetOpenBuildSign_PayFor(type, objType);
        break;
      default:
        break;
    }
  }
  // A table without a price for the next level reads below 0.
  price = std::max(price, 0);
  // total is what is still owed: a price of 500 with 200 paid leaves 300 and a fill of 0.4.
  // SetProcces raises a negative result to 0.
  total = price - paid;
  priceNumber = price;
  remainPrice = total;
  SetProcces();
}

void BuildSign::SetProcces() {
  total = std::max(total, 0);
  SetPriceToUI(total);
  fillAmount = Progress(priceNumber, total);
}

void BuildSign::SetPriceToUI(int num) { priceTxt = Port<HudWidgets>::Get().FormatPrice(std::max(num, 0)); }

void BuildSign::SetTypeImg(SignType t) {
  if (auto* g = imgEmploy.Get()) g->SetActive(t == SignType::Employ);
  if (auto* g = imgTime.Get()) g->SetActive(t == SignType::Upgrade);
}

void BuildSign::ShowFirstChild(bool on) {
  if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(on);
}

void BuildSign::Reset() {
  fillAmount = 0;
  const bool clothes = type == SignType::UpgradeClothes;
  if (GameInfo* gi = Info()) gi->InitUpgrade_PayFor(type, clothes ? MachineOf(myObjectType) : myObjectType);
  // Set up after the paid amount is cleared, so the next level's price is
  // shown whole.
  if (clothes) SetBuildSign();
  ShowFirstChild(false);
}

void BuildSign::StopProgress() {
  isCounting = false;
  timer = 0;
  // A new number makes a routine still waiting on its next frame leave, even if isCounting is true
  // again by then.
  ++run_;
}

void BuildSign::UnLockAni() {
  if (!isCounting) FillBuildSign();
}

void BuildSign::FillBuildSign() {
  if (!IsActiveAndEnabled()) return;
  isCounting = true;
  timer = 0;
  // The new number also retires an earlier run, so two routines never take money for the same
  // sign.
  StartCoroutine(ProgressIE(++run_));
}

void BuildSign::StopFillBuildSign() { isCounting = false; }

int BuildSign::Balance() const { return GameInfo::Money(); }

bool BuildSign::TakeChunk(int chunk) {
  GameInfo* gi = Info();
  if (!gi) return false;
  const int before = GameInfo::Money();
  if (before < chunk) {
    // Something else spent money during the run: take nothing rather than
    // record money that never arrived.
    engine::log::Warn(kLog, "BuildSign ] balance {0} short of chunk {1}", before, chunk);
    return false;
  }
  if (HudWidgets* hud = Port<HudWidgets>::Find())
    hud->DecreaseMoney(chunk);
  else
    GameInfo::SetMoney(before - chunk);
  // Read back because the counter does the subtraction: from 120, a chunk of 5 must leave 115.
  // Otherwise nothing is recorded as paid in and the run ends.
  if (GameInfo::Money() != before - chunk) {
    engine::log::Warn(kLog, "BuildSign ] the money counter did not take chunk {0}", chunk);
    return false;
  }
  gi->SetOpenSign_PayFor(type, type == SignType::UpgradeClothes ? MachineOf(myObjectType) : myObjectType, chunk);
  engine::Summary::Add("money_paid_in", chunk);
  return true;
}

engine::Routine BuildSign::ProgressIE(int run) {
  const int amount = std::min(Balance(), total);
  remainPrice = amount;
  int paidChunks = 0;
  float interval = 0.02f;
  // Splits the amount into kChunks nearly equal parts. If kChunks were 10, an amount of 23 would
  // give q = 2 and r = 3: three chunks of 3, then seven of 2. With no remainder, q + 1 is the
  // exact share.
  const int q = (amount - 1) / kChunks;
  const int r = amount % kChunks;
  int chunk = q + 1;
  if (priceNumber < kSmallPrice && amount > 0) {
    // A small price goes one unit at a time, spread over duration; the test for a positive amount
    // prevents a division by zero.
    interval = duration / static_cast<float>(amount);
    chunk = 1;
  }
  Port<Sound>::Get().PlaySound("unlock_gauge");

  while (true) {
    // A replaced run leaves without touching isCounting, which now belongs to the newer one.
    if (!isCounting || run != run_) co_return;
    // Tested before the balance, so a sign paid off with the player's last money still completes.
    // A sign with nothing owed completes without taking any.
    if (total <= 0) {
      isCounting = false;
      fucExecuted.Raise();
      AfterAnimation(0.1f);
      co_return;
    }
    if (Balance() <= 0) {
      isCounting = false;
      co_return;
    }
    // The chunks are paced by the physics step, whatever the frame rate.
    timer += engine::Time::FixedDeltaTime();
    if (timer >= interval) {
      // remainPrice stays at the starting amount; requiring more than kChunks keeps q at 1 or
      // above.
      if (remainPrice > kChunks && r != 0 && paidChunks >= r) chunk = q;
      // Overrides the split near the end of the money or the debt, so the last units go singly.
      if (Balance() < kSmallPrice || total < kSmallPrice) chunk = 1;
      chunk = std::min(chunk, total);
      if (!TakeChunk(chunk)) {
        isCounting = false;
        co_return;
      }
      // Lowered after the payment went through, so the label never shows money that was not taken.
      total -= chunk;
      SetPriceToUI(total);
      fillAmount = Progress(priceNumber, total);
      ++paidChunks;
      timer = 0;
    }
    co_await engine::NextFrame();
  }
}

void BuildSign::AfterBuildAnimation() {
  fucExecuted.Raise();
  AfterAnimation(0.1f);
}

void BuildSign::AfterAnimation(float delayTime) {
  // A second request during the delay is ignored, so the completion work runs once.
  if (isAfterAniFuc) return;
  isAfterAniFuc = true;
  if (!StartCoroutine(AfterAnimationIE(delayTime))) {
    // An inactive sign cannot wait: complete now.
    isCounting = false;
    AfterAnimation_Fuc();
    isAfterAniFuc = false;
  }
}

engine::Routine BuildSign::AfterAnimationIE(float delay) {
  co_await engine::WaitForSeconds(delay);
  isCounting = false;
  // Cleared before the completion work, which may then ask for another completion.
  isAfterAniFuc = false;
  HudWidgets& hud = Port<HudWidgets>::Get();
  // The compass may point at another sign, which must keep its mark.
  if (engine::GameObject* target = hud.CompassTarget(); target && target->GetComponent<BuildSign>() == this)
    hud.ClearCompassTarget();
  // Last: the completion work may hide the sign, which ends this routine.
  AfterAnimation_Fuc();
}

void BuildSign::AfterAnimation_Fuc() {}

void BuildSign::OnPlayerEnter() {
  engine::tween::Scale(transform(), kActiveScale, 0.2f).SetEase(engine::Ease::OutBack).SetLink(gameObject());
}

void BuildSign::OnPlayerExit() {
  engine::tween::Scale(transform(), kRestScale, 0.1f).SetEase(engine::Ease::OutBack).SetLink(gameObject());
  // Leaving ends the payment at the routine's next check; chunks already paid stay recorded.
  StopFillBuildSign();
}

void BuildSign::OnDisable() {
  // A hidden sign's run and pending completion die with its routines.
  isCounting = false;
  // Left set, this flag would make AfterAnimation ignore every completion after the sign is shown
  // again.
  isAfterAniFuc = false;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindBuildSign() { SignFields<BuildSign>("BuildSign"); }

}  // namespace game
