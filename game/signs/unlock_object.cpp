// The unlock group: hidden until built, then its station is set up.
#include "game/signs/unlock_object.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/door_scene.h"
#include "game/signs/register_signs.h"
#include "game/signs/sign_host.h"
#include "game/signs/staff_desk.h"
#include "game/signs/store_events.h"
#include "game/world/hud.h"
#include "game/world/tutorial_steps.h"

namespace game {

// The collider is looked up and switched off here, and AfterUnlockObject switches it on, so the
// piece does not collide before its group is finished.
void UnlockObject::OnEnable() {
  if (auto* sign = UnlockSignObject.Get()) sign->gameObject().SetActive(false);
  if (auto* piece = MyObject.Get()) {
    piece->SetActive(false);
    checkCollider_ = piece->GetComponent<engine::BoxCollider>();
    if (auto* c = checkCollider_.Get()) c->SetEnabled(false);
  }
}

void UnlockObject::OfferUpgradeSign(ObjectType station) {
  BuildSign_upgrade* sign = Port<SignHost>::Get().UpgradeSign(station);
  if (!sign) return;
  sign->gameObject().SetActive(true);
  // Must follow the activation, because BuildSign_upgrade::OnEnable sets this lock on staff and
  // level signs.
  sign->isBuild = false;
}

// Sets up a finished group by its Type: the upgrade sign is offered first where level and tutorial
// allow it, then the station is started. Without GameInfo it stops early, leaving the collider off
// and the sign's lock untouched.
void UnlockObject::AfterUnlockObject() {
  SignHost& host = Port<SignHost>::Get();
  GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error("UnlockObject", "UnlockObject ] GameInfo ERROR");
    return;
  }
  const int tutorial = gi->GetTutorialNumber();
  const TutorialSteps& steps = TutorialSteps::ForStage(GameInfo::StageNumber());
  const int level = gi->GetGimmickLevel(Type);
  const bool pastSteps = tutorial > TutorialSteps::kStationSignsAfter;
  auto init = [&host](ObjectType t) { host.InitStation(t); };
  switch (Type) {
    case ObjectType::PackingTable:
      Port<StaffDesk>::Get().EmployStationed(Type);
      // The limit is one lower than for the other stations: at level 3 a machine still offers its
      // sign, the packing table does not.
      if (level <= 2 && pastSteps) OfferUpgradeSign(Type);
      init(Type);
      break;
    case ObjectType::Machine1:
    case ObjectType::Machine2:
      if (level <= 3 && pastSteps) OfferUpgradeSign(Type);
      init(Type);
      break;
    case ObjectType::DrivingThr:
      // The drive-through waits for its own hiring step in the stage's tutorial and ignores
      // pastSteps; the counter below needs both.
      if (tutorial >= steps.GetEmployDriveThrNumber() && level <= 3) OfferUpgradeSign(Type);
      init(Type);
      break;
    case ObjectType::Counter:
      if (tutorial >= steps.GetEmployCounterNumber() && level <= 3 && pastSteps) OfferUpgradeSign(Type);
      init(Type);
      break;
    case ObjectType::ClothesStand:
      init(Type);
      break;
    case ObjectType::SaleEvent:
    case ObjectType::FanSignEvent:
      if (host.IsEventFirst(Type)) Port<StoreEvents>::Get().StartEventSale(Type);
      break;
    default:
      break;
  }
  if (auto* c = checkCollider_.Get()) c->SetEnabled(true);
  // Runs for every Type, including those the switch does nothing for.
  StartCoroutine(UnlockSignIE());
}

engine::Routine UnlockObject::UnlockSignIE() {
  co_await engine::WaitForSeconds(kSignUnlockDelay);
  // The sign is fetched after the wait, as it may have gone in the meantime.
  if (auto* sign = UnlockSignObject.Get()) sign->isBuild = false;
}

// The event is raised from the scene's callback, so listeners hear of the door only when the scene
// is over. The callback holds a Ref and does nothing if the group is gone by then.
void UnlockObject::AfterCreateDoor() {
  engine::Ref<UnlockObject> self = this;
  Port<DoorScene>::Get().PlayDoorScene(*this, [self] {
    UnlockObject* door = self.Get();
    if (!door) return;
    // The second store's door brings the mission list in.
    if (GameInfo::StageNumber() == 2) Port<Hud>::Get().OnOffMissionButton(true);
    door->fucExecuted.Raise();
  });
}

}  // namespace game

// ---- scene file binding

namespace game {

// checkCollider_ is left out because OnEnable finds it from MyObject.
void BindUnlockObject() {
  using engine::Registry;
  Registry::Component<UnlockObject>("UnlockObject")
      .Field("Type", &UnlockObject::Type)
      .Field("UnlockSignObject", &UnlockObject::UnlockSignObject)
      .Field("MyObject", &UnlockObject::MyObject);
}

}  // namespace game
