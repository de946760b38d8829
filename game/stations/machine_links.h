// What the machines and the clothes stand reach outside themselves: the
// HUD's MAX markers and change-clothes icon, and the stage's counter area. The parts
// of the store that own these fill the slots when they start; an empty slot
// is skipped, so a station still makes and holds clothes without a HUD.
#pragma once

#include <functional>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

class Stack;

struct MachineLinks : engine::Service {
  // Takes a MAX marker from the HUD; the station parents and keeps it.
  std::function<engine::GameObject*()> getMaxUI;
  // Places the change-clothes icon over machine 1 or 2 at a world position
  // (called every physics step while the icon follows that machine).
  std::function<void(int machineNumber, engine::Vec3 pos)> onChangeClothesIcon;
  std::function<void()> offChangeClothesIcon;
  // Plays the icon's idle loop once its start animation is over.
  std::function<void()> onIconAnimationEnd;
  // The stage learns that the counter area is open (the stand is built).
  std::function<void()> openCounter;

  static MachineLinks& Get() { return engine::Runtime::Current().Get<MachineLinks>(); }
};

// The MAX marker of a station's pile: taken from the HUD on first use and
// parented under the station, then shown 0.5 above the pile's top item, or
// hidden. Without a HUD nothing shows.
void SetMaxUI(engine::Ref<engine::GameObject>& maxUI, engine::Transform& station, const Stack& pile, bool b);

}  // namespace game
