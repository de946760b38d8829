// The set-ups both build scripts share.
#include "game/meta/script_helpers.h"

#include "engine/core/log.h"
#include "game/characters/ai_manager.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/meta/tutorial.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/store_events.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/stack.h"
#include "game/world/hud.h"

namespace game::script_helpers {

namespace {
// The arrow hangs this high over a staff sign.
const engine::Vec3 kOverSign(-0.2f, 3.0f, 0);
}  // namespace

// An empty ref gives null, which Tutorial::ArrowAt takes as no arrow.
engine::GameObject* PileObject(const engine::Ref<Stack>& pile) {
  Stack* s = pile.Get();
  return s ? &s->gameObject() : nullptr;
}

void ResetPlayer() {
  if (Player* p = Player::Instance()) p->OnReady();
}

void LayOutStart(Tutorial& t, bool arrow) {
  // Has to run within the step's set-up: it leaves the pile in firstMoney_, where SetUpRow looks
  // for it right after. The player is put back before the camera starts over on it.
  t.OfferFirstMoney(arrow);
  ResetPlayer();
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->InitCamera();
}

void FirstCustomer(Tutorial&) {
  if (AIManager* ai = AIManager::Instance()) ai->SetFirstCustomer();
}

void GimmickInit(ObjectType station) {
  if (GameInfo* gi = GameInfo::Instance()) gi->SetGimmickInit(station);
}

void HideStaffSign(Tutorial& t, ObjectType station) {
  StageManager* m = t.Manager();
  if (BuildSign_upgrade* s = m ? m->GetUpgradeSign(station) : nullptr) s->gameObject().SetActive(false);
}

void StaffSignStep(Tutorial& t, ObjectType station, bool counter) {
  t.ShowStaffSign(station);
  StageManager* m = t.Manager();
  if (!m) return;
  BuildSign_upgrade* sign = m->GetUpgradeSign(station);
  // The indicator goes to the station even when the sign is missing; without either, ArrowAt
  // leaves both markers as they are.
  engine::GameObject* at = counter ? (m->GetCounter() ? &m->GetCounter()->gameObject() : nullptr)
                                   : (m->GetDriveThr() ? &m->GetDriveThr()->gameObject() : nullptr);
  t.ArrowAt(sign ? &sign->gameObject() : nullptr, kOverSign, at);
}

void TutorialCustomer(Tutorial& t) {
  const ScriptStep* row = t.CurrentRow();
  if (!row) return;
  // The customer is requested with the row's arg; a CustomerSent row is done once AIManager's
  // special customer number is at 0.
  t.Num_specialCustomer = row->number;
  if (AIManager* ai = AIManager::Instance()) ai->SetSpecialCustomer(row->arg);
}

// Turns off the indicator but leaves arrowTarget, so a camera focus still running would point the
// indicator there again when it ends; ClearArrowTarget prevents that.
void IndicatorOffAndTutorialCustomer(Tutorial& t) {
  Port<Hud>::Get().OffArrowDirect();
  TutorialCustomer(t);
}

void ClearArrowTarget(Tutorial& t) {
  t.arrowTarget.Reset();
  Port<Hud>::Get().OffArrowDirect();
}

void StartRotation(Tutorial&) { Port<StoreEvents>::Get().StartRotationEvent(); }

void SaleEventFirst(Tutorial& t) {
  if (StagePrefab* s = t.myStage.Get()) s->SetSaleEventFirst(true);
}

void FanSignEventFirst(Tutorial& t) {
  if (StagePrefab* s = t.myStage.Get()) s->SetFanSignEventFirst(true);
}

void MachineClothesStep(Tutorial& t, int machine1_2, int level) {
  // Set before SetUpgradeMachine notes the entry level, since the step waits for a level above
  // that one: with 1 set here, it is done at 2. In the other order this write itself could end the
  // step.
  if (GameInfo* gi = GameInfo::Instance()) gi->SetClothesLv_Machine(machine1_2, level);
  t.SetUpgradeMachine(machine1_2);
}

}  // namespace game::script_helpers
