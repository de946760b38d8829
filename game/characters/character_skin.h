// CharacterSkin: swaps the player's body model by skin and puts on the two
// boost kits, roller skates (a skate under each foot, the legs slowed) and
// the push cart (the carried pile rides on it). A skin is a SkinFlags bit;
// the body templates are listed by skin index 1 … 22.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class MovingCharacter;

class CharacterSkin : public engine::ComponentT<CharacterSkin> {
 public:
  static constexpr int kSkinCount = 22;
  static constexpr int kRoller = ToInt(SkinFlags::rollerskates);
  static constexpr int kCart = ToInt(SkinFlags::cart);
  // Bodies and the cart are worn a size up; skates at their own size.
  static constexpr float kBodyScale = 1.3f;
  static constexpr float kCartScale = 1.3f;
  // Skating legs move at half speed.
  static constexpr float kRollerAnimationSpeed = 0.5f;

  engine::Ref<MovingCharacter> myCharacter;
  // Body templates; entry k is skin index k + 1.
  std::vector<engine::Ref<engine::GameObject>> SkinPrefabList;
  // Where the carried pile sits while the cart is pushed.
  engine::Ref<engine::Transform> cartStackTrans;
  engine::Ref<engine::GameObject> cartPrefab;
  engine::Ref<engine::GameObject> rollerLeftPrefab;
  engine::Ref<engine::GameObject> rollerRightPrefab;
  engine::Ref<engine::Transform> cartPos;
  int skinId = 7;
  engine::Ref<engine::GameObject> myModel;
  // 0, kRoller or kCart.
  int equipFlag = 0;
  engine::Ref<engine::GameObject> footLeftObj;
  engine::Ref<engine::GameObject> footRightObj;
  engine::Ref<engine::GameObject> cartObj;

  // Skates and cart are put on; any other flag makes its body model under
  // this object (the caller drops the old one). False when the flag has no
  // template.
  bool SetSkin(SkinFlags skinFlag);
  // Takes off the kit worn and puts on `skinFlag`'s (kRoller or kCart).
  void SetEquip(int skinFlag);
  void CartStart();
  void CartEnd();
  void RollerStart();
  void RollerEnd();

  engine::GameObject* GetSkinModel() const { return myModel.Get(); }
  int GetSkinIdx() const { return skinId; }
  int GetEquipSkinFlag() const { return equipFlag; }

  // The flag of skin index 1 … 22; 0 for any other index.
  static SkinFlags SkinIdxFromSkinFlag(int idx);
  // The skin index of a flag; 0 for the skates, the cart and any other value.
  static int SkinFlagFromIdx(SkinFlags skinFlag);

  // The foot points of a body: its rig's (first child's) third and fourth
  // children; null where the body lacks them.
  static engine::Transform* FootPoint(engine::GameObject* body, bool right);

  void RemapRefs(const engine::RefRemap& map) override;

 private:
  // A copy of `prefab` under `parent` at its origin, scaled.
  static engine::GameObject* Attach(const engine::GameObject* prefab, engine::Transform* parent, float scale);
  static void Drop(engine::Ref<engine::GameObject>& obj);
};

}  // namespace game
