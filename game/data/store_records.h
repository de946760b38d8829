// The world map's records of the store being played: its record, its
// number, whether its clear-jewel reward was taken. Nothing implements it
// yet; its callers fall back to what the saved data keeps (GameInfo: the
// global data's current store; the hub: the preferences "StageNumber" and
// "IsGetClearJewel"), so they ask `Port<StoreRecords>::Find()`.
#pragma once

namespace game {

class StageProfile;

class StoreRecords {
 public:
  static constexpr const char* kPortName = "store records";
  virtual ~StoreRecords() = default;

  virtual StageProfile* CurrentStore() { return nullptr; }
  virtual int StageNumber() const { return 1; }
  virtual int IsGetClearJewel() const { return 0; }
};

}  // namespace game
