// Goods items: the pooled clothes, boxes, litter and banknotes that sit in
// piles and fly between them along a one-jump arc. An item rests in a pile
// (isMovedone) or is on its way to one; thrown-away items and banknotes go
// back to their pool when they land.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/enums.h"
#include "game/core/pool_behaviour.h"

namespace game {

class Stack;

class MyObject : public engine::ComponentT<MyObject, PoolBehaviour> {
 public:
  int32_t myType = 0;  // a StackObjectType
  bool isTrash = false;
  engine::Ref<Stack> goTargetStack;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Vec3 myEndPos{0.0f};
  float jumpPower = 1;
  float ParabolicDuration = 0.2f;
  bool isMovedone = true;
  int32_t listNum = 0;
  engine::Ref<engine::Transform> goTrans;

  StackObjectType Type() const { return static_cast<StackObjectType>(myType); }

  float ySpace() const { return ySpace_; }
  void SetYSpace(float num) { ySpace_ = num; }

  // Ready to be stacked: resting, not thrown away, renderer found.
  void FirstSet();
  void SetObjectType(StackObjectType type) { myType = ToInt(type); }

  // Flies onto the top of goStack (the slot it is about to take there).
  void ParabolicMove(Stack* goStack, float jumpPower, float speed);
  // Flies to a fixed point and lands on it unstacked.
  void ParabolicMoveTrans(engine::Transform* goToTrans, float jumpPower, float speed);
  void SetMoveDone();

  void SetActive(bool b);
  void SetRendererVisible(bool b);
  // Back to the pool.
  void Release();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnDisable() override;

 private:
  void StartFlight(engine::Transform& anchor);
  void Land();

  float ySpace_ = 0;
  engine::Ref<engine::Transform> landingAnchor_;
};

// A garment of one of the three kinds.
class Clothes : public engine::ComponentT<Clothes, MyObject> {
 public:
  int32_t clothesKind = 0;
  void SetKind(int32_t kind) { clothesKind = kind; }
  int32_t GetKind() const { return clothesKind; }

 protected:
  void OnEnable() override;
};

// A box of folded clothes.
class Pack : public engine::ComponentT<Pack, MyObject> {
 public:
  int32_t clothesKind = 0;
  void SetKind(int32_t kind) { clothesKind = kind; }
  int32_t GetKind() const { return clothesKind; }

 protected:
  void OnEnable() override;
};

// Litter left in a fitting room.
class Trash : public engine::ComponentT<Trash, MyObject> {
 protected:
  void OnEnable() override;
};

// A flying banknote.
class Money : public engine::ComponentT<Money, MyObject> {
 protected:
  void OnEnable() override;
};

}  // namespace game
