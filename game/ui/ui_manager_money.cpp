// UIManager's money and jewels: the balance, the icons that fly in to the
// counters, the money label, the point bar's stars, the pooled MAX / 2X / 3X
// labels and the upgrade effect, and the number and timer texts.
#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/sound.h"
#include "game/hub/global_event.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/point_ui.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_manager_parts.h"

namespace game {

using namespace ui_parts;

namespace {

// How far a fly-in icon bursts out before it heads for its counter, in
// canvas units (about the width of two icons).
constexpr float kFlyBurst = 80.0f;
constexpr float kFlyBurstSeconds = 0.2f;
constexpr float kFlyWaitSeconds = 0.2f;
// Each further icon waits this much longer, so that they arrive one after another. The first lands
// after 0.2 + 0.2 + 0.5 = 0.9 s; the last of ten (i = 9) waits 0.18 s more and lands after 1.08 s.
constexpr float kFlyWaitStep = 0.02f;
constexpr float kFlyHomeSeconds = 0.5f;
constexpr int kStars = 6;
constexpr float kStarScale = 0.5f;

}  // namespace

// --- money, jewels and numbers -----------------------------------------------

void UIManager::setMoney(int num) { GameInfo::SetMoney(std::max(num, 0)); }

void UIManager::setJewel(int num) { GameInfo::SetJewel(std::max(num, 0)); }

void UIManager::IncreaseMoney(int num) {
  // Added in 64 bits, because a balance near INT_MAX plus a reward would overflow an int. The sum
  // is cut to INT_MAX here, and setMoney keeps it from falling below 0 when num is negative.
  const int64_t sum = static_cast<int64_t>(GameInfo::Money()) + num;
  setMoney(static_cast<int>(std::min<int64_t>(sum, INT_MAX)));
}

bool UIManager::DecreaseMoney(int num) {
  const int money = GameInfo::Money();
  // All or nothing: with too little money the balance is untouched and the caller gets false. An
  // exact match succeeds and leaves 0.
  if (money < num) return false;
  setMoney(money - num);
  return true;
}

// With too few jewels the shop opens and the callback is dropped, so the purchase is not resumed
// later. Otherwise the jewels are taken first, and the callback already sees the lowered balance.
void UIManager::OnBtnJewel(int jewel, std::function<void()> callback) {
  const int have = GameInfo::Jewel();
  if (have < jewel) {
    GlobalEvent::I()->OpenPopupShop();
    return;
  }
  setJewel(have - jewel);
  if (callback) callback();
}

// Digits are cut off, not rounded, so a price never looks higher than it is: 1234567 gives m = 1,
// r = 234567, d = 23 and "1.23M", while 999999 gives "999.99K". Below 1000 the number is written
// as it stands.
std::string UIManager::GetNumberStr(int num) {
  if (num >= 1000000) {
    const int m = num / 1000000, r = num % 1000000, d = r / 10000;
    if (r >= 100000) return fmt::format("{}.{}M", m, d);
    // Here d is a single digit, so the leading zero is written into the format: 1050000 gives r =
    // 50000, d = 5 and "1.05M". Without it the text would read 1.5M.
    if (r >= 10001) return fmt::format("{}.0{}M", m, d);
    return fmt::format("{}M", m);
  }
  if (num >= 1000) {
    const int k = num / 1000, r = num % 1000, d = r / 10;
    if (r >= 100) return fmt::format("{}.{}K", k, d);
    if (r >= 11) return fmt::format("{}.0{}K", k, d);
    return fmt::format("{}K", k);
  }
  return std::to_string(num);
}

// Unpadded text for the order panels: 59 gives "59S", 60 gives "1M 0S" and 125 gives "2M 5S". A
// negative time gives an empty string.
std::string UIManager::SetTimer(int num) {
  if (num < 0) return {};
  if (num < 60) return fmt::format("{}S", num);
  return fmt::format("{}M {}S", num / 60, num % 60);
}

// Padded clock text without an hours field: 125 gives "02:05" and 3600 gives "60:00". Negative
// times show as "00:00".
std::string UIManager::TimerText(int seconds) {
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void UIManager::PlayTakeMoney(int moneyNum, bool isText) { PlayTakeMoneyFrom(moneyNum, isText, nullptr); }

// The label shows the amount at once, but the balance rises only when FlyIcons runs the credit,
// which is when the last icon lands. Code that reads GameInfo::Money right after this call still
// sees the old balance.
void UIManager::PlayTakeMoneyFrom(int moneyNum, bool isText, engine::Transform* from) {
  if (isText) ShowMoneyLabel(moneyNum);
  // The icons are in the air for about a second, so the callback holds a Ref and not a bare this.
  // If the manager is gone by then, the money is written straight to GameInfo.
  engine::Ref<UIManager> self = this;
  FlyIcons(OP_GUI_Money.Get(), kMoneyIcons, kMoneyIconScale, from, moneyToTrans.Get(), [self, moneyNum] {
    // Rewards are money the books did not see on a pile.
    engine::Summary::Add("money_rewards", moneyNum);
    if (self)
      self->IncreaseMoney(moneyNum);
    else
      GameInfo::SetMoney(std::max(GameInfo::Money() + moneyNum, 0));
  });
}

void UIManager::PlayTakeJewel(int moneyNum, int viewNum) { PlayTakeJewel(moneyNum, viewNum, nullptr); }

// moneyNum is what gets credited and viewNum only how many icons fly, as with 100 jewels shown by
// 10 icons. viewNum has to be at least 1, since FlyIcons returns without crediting when there is
// nothing to fly.
void UIManager::PlayTakeJewel(int moneyNum, int viewNum, engine::Transform* from) {
  FlyIcons(OP_GUI_JEWEL.Get(), viewNum, kJewelIconScale, from, jewelToTrans.Get(),
           [moneyNum] { GameInfo::SetJewel(std::max(GameInfo::Jewel() + moneyNum, 0)); });
}
// Each icon bursts from a point near the screen centre in a random direction, waits, flies to
// target and returns to the pool. credit hangs on the last icon; prepare, if given, runs on every
// icon before it is placed.
void UIManager::FlyIcons(engine::GameObject* prefab, int count, float scale, engine::Transform* from,
                         engine::Transform* target, std::function<void()> credit,
                         std::function<void(engine::GameObject&)> prepare, const char* sound) {
  Port<Sound>::Get().PlaySound(sound);
  if (count <= 0) return;
  engine::Transform* parent = from ? from : IngameObj.Get();
  if (!parent) parent = &transform();
  if (!prefab) {
    // Without icons to fly, the amount still arrives.
    engine::log::Error(kLog, "UIManager ] fly-in icon ERROR");
    if (credit) credit();
    return;
  }
  const engine::Vec2 start =
      ScreenPixelToCanvas(engine::Vec2(static_cast<float>(engine::Screen::Width() / 2),
                                       static_cast<float>(engine::Screen::Height() / 2 + kFlyStartRaise)));
  // Without a target that has a RectTransform the icons burst out and come back to where they
  // started, and the credit still runs at the end.
  engine::Vec2 end = start;
  if (target)
    if (auto* trt = target->gameObject().GetComponent<engine::RectTransform>()) end = hud::CanvasPointOf(*trt);

  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = TakeFromPool(prefab);
    if (!icon) continue;
    icon->transform().SetParent(parent, false);
    // Parent, scale, anchors and position are all set again for each icon, because one from the
    // pool may still carry those of its last flight.
    icon->transform().SetLocalScale(scale);
    if (prepare) prepare(*icon);
    engine::RectTransform* rt = RectOf(*icon);
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f);
    hud::PlaceAtCanvasPoint(*rt, start);

    const float angle = static_cast<float>(engine::Random::Game().Range(0, 360)) * engine::kDeg2Rad;
    // A point on a circle of radius kFlyBurst around the start: an angle of 90 degrees gives start
    // + (0, 80).
    const engine::Vec2 burst = start + engine::Vec2(std::cos(angle), std::sin(angle)) * kFlyBurst;
    auto get = [rt] { return hud::CanvasPointOf(*rt); };
    auto set = [rt](engine::Vec2 p) { hud::PlaceAtCanvasPoint(*rt, p); };
    // Only one icon carries the credit, so the amount is paid once however many icons fly.
    const bool last = i == count - 1;
    engine::Ref<engine::GameObject> iconRef = icon;
    engine::tween::NewSequence()
        .Append(engine::tween::To(*rt, get, set, burst, kFlyBurstSeconds))
        .AppendInterval(kFlyWaitSeconds + kFlyWaitStep * static_cast<float>(i))
        .Append(engine::tween::To(*rt, get, set, end, kFlyHomeSeconds).SetEase(engine::Ease::InQuad))
        .AppendCallback([iconRef, last, credit] {
          if (last && credit) credit();
          if (engine::GameObject* g = iconRef.Get()) PoolManager::I()->Despawn(g);
        })
        .SetLink(*icon);
  }
}

