// PackTable: the packing table. The player and staff put clothes on its
// pile; a stationed packer folds every four of them into one box, which
// rides a short conveyor and lands on the drive-through's pile. Nobody but
// the packer packs. The table shows an "empty" sign once its pile has been
// empty for a moment, and a MAX marker when the pile is full.
//
// One box at a time: the next one starts only when the box before it has
// left the conveyor. A box cycle takes 4 + 2S seconds (S the table's speed)
// after the 0.8 s the packer spends on four clothes.
//
// PackingAnimation sits on the table's animated model and hears the events
// of its "pack" animation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class BuildSign_upgrade;
class Employee;
class Pack;
class Stack;

class PackTable : public engine::ComponentT<PackTable> {
 public:
  // Time the packer spends on one garment.
  static constexpr float kPackInterval = 0.2f;
  // Clothes that make one box.
  static constexpr int kClothesPerBox = 4;
  // How long the pile stays empty before the sign shows.
  static constexpr float kSignDelay = 0.2f;
  // Belt animation: sweeps per box, weight step per tick and the tick.
  static constexpr int kBeltSweeps = 10;
  static constexpr float kBeltStep = 5;
  static constexpr float kBeltTick = 0.01f;
  static constexpr const char* kBeltRun = "Run";

  engine::Ref<Stack> myStack;
  // The stationed packer; empty while nobody is stationed.
  engine::Ref<Employee> myWorker;
  // The two conveyor belts. A belt sweeps blend shape 0 of its mesh (or of
  // its BlendShapes); a belt drawn without blend shapes runs its animator's
  // "Run" loop for as long as the sweeps last.
  std::vector<engine::Ref<engine::GameObject>> beltList;
  engine::Ref<engine::GameObject> workPlaceObj;
  engine::Ref<engine::GameObject> signObj;
  engine::Ref<BuildSign_upgrade> myBuildSign;
  // Where the packer stands.
  engine::Ref<engine::Transform> employeePos;
  // Where carrying staff stand to hand over clothes.
  engine::Ref<engine::Transform> employ_goPosStack;
  // Where a new box appears.
  engine::Ref<engine::Transform> createPackPos;
  // Conveyor points; the box goes to entry 1, then slides to entry 2.
  std::vector<engine::Ref<engine::Transform>> movePoints;
  engine::Ref<engine::GameObject> maxUI;
  bool isWorkerHere = false;
  int32_t myType = ToInt(ObjectType::PackingTable);
  // Clothes consumed for the box being made.
  int32_t packingCount = 0;
  float myTimer = 0;
  bool isPackingStart = false;
  // Kind of the last garment consumed; the box carries it.
  int32_t clothesKind = 0;
  // The box being made or riding the conveyor.
  engine::Ref<Pack> myPack;

  bool isPackingIng() const { return isPackingIng_; }
  // True when no box is being made or on its way.
  bool isPackingDone() const { return isPackingDone_; }
  // The box sequence running (empty when none).
  engine::RoutineId mySequence() const { return sequence_; }

  // Stage start and after the table's group is built: the pile's capacity.
  void Init();
  // Shows the marker's "served" child (b) or its "nobody" child.
  void SetWorkPlace(bool b);
  void SetIsWorkerHere(bool b) { isWorkerHere = b; }
  // Stations a packer: what the staff spawner does once it placed one.
  void SetStationedWorker(engine::Ref<Employee> worker);
  bool HasStationedWorker() const;
  // The table is ready for the next box.
  void MoveDone();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  int32_t Capacity() const;
  void PackOne();
  void StartBoxSequence();
  engine::Routine BoxIE();
  engine::Routine BeltIE(engine::Ref<engine::GameObject> belt);
  static void SetBeltWeight(engine::GameObject& belt, float weight);
  engine::Routine SignIE();
  // The drive-through's pile the boxes go to (null when the store has none).
  Stack* WindowStack() const;

  bool isPackingIng_ = false;
  bool isPackingDone_ = true;
  engine::RoutineId sequence_;
  engine::RoutineId signId_;
  bool signPending_ = false;
};

// Hears the events of the table's "pack" animation: "Pause" holds the
// animation where it is, "End" does nothing.
class PackingAnimation : public engine::ComponentT<PackingAnimation>, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kPackState = "pack";

  engine::Ref<engine::Animator> myAnimation;
  engine::Ref<PackTable> packTable;

  void Pause();
  void End() {}
  void OnAnimationEvent(const std::string& name) override;
  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
};

}  // namespace game
