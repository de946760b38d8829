// The store root: what one store is made of. Its sections (the unlock groups
// under buildAll), its waypoints, the starting money pile, the pool templates
// of its goods, characters and cars, the outfits customers try on, and the
// store's open and event marks. At every store start it rebuilds the store
// from the saved tutorial number: the sections built so far stand, the
// machines make their saved clothes level and the store's points add up.
// The figures and cars are the director's: the store start releases them
// and hires the saved staff through it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/world/store_contents.h"

namespace game {

class GameInfo;
class TutorialSteps;
class UnlockObject;

class StagePrefab : public engine::ComponentT<StagePrefab>, public StoreContents {
 public:
  // Skins granted on entering this store.
  std::vector<SkinFlags> myPlayerSkins;
  engine::Ref<engine::GameObject> buildAll;
  engine::Ref<engine::GameObject> FirstMoney;
  engine::Ref<engine::GameObject> BlockIntoStore;
  engine::Ref<engine::GameObject> TrashCan;

  // The rotation event's Init; skipped while empty (the events come with
  // their own stations).
  std::function<void()> initRotationEvent;

  // Store start: clears the characters, hides the one-off pieces and
  // rebuilds the sections from the save.
  void Init();
  // Rebuilds the sections, the machines' clothes levels and the store's
  // points from the saved tutorial number.
  void SetUnlock();
  // The developer reset: wipes every preference but the store number and
  // starts the store over.
  void Reset();
  // The tutorial's restart: an empty record for this store and every section
  // hidden.
  void StageReset();
  // Lets the player's trigger see a section's sign.
  void OpenBuildSign(engine::GameObject& obj);
  // A machine's clothes sign was paid (m = 1 or 2).
  void MachineClothesLevelUp(int machine);

  // The unlock groups under buildAll, in child order.
  std::vector<UnlockObject*> Sections() const;

 private:
  // Hides every section's piece (both resets).
  void HideSections();
};

}  // namespace game