void UIManager::ShowMoneyLabel(int amount) {
  engine::GameObject* label = moneyTxtUI.Get();
  if (!label) return;
  label->SetActive(true);
  SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
  // An earlier label's sequence would otherwise reach its hiding step and switch off the new
  // amount too soon. Each label stays for 0.5 + 3.0 = 3.5 s from its own start.
  live_.moneyLabelSeq.Kill();
  engine::Transform& t = label->transform();
  engine::Ref<engine::GameObject> ref = label;
  live_.moneyLabelSeq = engine::tween::NewSequence();
  live_.moneyLabelSeq.AppendCallback([&t] { t.SetLocalScale(0.2f); })
      .Append(engine::tween::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
      .AppendInterval(3.0f)
      .AppendCallback([ref] {
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
      })
      .SetLink(*label);
  // Two counts running at once would write different numbers to the same text in turn, so the old
  // one is stopped first.
  StopCoroutine(live_.moneyLabelCount);
  live_.moneyLabelCount = StartCoroutine(MoneyLabelCountIE(amount));
}

engine::Routine UIManager::MoneyLabelCountIE(int amount) {
  if (amount <= 0) {
    SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
    co_return;
  }
  float value = 0;
  while (value < static_cast<float>(amount)) {
    SetText(moneyTxtUI_txt, "$" + std::to_string(static_cast<int>(value)));
    co_await engine::NextFrame();
    // The step grows with the amount, so any count takes about one second: for 500 at 0.02 s a
    // frame it is 10 per frame, or 50 frames. The last step may overshoot, which is why the exact
    // amount is written after the loop.
    value += static_cast<float>(amount) * engine::Time::DeltaTime();
  }
  SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
}

void UIManager::InitPoint() {
  if (GameInfo* gi = GameInfo::Instance()) gi->SetStageLevel();
  if (PointUI* p = pointUI.Get()) p->SetPointInit();
}

void UIManager::SetPointText() {
  // GameInfo has recomputed the stage level before it calls this.
  PointStarAni();
  if (PointUI* p = pointUI.Get()) p->Open();
}

void UIManager::PointStarAni() {
  PointUI* bar = pointUI.Get();
  engine::GameObject* icon = bar ? bar->IconCur.Get() : nullptr;
  const int child = GameInfo::StageNumber() - 1;
  // The stars fly to the bar's store icon; they credit nothing themselves.
  FlyIcons(
      OP_PointStar.Get(), kStars, kStarScale, nullptr, icon ? &icon->transform() : nullptr, {},
      [child](engine::GameObject& star) {
        engine::Transform& t = star.transform();
        // Every child is set, not just the wanted one, because a star from the pool may still show
        // the picture of another store. Store 1 shows child 0.
        for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->gameObject().SetActive(i == child);
      },
      "get_star");
}

engine::GameObject* UIManager::GetMaxUI() {
  if (!OP_MaxUI) engine::log::Error(kLog, "UIManager ] OP_MaxUI ERROR");
  return TakeFromPool(OP_MaxUI.Get());
}

engine::GameObject* UIManager::Get2XUI() {
  if (!OP_2X_UI) engine::log::Error(kLog, "UIManager ] OP_2X_UI ERROR");
  return TakeFromPool(OP_2X_UI.Get());
}

engine::GameObject* UIManager::Get3XUI() {
  if (!OP_3X_UI) engine::log::Error(kLog, "UIManager ] OP_3X_UI ERROR");
  return TakeFromPool(OP_3X_UI.Get());
}

void UIManager::OnCounterUI_Order(engine::Transform* trans) {
  engine::GameObject* prefab = OP_CounterOrderUI.Get();
  if (!prefab) {
    engine::log::Error(kLog, "UIManager ] OP_CounterOrderUI ERROR");
    return;
  }
  if (engine::GameObject* g = TakeFromPool(prefab)) g->transform().SetParent(trans, false);
}

// An effect made for the screen is placed on its canvas: `pos` is then a
// canvas point (x, y); any other goes to `pos` in the world.
void UIManager::CreateFx_UIUpgrade(engine::Vec3 pos) {
  const engine::GameObject* fx = fx_upgrade.Get();
  if (!fx) return;
  engine::Transform* parent = fx_canvas.Get();
  engine::GameObject* made = engine::GameObject::Instantiate(*fx, pos, engine::QuatIdentity(), parent);
  if (!made) return;
  if (auto* rt = made->GetComponent<engine::RectTransform>()) {
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f);
    hud::PlaceAtCanvasPoint(*rt, engine::Vec2(pos.x, pos.y));
  }
  // Kept so that DeleteFx_UIUpgrade can remove the effects together, which closing the HR or the
  // upgrade panel does.
  upgradeFx.push_back(made);
}

void UIManager::DeleteFx_UIUpgrade() {
  for (auto& fx : upgradeFx)
    if (engine::GameObject* g = fx.Get()) engine::GameObject::Destroy(g);
  upgradeFx.clear();
}

}  // namespace game
