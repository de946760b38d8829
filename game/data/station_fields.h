// Where each station kind keeps its numbers: one row per kind naming the
// members of the save record (UserData) that belong to it, and the cells of
// the upgrade table (s_GimmickData) it reads into GameInfo. A kind lacks a
// number where its member is null. GameInfo's per-station getters and
// setters all look their kind up here; a kind without a row is no station.
#pragma once

#include <span>

#include "game/core/enums.h"
#include "game/data/data_records.h"
#include "game/data/user_data.h"

namespace game {

class GameInfo;

// One cell of an upgrade table row and the GameInfo member it is copied
// into.
template <class T>
struct UpgradeCell {
  T s_GimmickData::*row = nullptr;
  T GameInfo::*value = nullptr;

  explicit operator bool() const { return row != nullptr; }
};

struct StationFields {
  ObjectType type = ObjectType::None;

  // In the save record.
  int UserData::*level = nullptr;  // upgrade level, 0 … levelCap
  int levelCap = -1;
  int UserData::*tip = nullptr;  // money lying on its pile
  // A fitting room's entry (0 … 11) in the record's per-room lists, its
  // money (Tip_fittingRooms) and its trash (Trash_fittingRooms).
  int room = -1;
  // A machine's clothes: level, the kind it makes, and what was paid into
  // its clothes sign.
  int UserData::*clothesLv = nullptr;
  int UserData::*clothesKind = nullptr;
  int UserData::*clothesPayFor = nullptr;

  // From the upgrade table: speed, stack limit and bonus from the row of the
  // current level, the price from the row of the next.
  UpgradeCell<float> speed;
  UpgradeCell<int> stackMax;
  UpgradeCell<int> bonus;
  UpgradeCell<int> upgradeCost;
};

// Every station kind, the upgradable ones first in the order a store start
// reads them.
std::span<const StationFields> StationFieldTable();
// The row of a kind; null when the kind is no station.
const StationFields* FindStationFields(ObjectType type);

}  // namespace game
