// The store root: its start, its rebuild from the save and its resets.
#include "game/stage/stage_prefab.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/characters/ai_manager.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_load_data.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/hub/localization.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/unlock_object.h"
#include "game/stage/game_controller.h"
#include "game/stage/register_stage.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_tutorial.h"
#include "game/stations/machine.h"
#include "game/world/hud.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {
constexpr const char* kLog = "StagePrefab";
constexpr float kToastSeconds = 3.0f;

// The HR and upgrade sections show their third child while not built.
void ShowMarker(UnlockObject& section, bool on) {
  if (section.Type != ObjectType::HR && section.Type != ObjectType::Upgrade) return;
  const auto& children = section.transform().Children();
  if (children.size() > 2) children[2]->gameObject().SetActive(on);
}

// Asks the stage manager's tutorial first, so the rebuild and the tutorial go by the same opening
// numbers. The table for the store number answers when there is no stage manager or it has no
// tutorial.
const TutorialSteps& StepsFor(int stageNumber) {
  if (StageManager* m = StageManager::Instance())
    if (StageTutorial* t = m->Tutorial()) return t->Steps();
  return TutorialSteps::ForStage(stageNumber);
}

// The clothes level a machine stands at for a tutorial number.
int ClothesLevel(const TutorialSteps& steps, int tutorialNumber, ObjectType lvUp1, ObjectType lvUp2) {
  // The higher step is tested first because a number that has reached it has normally passed the
  // lower one too. If lvUp1 opens at 5 and lvUp2 at 9, then 4 gives level 1, 7 gives 2 and 9 gives
  // 3.
  if (tutorialNumber >= steps.GetOpenObjectTutorialNumber(lvUp2)) return 3;
  if (tutorialNumber >= steps.GetOpenObjectTutorialNumber(lvUp1)) return 2;
  return 1;
}

// Every employee, roaming worker, customer and car back to the pools, and
// the director's chores from the start.
void ReleaseCharacters() {
  if (AIManager* ai = AIManager::Instance()) {
    ai->ReleaseAll();
    ai->Init();
  }
}

void ShowPlayerReady() {
  if (Player* p = detail::FindFirstInLoadedScenes<Player>()) p->OnReady();
}
}  // namespace

// Walks only the direct children of buildAll and skips those without an UnlockObject. The list is
// built anew on each call and holds plain pointers, so use it at once instead of storing it. With
// no buildAll it is empty, and loops over it do nothing.
std::vector<UnlockObject*> StagePrefab::Sections() const {
  std::vector<UnlockObject*> out;
  if (const engine::GameObject* all = buildAll.Get())
    for (engine::Transform* c : all->transform().Children())
      if (UnlockObject* u = c->gameObject().GetComponent<UnlockObject>()) out.push_back(u);
  return out;
}

// The order matters: old characters are released before SetUnlock hires the saved staff, and the
// markers are shown before SetUnlock hides those of built sections. The HUD starts after the
// rebuild, once the points are set.
void StagePrefab::Init() {
  engine::log::Info(kLog, "Stage Init()");
  StopAllCoroutines();
  if (AIManager* ai = AIManager::Instance()) ai->ReleaseAll();
  if (engine::GameObject* g = DrivingThr_sign.Get()) g->SetActive(false);
  if (engine::GameObject* g = BlockIntoStore.Get()) g->SetActive(false);
  for (UnlockObject* u : Sections()) ShowMarker(*u, true);
  isCounterOpen = isDriveThrOpen = false;
  SetUnlock();
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (initRotationEvent) initRotationEvent();
  if (AIManager* ai = AIManager::Instance()) ai->Init();
  Port<Hud>::Get().Init();

  if (GlobalData* data = GlobalData::I()) {
    // Works on a copy of the flags and writes it back only if this store added a skin, so entering
    // the store again causes no further write.
    SkinFlags owned = data->Skins();
    for (SkinFlags s : myPlayerSkins)
      if (!HasFlag(owned, s)) owned |= s;
    if (owned != data->Skins()) data->SetSkins(owned);
  }
  ShowPlayerReady();

  GameController* gc = GameController::Instance();
  if (gc && gc->isToast) {
    GlobalEvent* hub = GlobalEvent::I();
    const std::string key = GlobalData::I() ? GlobalData::I()->StagePrev() : std::string();
    if (GlobalPopups* popups = hub ? Port<GlobalPopups>::Find() : nullptr)
      popups->ShowToast(Port<Localization>::Get().Localize("game", key), kToastSeconds);
    gc->isToast = true;
  }
}

