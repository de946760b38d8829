// What the stage manager needs from a store's tutorial: the steps it answers
// from, an active mark, and its start once the store is up. A component on
// the stage manager's object implements it (for now the opening-order
// stand-in; the teaching tutorials replace it without the stage noticing).
#pragma once

#include "game/world/tutorial_steps.h"

namespace engine {
class GameObject;
}

namespace game {

class StageTutorial {
 public:
  virtual ~StageTutorial() = default;

  // Runs once the store has been initialised (0.5 s after the game start).
  virtual void Init() = 0;
  virtual bool IsActive() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual const TutorialSteps& Steps() const = 0;
  // A camera focus move to `target` while the game holds still.
  virtual void CameraMoveSet(engine::GameObject& target, float focusTime, float delayTime) = 0;
  // What the HUD's direction indicator points at after a camera move.
  virtual void SetArrowTarget(engine::GameObject* target) = 0;
};

}  // namespace game
