// OpeningOrder: the store's build order without the teaching. It hands out
// the starting money on a fresh store, then offers one section after the
// other in the order of the store's opening steps: each paid sign moves the
// saved tutorial number to that section's opening number (so the next start
// restores it as built) and, a moment after the build, the next sign comes.
// Machine clothes steps wait for the machine's clothes sign; steps this store
// has no sign for, and the cashier and window staff posts, are stepped over.
//
// It is the stage manager's tutorial until the teaching scripts take its
// place; it keeps nothing beyond the tutorial number of the store's record.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/stage/stage_tutorial.h"

namespace game {

class BuildSign;
class GameInfo;
class StackMoney;

class OpeningOrder : public engine::ComponentT<OpeningOrder>, public StageTutorial {
 public:
  // From a paid sign to the next sign: the build's own 0.6 s and a breath.
  static constexpr float kNextDelay = 1.0f;

  bool isTutorial = false;
  engine::Ref<engine::GameObject> arrowTarget;

  OpeningOrder() = default;
  // A copy waits for nothing.
  OpeningOrder(const OpeningOrder& other);

  // Sets up the step of the saved tutorial number.
  void Init() override;
  bool IsActive() const override { return isTutorial; }
  void SetActive(bool active) override { isTutorial = active; }
  const TutorialSteps& Steps() const override;
  void CameraMoveSet(engine::GameObject& target, float focusTime, float delayTime) override;
  void SetArrowTarget(engine::GameObject* target) override { arrowTarget = target; }

  // The section (or machine clothes step) whose sign is out; None while the
  // starting money waits or when the order is through.
  ObjectType Waiting() const { return waiting_; }

 protected:
  void OnDisable() override;

 private:
  void OfferFirstMoney(GameInfo& gi, int doorStep);
  // Offers the first step above the saved tutorial number.
  void OpenNext();
  // Waits for `sign` to be paid; then the number becomes `number`.
  void Await(BuildSign& sign, ObjectType type, int number);
  void Release();
  engine::Routine NextIE();

  ObjectType waiting_ = ObjectType::None;
  engine::Ref<BuildSign> awaitedSign_;
  engine::EventHandle signHandle_;
  engine::Ref<StackMoney> firstMoney_;
  engine::EventHandle moneyHandle_;
};

}  // namespace game