// Replays the saved progress on the scene: a section whose opening number is at or below the saved
// tutorial number is put up, and the others keep the state they have. Taking pieces down is left
// to HideSections.
void StagePrefab::SetUnlock() {
  GameInfo* gi = GameInfo::Instance();
  if (!gi) {
    engine::log::Error(kLog, "SetUnlock: no GameInfo; the store stays as the scene has it");
    return;
  }
  if (engine::GameObject* g = FirstMoney.Get()) g->SetActive(false);
  // Adds the saved number of roaming staff to whoever is already there. A caller must release the
  // characters first, as Init does, or a second call hires them twice.
  if (AIManager* ai = AIManager::Instance())
    for (int i = 0; i < gi->GetEmployCount(); ++i) ai->Employ(EmployeeType::Move, EmployeeSpawn::HR);
  // Cleared before the loop, because a mark raised during AfterUnlockObject would be lost if this
  // came later.
  isCounterOpen = isDriveThrOpen = false;

  const int tutorialNumber = gi->GetTutorialNumber();
  const TutorialSteps& steps = StepsFor(StageNumber);
  int sum = 0;
  for (UnlockObject* u : Sections()) {
    if (tutorialNumber >= steps.GetOpenObjectTutorialNumber(u->Type)) {
      if (engine::GameObject* piece = u->MyObject.Get()) piece->SetActive(true);
      if (BuildSign_build* sign = u->UnlockSignObject.Get()) sign->gameObject().SetActive(false);
      u->AfterUnlockObject();
      ShowMarker(*u, false);
      sum += gi->GetUnlockPoint(u->Type);
    }
    // Runs whether or not the machine's section stands, since the level depends on the tutorial
    // number alone.
    if (u->Type == ObjectType::Machine1 || u->Type == ObjectType::Machine2) {
      const int m = u->Type == ObjectType::Machine1 ? 1 : 2;
      const ObjectType lvUp1 = m == 1 ? ObjectType::Machine1_LvUp1 : ObjectType::Machine2_LvUp1;
      const ObjectType lvUp2 = m == 1 ? ObjectType::Machine1_LvUp2 : ObjectType::Machine2_LvUp2;
      const int level = ClothesLevel(steps, tutorialNumber, lvUp1, lvUp2);
      gi->SetClothesLv_Machine(m, level);
      // Level 3 counts both upgrades. With 10 points for the machine, 3 for the first upgrade and
      // 4 for the second, level 2 brings 13 and level 3 brings 17.
      if (level > 1) sum += gi->GetUnlockPoint(lvUp1);
      if (level > 2) sum += gi->GetUnlockPoint(lvUp2);
      // A machine that woke before its level was set shows the model of the
      // level it read then.
      engine::GameObject* piece = u->MyObject.Get();
      if (Machine* machine = piece ? piece->GetComponentInChildren<Machine>() : nullptr)
        machine->ChangeMachine(level, true);
    }
    // Stores the running total after each section, so the last pass leaves the full sum. It
    // replaces the old points instead of adding to them, so a repeated rebuild does not count them
    // twice. With no sections the points stay as they were.
    gi->SetPoint(sum);
  }
}

void StagePrefab::HideSections() {
  for (UnlockObject* u : Sections())
    if (engine::GameObject* piece = u->MyObject.Get()) piece->SetActive(false);
}

// Clears the record of the current store only, unlike Reset. The record goes before GameInfo::Init
// so that Init finds none.
void StagePrefab::StageReset() {
  // An absent record is what a store never played has: the game state makes
  // a fresh one.
  PlayerPrefsExt::DeleteKey(SaveLoadData::RecordKey(GameInfo::StageNumber()), true);
  if (GameInfo* gi = GameInfo::Instance()) gi->Init();
  HideSections();
  ReleaseCharacters();
  isCounterOpen = isDriveThrOpen = false;
  Port<Hud>::Get().Init();
}

