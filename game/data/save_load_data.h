// The store's save loop and the per-store save records. Every store scene
// has one SaveLoadData: from the scene's start it saves the current store's
// record every 10 seconds. Records live in the preference store, encrypted,
// under "Stage" + the store number.
//
// The record itself belongs to the store's game state, which tells this
// component where to find it through SetCurrentStore (and clears it with an
// empty function when it goes). Without it the loop saves nothing.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/data/user_data.h"

namespace game {

class SaveLoadData : public engine::ComponentT<SaveLoadData> {
 public:
  static constexpr float kSaveInterval = 10.0f;

  // The current store's record and number; a null record means there is
  // nothing to save right now.
  struct CurrentStore {
    const UserData* record = nullptr;
    int stageNumber = 0;
  };
  using CurrentStoreSource = std::function<CurrentStore()>;
  // Held by the running game world.
  static void SetCurrentStore(CurrentStoreSource source);

  // What the current-store source gives now (nothing without one).
  static CurrentStore Current();

  // "Stage" + number.
  static std::string RecordKey(int stageNumber);
  static void Save(int stageNumber, const UserData& data);
  // The stored record of a store; nothing when there is none or it could
  // not be read (then kept aside).
  static std::optional<UserData> Load(int stageNumber);
  // Saves what the current-store source gives together with the purse (one
  // batch, see save_batch.h); false when the source gives nothing.
  static bool SaveCurrent();
  // The store's record alone, joining an open batch.
  static bool SaveCurrentRecord();

 protected:
  void Start() override;

 private:
  engine::Routine SaveIE();
};

}  // namespace game
