// --unlock-all: raising a store's save record to a fully built store.
#include "game/dev/unlock_all.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/hub/missions.h"
#include "game/stage/stage_prefab.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"

namespace game {

namespace {

// Raises the save record of the loaded store to the fully built state and writes it back, so that
// the store's own restore then does the building. ApplyToLoadedStore finds the store root, loads
// the record or makes a new one, passes it through Raise and saves it. It has to run after the
// scene is loaded and before GameInfo is initialized; otherwise it logs an error and leaves the
// record alone.
constexpr const char* kLog = "UnlockAll";

// Returns true only when the field was below `value`; an equal or higher field stays as it is.
bool RaiseTo(int& field, int value) {
  if (field >= value) return false;
  field = value;
  return true;
}

StagePrefab* LoadedStoreRoot() {
  for (engine::Scene* s : engine::Runtime::Current().Scenes().LoadedScenes())
    for (engine::GameObject* r : s->RootObjects())
      if (StagePrefab* p = r->GetComponentInChildren<StagePrefab>(true)) return p;
  return nullptr;
}

}  // namespace

// Takes the larger of the highest opening number and the script's last number, so that no step is
// left above it: 45 for store 1, 26 for later stores.
int UnlockAll::BuiltTutorialNumber(int stageNumber) {
  const TutorialSteps& steps = TutorialSteps::ForStage(stageNumber);
  int last = 0;
  for (const OpeningStep& s : steps.OpeningOrder()) last = std::max(last, s.number);
  return std::max(last, steps.lastNumber());
}

// A record already past the target keeps its number: 30 in store 2 stays 30, since 26 is lower.
// `|=` evaluates its right side even when `changed` is already true, so no field is skipped.
bool UnlockAll::Raise(UserData& record, int stageNumber, const GameProperty& property) {
  bool changed = RaiseTo(record.TutorialNumber, BuiltTutorialNumber(stageNumber));
  changed |= RaiseTo(record.ClothesLv_machine1, kTopClothesLevel);
  changed |= RaiseTo(record.ClothesLv_machine2, kTopClothesLevel);
  // Every hire the staff office sells: the restore hires one roaming worker
  // per level.
  changed |= RaiseTo(record.Employ_countLv, std::min(GameInfo::kTopTableLevel, property.MaxEmploy));
  // Level 1 is the cashier's post: the stations' start-up hires the cashier.
  changed |= RaiseTo(record.Level_counter, 1);
  changed |= RaiseTo(record.Level_driveThr, 1);
  if (record.StageLevel < 1) {
    record.StageLevel = 1;
    changed = true;
  }
  return changed;
}

bool UnlockAll::ApplyToLoadedStore() {
  StagePrefab* root = LoadedStoreRoot();
  if (!root) {
    engine::log::Error(kLog, "--unlock-all: the loaded scene has no store root; nothing was unlocked");
    return false;
  }
  if (const GameInfo* gi = GameInfo::Instance(); gi && gi->IsInitialized()) {
    engine::log::Error(kLog, "--unlock-all: the store has already started; nothing was unlocked");
    return false;
  }
  const int stage = root->StageNumber;
  std::optional<UserData> stored = SaveLoadData::Load(stage);
  UserData record = stored ? *stored : UserData{};
  if (!stored) {
    // A new record starts where a returning player does.
    if (const StageTransforms* points = root->StageTrans.Get())
      if (const engine::Transform* t = points->restart_playerTrans.Get()) record.Player_position = t->Position();
  }
  const bool changed = Raise(record, stage, *GameProperty::I());
  SaveLoadData::Save(stage, record);
  // A fully built second store has had its door built, and with it the
  // mission button shown: from then on missions count.
  if (stage >= 2) Port<Missions>::Get().SetCheckAble();
  engine::log::Info(kLog,
                    "--unlock-all: store {} starts fully built (tutorial number {}, {} roaming staff, counter level "
                    "{}, drive-through level {}); {} saved record \"{}\"",
                    stage, record.TutorialNumber, record.Employ_countLv, record.Level_counter, record.Level_driveThr,
                    changed ? "wrote the" : "kept the already fully built", SaveLoadData::RecordKey(stage));
  return true;
}

}  // namespace game
