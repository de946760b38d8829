// The player's payment loop on a money sign.
#include "game/signs/sign_pay_run.h"

#include "engine/core/gameobject.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/world/hud_widgets.h"

namespace game {

engine::Routine PayIntoSignIE(engine::Ref<BuildSign> sign, SignPayer payer) {
  auto keep = [&payer] { return !payer.keepPaying || payer.keepPaying(); };
  while (keep()) {
    BuildSign* s = sign.Get();
    if (!s || s->isBuild) break;
    // A build sign with nothing left needs no money at all.
    if (s->type == SignType::Build && s->total <= 0) {
      s->AfterBuildAnimation();
      break;
    }
    // A point sign's run ends quietly when the office has no points left.
    if (s->PaysWithPoints() && s->Balance() <= 0) break;
    if (!s->PaysWithPoints() && GameInfo::Money() <= 0) {
      Port<HudWidgets>::Get().OnSpeechFor(SignPayer::kNoMoneyBubble, SignPayer::kNoMoneySeconds);
      break;
    }
    co_await engine::WaitForSeconds(SignPayer::kStillCheck);
    s = sign.Get();
    if (!s || !keep()) break;
    if ((!payer.isMoving || !payer.isMoving()) && !s->isBuild && s->gameObject().ActiveInHierarchy()) {
      if (payer.startFlyingMoney && !s->PaysWithPoints()) payer.startFlyingMoney(s->moneyTrans.Get());
      if (!s->isCounting) s->FillBuildSign();
      break;
    }
  }
  if (BuildSign* s = sign.Get()) s->isBuild = false;
}

}  // namespace game
