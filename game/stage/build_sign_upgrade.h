// A station's staff and level sign (counter, drive-through, packing table,
// machines). With nobody stationed at a level-0 counter or drive-through it
// hires the stationed worker; otherwise it raises the station's level, and
// after each level it comes back 0.5 s later with the next level's price
// until the station tops out or the table has no further price.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/stage/build_sign.h"

namespace game {

class BuildSign_upgrade : public engine::ComponentT<BuildSign_upgrade, BuildSign> {
 public:
  // How long the sign stays away after a level before it offers the next.
  static constexpr float kNextLevelDelay = 0.5f;

  engine::Ref<engine::GameObject> moneyObj;  // the price display
  engine::Ref<engine::GameObject> fx_upgrade;

  void Init(ObjectType objType) override;
  void AfterAnimation_Fuc() override;
  void SetBuildSign() override;

 protected:
  // A staff or level sign that shows again under the player is not paid
  // until the player steps off and on again.
  void OnEnable() override;

 private:
  // Raises the station's level and offers the next one.
  void Upgrade();
  engine::Routine NextLevelIE();
};

}  // namespace game
