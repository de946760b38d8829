// GlobalData: the shared purse and the store list.
#include "game/data/global_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/core/port.h"
#include "game/data/corrupt_save.h"
#include "game/data/data_events.h"
#include "game/data/json_fields.h"
#include "game/data/save_batch.h"
#include "game/data/save_load_data.h"
#include "game/data/user_data.h"

namespace game {

namespace {
// Keeps the progress shared by the stores and moves it between memory, the settings asset and a
// JSON file. Read builds the list of store records from the asset and has to come before Load,
// which fills those records from disk. The setters change a member and call Save, which requests
// SaveNow; that writes the purse, the store records and the current store's state in one batch and
// then notifies the data-events port. Reset returns to starting values and raises an event of its
// own.
constexpr const char* kFile = "GlobalData";
}

// The requested callback captures `this`, so it must not outlive the object. Nothing is written
// here; call FlushPendingSave earlier if a waiting save matters.
GlobalData::~GlobalData() { pendingSave_.Cancel(); }

bool GlobalData::Read(const nlohmann::json& data) {
  FieldReader r(data);
  std::vector<std::string> paths;
  // The paths go into a local list, and stageProfiles is rebuilt only once both this reader and
  // FromJson have succeeded. A broken asset therefore leaves the existing records in place.
  r.TextList("stageProfiles", paths);
  std::string error;
  if (!r.Ok() || !FromJson(data, error)) {
    // Two readers can fail: when `r` is fine the message comes from FromJson, otherwise from `r`
    // itself.
    engine::log::Error("GlobalData", "the GlobalData asset is broken: {}", r.Ok() ? error : r.Error());
    return false;
  }
  stageProfiles.clear();
  for (const std::string& path : paths) {
    auto p = std::make_unique<StageProfile>();
    // A record that fails to load becomes a null slot instead of being skipped, because
    // GetStageNext relies on positions. Code that walks stageProfiles has to test each entry for
    // null.
    if (!engine::SettingsAsset::LoadInto(*p, path)) p.reset();
    if (p) p->owner = this;
    stageProfiles.push_back(std::move(p));
  }
  return true;
}

nlohmann::ordered_json GlobalData::ToJson() const {
  nlohmann::ordered_json j;
  j["stageProfilesCleared"] = stageProfilesCleared;
  j["stagePrev"] = stagePrev;
  j["money"] = money;
  j["jewel"] = jewel;
  j["skinflags"] = ToInt(skinflags);
  j["worldmapSequence"] = worldmapSequence;
  return j;
}

bool GlobalData::FromJson(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  // The locals start from the current members, so an absent key keeps its present value, and an
  // error in a later field leaves the object untouched.
  std::vector<std::string> cleared = stageProfilesCleared;
  std::string prev = stagePrev;
  int m = money, j = jewel;
  SkinFlags skins = skinflags;
  bool sequence = worldmapSequence;
  r.TextList("stageProfilesCleared", cleared);
  r.Text("stagePrev", prev);
  r.Int("money", m);
  r.Int("jewel", j);
  r.Enum("skinflags", skins);
  r.Bool("worldmapSequence", sequence);
  if (!r.Ok()) {
    error = r.Error();
    return false;
  }
  std::string changed;
  // Out-of-range amounts are corrected, not rejected: a stored money of -20 becomes 0 and the
  // warning reads "money 0 (was -20)".
  ClampField("money", m, 0, UserData::kMoneyMax, changed);
  ClampField("jewel", j, 0, UserData::kMoneyMax, changed);
  if (!changed.empty()) engine::log::Warn("GlobalData", "the purse held values out of range, taken as {}", changed);
  stageProfilesCleared = std::move(cleared);
  stagePrev = std::move(prev);
  money = m;
  jewel = j;
  skinflags = skins;
  worldmapSequence = sequence;
  return true;
}

void GlobalData::Load() {
  if (!Serializer::LoadJson(kFile, *this)) {
    // Every store starts again: the records still on disk go aside first,
    // so that what could still be read is not lost.
    for (auto& p : stageProfiles) {
      if (!p || p->stageName.empty() || !Serializer::Exists(p->stageName)) continue;
      CorruptSave::KeepFile(Serializer::JsonPath(p->stageName),
                            "the global data could not be read, so every store starts again");
    }
    Reset();
    return;
  }
  // Reached only when the shared file was read; after a failure Reset has already dealt with the
  // store records.
  for (auto& p : stageProfiles)
    if (p) p->Load();
}

void GlobalData::Save() {
  pendingSave_.Request([this] { SaveNow(); });
}

void GlobalData::FlushPendingSave() {
  // Cancel reports whether a save was waiting, so calling this with nothing scheduled writes
  // nothing.
  if (pendingSave_.Cancel()) SaveNow();
}

bool GlobalData::HasPendingSave() const { return pendingSave_.Pending(); }

void GlobalData::SaveNow() {
  pendingSave_.Done();
  {
    // The purse, the store records and the current store's piles and
    // payments land together or not at all.
    SaveBatch batch;
    Serializer::SaveJson(kFile, *this);
    for (auto& p : stageProfiles)
      if (p) p->Save();
    SaveLoadData::SaveCurrentRecord();
  }
  // Raised after the inner scope has closed and the batch has been destroyed, so listeners run
  // outside the batch.
  Port<DataEvents>::Get().GlobalDataUpdated();
}

void GlobalData::SaveNowWithoutWaiting() {
  pendingSave_.Cancel();
  SaveNow();
}

void GlobalData::Reset() {
  Serializer::DeleteFile(kFile);
  for (auto& p : stageProfiles)
    if (p) p->Reset();
  stageProfilesCleared.clear();
  stagePrev.clear();
  money = 0;
  jewel = 0;
  skinflags = static_cast<SkinFlags>(0);
  worldmapSequence = true;
  engine::log::Info("GlobalData", "GlobalData - RESET");
  Port<DataEvents>::Get().GlobalDataReseted();
}

// On a miss `profile` is left as it was, so go by the return value or start from null as
// SetStagePrev does. The pointer is borrowed from stageProfiles and dangles once Read rebuilds the
// list.
bool GlobalData::TryGetStage(const std::string& name, StageProfile*& profile) const {
  for (const auto& p : stageProfiles) {
    if (p && p->stageName == name) {
      profile = p.get();
      return true;
    }
  }
  return false;
}

bool GlobalData::TryGetStageCurrent(StageProfile*& profile) const { return TryGetStage(stagePrev, profile); }

StageProfile* GlobalData::GetStageNext() {
  int i = -1;
  for (size_t k = 0; k < stageProfiles.size(); ++k) {
    if (stageProfiles[k] && stageProfiles[k]->stageName == stagePrev) {
      i = static_cast<int>(k);
      break;
    }
  }
  // The index only moves forward here, so replaying an earlier store doesn't move the result back.
  // With five stores, a stored index of 3 and stagePrev at index 1, it stays 3 and entry 4 is
  // returned; once it is 4 the result is null.
  idxopenstage = std::max(idxopenstage, i);
  // The result is also null while no known store has been played (index -1), or when the next slot
  // is itself empty.
  if (idxopenstage >= 0 && idxopenstage < static_cast<int>(stageProfiles.size()) - 1)
    return stageProfiles[static_cast<size_t>(idxopenstage) + 1].get();
  return nullptr;
}

std::string GlobalData::StagePrev() const { return stagePrev == "Stage4.Jaba" ? "Stage4.Zaba" : stagePrev; }

void GlobalData::SetStagePrev(const std::string& name) {
  stagePrev = name;
  StageProfile* p = nullptr;
  // A name without a record is still stored and saved; only the marking as opened is skipped, and
  // TryGetStageCurrent then finds nothing.
  if (TryGetStage(name, p)) p->SetIsOpened(true);
  Save();
}

void GlobalData::SetMoney(int v) {
  // `v` is the new total, not an amount to add, so callers work out the sum themselves.
  money = v;
  Save();
}

void GlobalData::SetJewel(int v) {
  jewel = v;
  Save();
}

void GlobalData::SetSkins(SkinFlags flags) {
  // Flags are merged, so this can't take a skin away: owning 1 and adding 4 gives 5.
  skinflags |= flags;
  Save();
}

void GlobalData::SetWorldmapSequence(bool v) {
  worldmapSequence = v;
  Save();
}

}  // namespace game
