// A machine's clothes-level sign: paid in full, the machine makes the next
// kind of clothes and the store gains the sign's stars.
#pragma once

#include "game/signs/build_sign.h"

namespace game {

class BuildSign_clothes : public engine::ComponentT<BuildSign_clothes, BuildSign> {
 public:
  // `objType` is the machine: Machine1 or Machine2.
  void Init(ObjectType objType) override;
  void AfterAnimation_Fuc() override;
  void SetBuildSign() override;
};

}  // namespace game
