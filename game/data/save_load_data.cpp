// The save loop and the store records.
#include "game/data/save_load_data.h"

#include "engine/core/runtime.h"
#include "game/data/global_data.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_batch.h"

namespace game {

namespace {
// Lives with the game world, so that a world that is gone leaves no source
// behind.
struct CurrentStoreSlot : engine::Service {
  SaveLoadData::CurrentStoreSource source;
};
}  // namespace

void SaveLoadData::SetCurrentStore(CurrentStoreSource source) {
  engine::Runtime::Current().Get<CurrentStoreSlot>().source = std::move(source);
}

std::string SaveLoadData::RecordKey(int stageNumber) { return "Stage" + std::to_string(stageNumber); }

void SaveLoadData::Save(int stageNumber, const UserData& data) {
  PlayerPrefsExt::SetObject(RecordKey(stageNumber), data, true);
}

std::optional<UserData> SaveLoadData::Load(int stageNumber) {
  return PlayerPrefsExt::GetObject<UserData>(RecordKey(stageNumber), std::nullopt, true);
}

bool SaveLoadData::SaveCurrent() {
  // The purse goes with the store's record, in one batch.
  SaveBatch batch;
  if (GlobalData* data = GlobalData::I()) data->SaveNowWithoutWaiting();
  return SaveCurrentRecord();
}

SaveLoadData::CurrentStore SaveLoadData::Current() {
  if (!engine::Runtime::HasCurrent()) return {};
  auto* slot = engine::Runtime::Current().Find<CurrentStoreSlot>();
  if (!slot || !slot->source) return {};
  return slot->source();
}

bool SaveLoadData::SaveCurrentRecord() {
  CurrentStore cur = Current();
  if (!cur.record) return false;
  Save(cur.stageNumber, *cur.record);
  return true;
}

void SaveLoadData::Start() { StartCoroutine(SaveIE()); }

engine::Routine SaveLoadData::SaveIE() {
  for (;;) {
    co_await engine::WaitForSeconds(kSaveInterval);
    SaveCurrent();
  }
}

}  // namespace game
