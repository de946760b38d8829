// The store's build order: starting money, then one sign after the other.
#include "game/meta/opening_order.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/characters/follow_camera.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/meta/register_meta.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/machine.h"
#include "game/stations/stack_money.h"

namespace game {

namespace {
// Walks a store through its opening steps, with the saved tutorial number as its progress. Init
// either lays out the starting money or goes straight to OpenNext, which finds the first step
// above the number that has a sign and hands that sign to Await. When the sign is paid, its event
// saves the step's number and starts NextIE, which calls OpenNext again after a pause. Release
// drops the subscriptions, and Init begins with it so that it can be run again.
constexpr const char* kLog = "OpeningOrder";
// The starting money lies on the pile in bundles of a tenth.
constexpr int kFirstMoneyBundles = 10;

bool IsMachineStep(ObjectType t) {
  return t == ObjectType::Machine1_LvUp1 || t == ObjectType::Machine1_LvUp2 || t == ObjectType::Machine2_LvUp1 ||
         t == ObjectType::Machine2_LvUp2;
}
bool IsMachine1Step(ObjectType t) { return t == ObjectType::Machine1_LvUp1 || t == ObjectType::Machine1_LvUp2; }

// The tutorial number is the store's build progress: it is written to the
// store's record at once, so that a crash cannot lose a paid section.
void SetNumber(GameInfo& gi, int n) {
  gi.SetTutorialNumber(n);
  SaveLoadData::SaveCurrent();
}
}  // namespace

// The sign, the pile and their event handles are left out: they belong to the original's
// subscriptions, and a copy holding them would cancel those in its Release.
OpeningOrder::OpeningOrder(const OpeningOrder& other)
    : ComponentT(other), StageTutorial(other), isTutorial(other.isTutorial), arrowTarget(other.arrowTarget) {}

const TutorialSteps& OpeningOrder::Steps() const {
  const StageManager* m = StageManager::Instance();
  return TutorialSteps::ForStage(m ? m->StageNumber() : GameInfo::StageNumber());
}

void OpeningOrder::CameraMoveSet(engine::GameObject& target, float focusTime, float delayTime) {
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance())
    cam->CameraMoveTarget(&target.transform(), focusTime, delayTime);
}

void OpeningOrder::OnDisable() { Release(); }

void OpeningOrder::Release() {
  // The refs are needed to reach the events, so unsubscribing comes before the resets; with both
  // refs empty a further call only clears waiting_.
  if (BuildSign* s = awaitedSign_.Get()) s->fucExecuted.Unsubscribe(signHandle_);
  if (StackMoney* m = firstMoney_.Get()) m->fucExecuted.Unsubscribe(moneyHandle_);
  awaitedSign_.Reset();
  firstMoney_.Reset();
  waiting_ = ObjectType::None;
}

void OpeningOrder::Init() {
  Release();
  // A NextIE left from before would otherwise offer a second sign after its wait.
  StopAllCoroutines();
  GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error(kLog, "OpeningOrder : no GameInfo; no sign is offered");
    return;
  }
  const int doorStep = Steps().GetOpenObjectTutorialNumber(ObjectType::Door);
  // The number just below the Door's stands for the starting money collected. With the Door at 3,
  // a saved 0 or 1 lays the money out, while 2 goes on to the signs.
  if (gi->GetTutorialNumber() < doorStep - 1) {
    OfferFirstMoney(*gi, doorStep);
    return;
  }
  OpenNext();
}

void OpeningOrder::OfferFirstMoney(GameInfo& gi, int doorStep) {
  const StageManager* m = StageManager::Instance();
  const StagePrefab* stage = m ? m->myStage.Get() : nullptr;
  engine::GameObject* pileObj = stage ? stage->FirstMoney.Get() : nullptr;
  StackMoney* pile = pileObj ? pileObj->GetComponentInChildren<StackMoney>(true) : nullptr;
  if (!pile) {
    // Without a pile the starting money cannot be handed out; go on without.
    engine::log::Warn(kLog, "OpeningOrder : the store has no starting money pile");
    SetNumber(gi, doorStep - 1);
    OpenNext();
    return;
  }
  pileObj->SetActive(true);
  const int price = gi.GetUnlockPrice(ObjectType::None);
  pile->isFirstMoney = true;
  // A price of 200 gives bundles of 20; a price of 5 would divide to 0 and is raised to 1.
  pile->StackOnce(std::max(1, price / kFirstMoneyBundles), price, 1);
  firstMoney_ = pile;
  engine::Ref<OpeningOrder> self(this);
  moneyHandle_ = pile->fucExecuted.Subscribe([self, doorStep] {
    OpeningOrder* o = self.Get();
    GameInfo* info = GameInfo::Instance();
    if (!o || !info) return;
    if (StackMoney* p = o->firstMoney_.Get()) p->gameObject().SetActive(false);
    o->firstMoney_.Reset();
    // Saved as soon as the pile is collected, so a restart takes the OpenNext way in Init and does
    // not hand the money out twice.
    SetNumber(*info, doorStep - 1);
    o->OpenNext();
  });
}