// The store number is itself a preference, so it is read before DeleteAll and written back
// straight after, before GameInfo::Init and the rest of the restart run.
void StagePrefab::Reset() {
  engine::log::Info(kLog, "---- Reset!! ");
  StopAllCoroutines();
  // Running tweens would otherwise go on changing objects that the reset is about to hide or
  // release.
  engine::tween::KillAll();
  const int stage = GameInfo::StageNumber();
  engine::platform::Preferences::Get().DeleteAll();
  GameInfo::SetStageNumber(stage);
  if (GameInfo* gi = GameInfo::Instance()) gi->Init();
  HideSections();
  ReleaseCharacters();
  isCounterOpen = isDriveThrOpen = false;
  Port<Hud>::Get().Init();
  if (GlobalData* data = GlobalData::I()) {
    // Reset runs first so that the scene name written next is not lost with the old data.
    data->Reset();
    // The mission data's reset comes with the missions.
    if (engine::Scene* active = engine::Runtime::Current().Scenes().ActiveScene()) data->SetStagePrev(active->Name());
  }
  // Only store 1 is put back to tutorial number 1 and has its tutorial restarted. This comes after
  // GameInfo::Init, which could otherwise replace the number.
  if (stage == 1) {
    if (GameInfo* gi = GameInfo::Instance()) gi->SetTutorialNumber(1);
    if (StageManager* m = StageManager::Instance())
      if (StageTutorial* t = m->Tutorial()) t->Init();
  }
}

void StagePrefab::OpenBuildSign(engine::GameObject& obj) {
  if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
}

// Passes the request on; with no stage manager it is dropped.
void StagePrefab::MachineClothesLevelUp(int machine) {
  if (StageManager* m = StageManager::Instance()) m->MachineClothesLevelUp(machine);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the field names used in scene files, so they must keep their spelling, including
// isFanFignEventStart. initRotationEvent is not bound and stays empty until code assigns it.
void BindStagePrefab() {
  using engine::Registry;
  Registry::Component<StagePrefab>("StagePrefab")
      .Field("StageNumber", &StagePrefab::StageNumber)
      .Field("myPlayerSkins", &StagePrefab::myPlayerSkins)
      .Field("StageTrans", &StagePrefab::StageTrans)
      .Field("buildAll", &StagePrefab::buildAll)
      .Field("FirstMoney", &StagePrefab::FirstMoney)
      .Field("BlockIntoStore", &StagePrefab::BlockIntoStore)
      .Field("DrivingThr_sign", &StagePrefab::DrivingThr_sign)
      .Field("TrashCan", &StagePrefab::TrashCan)
      .Field("OP_Clothes", &StagePrefab::OP_Clothes)
      .Field("OP_Clothes_1", &StagePrefab::OP_Clothes_1)
      .Field("OP_Clothes_2", &StagePrefab::OP_Clothes_2)
      .Field("OP_Pack", &StagePrefab::OP_Pack)
      .Field("OP_Employee", &StagePrefab::OP_Employee)
      .Field("OP_Customer", &StagePrefab::OP_Customer)
      .Field("OP_Utuber", &StagePrefab::OP_Utuber)
      .Field("OP_VIP", &StagePrefab::OP_VIP)
      .Field("OP_Delivery", &StagePrefab::OP_Delivery)
      .Field("OP_CarBlue", &StagePrefab::OP_CarBlue)
      .Field("OP_CarYellow", &StagePrefab::OP_CarYellow)
      .Field("OP_CarBus", &StagePrefab::OP_CarBus)
      .Field("OP_Money", &StagePrefab::OP_Money)
      .Field("OP_Trash", &StagePrefab::OP_Trash)
      .Field("OP_fx_appear", &StagePrefab::OP_fx_appear)
      .Field("PrefabList_PutOnMale", &StagePrefab::PrefabList_PutOnMale)
      .Field("PrefabList_PutOnFemale", &StagePrefab::PrefabList_PutOnFemale)
      .Field("Prefab_VIP_PutOnMale", &StagePrefab::Prefab_VIP_PutOnMale)
      .Field("Prefab_VIP_PutOnFemale", &StagePrefab::Prefab_VIP_PutOnFemale)
      .Field("Prefab_Utuber", &StagePrefab::Prefab_Utuber)
      .Field("Prefab_EventMale", &StagePrefab::Prefab_EventMale)
      .Field("Prefab_EventFemale", &StagePrefab::Prefab_EventFemale)
      .Field("aniController_CustomerSit", &StagePrefab::aniController_CustomerSit)
      .Field("isCounterOpen", &StagePrefab::isCounterOpen)
      .Field("isDriveThrOpen", &StagePrefab::isDriveThrOpen)
      .Field("isSaleEventStart", &StagePrefab::isSaleEventStart)
      .Field("isSaleEventFirst", &StagePrefab::isSaleEventFirst)
      .Field("isFanFignEventStart", &StagePrefab::isFanFignEventStart)
      .Field("isFanSignEventFirst", &StagePrefab::isFanSignEventFirst);
}

}  // namespace game
