// One store on the world map. At its start it joins the map's controller,
// works out its store's state from the cleared stores, the store being
// played and the store list, adds the points of a store played before to
// the map's total and puts up the balloon of its state. A store that is not
// yet in reach is hidden.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/enums.h"

namespace engine {
class Text;
}

namespace game {

class StageProfile;
class UiBalloon;
class WorldMapBehaviour;

class WorldMapStageCell : public engine::ComponentT<WorldMapStageCell> {
 public:
  // The store this cell stands for, by its scene name; its record is the
  // global data's (Profile()).
  std::string stageCurrent;
  engine::Vec2 slotoffset{0.0f, 0.0f};         // the balloon's place over the cell
  engine::Ref<WorldMapBehaviour> wmbehaviour;  // found in the scene when empty
  engine::Ref<engine::Text> storeName;         // the store's name plate, when it has one

  // The store's record; null when the global data has no such store.
  StageProfile* Profile() const;
  StageState State() const;

  // Works out the store's state, saves it when it changed, shows or hides
  // the cell and adds a played store's points to the map's total.
  void SetState();
  void SetPointTotal(int point);

  // Joins the map once: the controller, the state, the balloon. The
  // controller calls it for every cell before it counts the points, so the
  // order in which the cells and the controller start does not matter.
  void Begin();
  UiBalloon* Balloon() const { return balloon_.Get(); }

 protected:
  void Start() override { Begin(); }

 private:
  bool begun_ = false;
  engine::Ref<UiBalloon> balloon_;
};

}  // namespace game