// Steps are expected in rising order, as n is read once and each step passed writes its own
// number. From 4 with steps 3, 5 and 8, where 5 has no sign: 3 is skipped, 5 is saved as passed,
// then 7 is saved while the sign of 8 waits, and paying it saves 8.
void OpeningOrder::OpenNext() {
  GameInfo* gi = GameInfo::Instance();
  StageManager* m = StageManager::Instance();
  if (!gi || !m) return;
  const int n = gi->GetTutorialNumber();
  for (const OpeningStep& step : Steps().OpeningOrder()) {
    if (step.number <= n) continue;
    if (IsMachineStep(step.type)) {
      Machine* machine = IsMachine1Step(step.type) ? m->machine1.Get() : m->machine2.Get();
      BuildSign_clothes* sign = machine ? machine->upgradeClothes.Get() : nullptr;
      if (sign && machine->gameObject().ActiveInHierarchy()) {
        SetNumber(*gi, step.number - 1);
        sign->gameObject().SetActive(true);
        sign->Init(machine->Type());
        Await(*sign, step.type, step.number);
        return;
      }
    } else if (step.type != ObjectType::Counter_employ && step.type != ObjectType::DrivingThr_employ) {
      const UnlockObject* section = m->GetUnlockObject(step.type);
      if (section && section->UnlockSignObject) {
        SetNumber(*gi, step.number - 1);
        if (BuildSign* sign = m->OpenBuildSign(step.type, false, false)) {
          Await(*sign, step.type, step.number);
          return;
        }
      }
    }
    // Staff posts come with the staff; anything else this store cannot offer.
    engine::log::Info(kLog, "OpeningOrder : step {} ({}) has no sign in this store; stepped over", step.number,
                      ToInt(step.type));
    SetNumber(*gi, step.number);
    // A staff post the store has stands once its step is passed, as a
    // restart from the saved number shows it.
    if (UnlockObject* post = m->GetUnlockObject(step.type)) {
      if (engine::GameObject* piece = post->MyObject.Get()) piece->SetActive(true);
      if (BuildSign_build* sign = post->UnlockSignObject.Get()) sign->gameObject().SetActive(false);
      post->AfterUnlockObject();
    }
  }
  waiting_ = ObjectType::None;
  isTutorial = false;
  engine::log::Info(kLog, "OpeningOrder : every section is open");
}

void OpeningOrder::Await(BuildSign& sign, ObjectType type, int number) {
  waiting_ = type;
  awaitedSign_ = &sign;
  engine::Ref<OpeningOrder> self(this);
  signHandle_ = sign.fucExecuted.Subscribe([self, number] {
    OpeningOrder* o = self.Get();
    GameInfo* info = GameInfo::Instance();
    if (!o || !info) return;
    // Dropped before anything else, so a sign firing again cannot write the number or start NextIE
    // a second time.
    if (BuildSign* s = o->awaitedSign_.Get()) s->fucExecuted.Unsubscribe(o->signHandle_);
    o->awaitedSign_.Reset();
    o->waiting_ = ObjectType::None;
    SetNumber(*info, number);
    o->StartCoroutine(o->NextIE());
  });
}

engine::Routine OpeningOrder::NextIE() {
  // The number is already saved here, so a stop during the wait loses nothing: Init then offers
  // the next step at once.
  co_await engine::WaitForSeconds(kNextDelay);
  OpenNext();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindOpeningOrder() {
  using engine::Registry;
  Registry::Component<OpeningOrder>("OpeningOrder")
      .Field("isTutorial", &OpeningOrder::isTutorial)
      .Field("arrowTarget", &OpeningOrder::arrowTarget);
}

}  // namespace game
