// The store record's file and its properties.
#include "game/data/stage_profile.h"

#include "engine/core/log.h"
#include "game/core/port.h"
#include "game/data/data_events.h"
#include "game/data/global_data.h"
#include "game/data/json_fields.h"
#include "game/data/local_time.h"
#include "game/data/save_batch.h"
#include "game/data/save_load_data.h"
#include "game/data/user_data.h"

namespace game {

namespace {

// Reads the persisted fields into `p`; false with `error`, `p` unchanged.
bool ReadPersisted(StageProfile& p, const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  // The copies start from the current values, so a field the document lacks keeps what the record
  // had, and a failure part way leaves the record alone.
  StageState isState = p.isState;
  bool isOpened = p.isOpened;
  int point = p.equipmentsPoint, maxPoint = p.equipmentsMaxPoint, employees = p.employees, level = p.levelcurrent,
      lastEarning = p.lastEarning;
  std::string time = p.timeLastChecked;
  r.Enum("isState", isState);
  r.Bool("isOpened", isOpened);
  r.Int("equipmentsPoint", point);
  r.Int("equipmentsMaxPoint", maxPoint);
  r.Int("employees", employees);
  r.Int("levelcurrent", level);
  r.Text("timeLastChecked", time);
  r.Int("lastEarning", lastEarning);
  if (!r.Ok()) {
    error = r.Error();
    return false;
  }
  std::string changed;
  // A number out of range is corrected, not refused, so one bad value does not cost the whole
  // record. A levelcurrent of 0 becomes 1 and 73 becomes 50.
  ClampField("equipmentsPoint", point, 0, UserData::kMoneyMax, changed);
  ClampField("equipmentsMaxPoint", maxPoint, 0, UserData::kMoneyMax, changed);
  ClampField("employees", employees, 0, UserData::kCountMax, changed);
  ClampField("levelcurrent", level, 1, StageProfile::kLevelMax, changed);
  ClampField("lastEarning", lastEarning, 0, UserData::kMoneyMax, changed);
  if (!changed.empty())
    engine::log::Warn("StageProfile", "{}: the record held values out of range, taken as {}", p.stageName, changed);
  // Reached only when every field has passed its type check, which keeps the promise that a failed
  // read changes nothing.
  p.isState = isState;
  p.isOpened = isOpened;
  p.equipmentsPoint = point;
  p.equipmentsMaxPoint = maxPoint;
  p.employees = employees;
  p.levelcurrent = level;
  p.timeLastChecked = time;
  p.lastEarning = lastEarning;
  return true;
}

}  // namespace

bool StageProfile::Read(const nlohmann::json& data) {
  FieldReader r(data);
  std::string icon = stageicon, name = stageName, key = stageKey;
  r.Text("stageicon", icon);
  r.Text("stageName", name);
  r.Text("stageKey", key);
  Curve rewards = curveRewards, stacks = curveStacks;
  std::string error;
  // A curve the asset lacks keeps its present value. A broken one is recorded as the reader's own
  // failure, so the single Ok check below covers texts and curves alike.
  if (const auto* c = r.Find("curveRewards"); c && !rewards.Read(*c, error)) r.Fail("curveRewards: " + error);
  if (const auto* c = r.Find("curveStacks"); c && !stacks.Read(*c, error)) r.Fail("curveStacks: " + error);
  // ReadPersisted must come last, because it changes the record when it succeeds. Run before the
  // authored fields were checked, it could leave a broken asset half applied.
  if (r.Ok() && ReadPersisted(*this, data, error)) {
    stageicon = icon;
    stageName = name;
    stageKey = key;
    curveRewards = rewards;
    curveStacks = stacks;
    return true;
  }
  // The reader's error is shown if an authored field failed; otherwise the one from ReadPersisted.
  engine::log::Error("StageProfile", "the store asset '{}' is broken: {}", name, r.Ok() ? error : r.Error());
  return false;
}

nlohmann::ordered_json StageProfile::ToJson() const {
  nlohmann::ordered_json j;
  // The order of these lines is the order in the file. Authored fields are left out, since they
  // come from the settings asset.
  j["isState"] = ToInt(isState);
  j["isOpened"] = isOpened;
  j["equipmentsPoint"] = equipmentsPoint;
  j["equipmentsMaxPoint"] = equipmentsMaxPoint;
  j["employees"] = employees;
  j["levelcurrent"] = levelcurrent;
  j["timeLastChecked"] = timeLastChecked;
  j["lastEarning"] = lastEarning;
  return j;
}

bool StageProfile::FromJson(const nlohmann::json& data, std::string& error) {
  return ReadPersisted(*this, data, error);
}

bool StageProfile::Load() {
  // An empty name would lead to a file called just ".json", so it goes straight to the defaults.
  // The Reset below also deletes the store's file, but an unreadable one has already been given to
  // CorruptSave, and a held one is refused by DeleteFile.
  if (!stageName.empty() && Serializer::LoadJson(stageName, *this)) return true;
  Reset();
  return false;
}

void StageProfile::Save() {
  if (stageName.empty()) {
    engine::log::Error("StageProfile", "a store record without a stage name cannot be saved");
    return;
  }
  // Exists sees only the disk, so an open batch has to be ruled out separately: the global file
  // may already be collected in it. In that case the plain save below simply joins that batch.
  if (owner && !SaveBatch::IsOpen() && !Serializer::Exists(GlobalData::kFileName)) {
    // With the purse, and the store's record that goes with the purse.
    SaveBatch batch;
    Serializer::SaveJson(GlobalData::kFileName, *owner);
    SaveLoadData::SaveCurrentRecord();
    // The batch closes at the end of this block, so all the files are written out before the hub
    // is told below.
    Serializer::SaveJson(stageName, *this);
  } else {
    Serializer::SaveJson(stageName, *this);
  }
  Port<DataEvents>::Get().StageDataUpdated(*this);
}

void StageProfile::Reset() {
  // The name and the other authored fields survive a reset; only the progress goes back to its
  // defaults.
  if (!stageName.empty()) Serializer::DeleteFile(stageName);
  isState = StageState::None;
  isOpened = false;
  lastEarning = 0;
  equipmentsPoint = 0;
  equipmentsMaxPoint = 0;
  employees = 0;
  levelcurrent = 1;
  // Starting the clock at the reset keeps time from before it out of the next earnings count.
  timeLastChecked = LocalTime::NowText();
  engine::log::Info("StageProfile", "{} - RESET", stageName);
}

void StageProfile::TimeSetNow() {
  timeLastChecked = LocalTime::NowText();
  Save();
}

double StageProfile::TimeGetDifference() const {
  std::optional<double> secs = LocalTime::SecondsSince(timeLastChecked);
  if (!secs) {
    engine::log::Warn("StageProfile", "{}: the last earnings check '{}' is no time; counting from now", stageName,
                      timeLastChecked);
    return 0;
  }
  // Minutes, to match the rewards curve, which gives money per minute: 90 seconds become 1.5.
  return *secs / 60.0;
}

void StageProfile::SetIsState(StageState v) {
  // As in the setters below, each call saves and notifies the hub. Opening a SaveBatch around
  // several of them collects their writes into one, though the hub still hears of each.
  isState = v;
  Save();
}
void StageProfile::SetIsOpened(bool v) {
  isOpened = v;
  Save();
}
void StageProfile::SetEquipmentsPoint(int v) {
  equipmentsPoint = v;
  Save();
}
void StageProfile::SetEquipmentsMaxPoint(int v) {
  equipmentsMaxPoint = v;
  Save();
}
void StageProfile::SetEmployees(int v) {
  employees = v;
  Save();
}
void StageProfile::SetLevelCurrent(int v) {
  // The same range as when the record is read, so a level stored here comes back unchanged and
  // without a warning.
  levelcurrent = v > kLevelMax ? kLevelMax : v < 2 ? 1 : v;
  Save();
}

}  // namespace game
