// The sign of an unlock group: paid in full, it has the stage manager build
// its group and adds its stars to the store.
#pragma once

#include "game/signs/build_sign.h"

namespace game {

class BuildSign_build : public engine::ComponentT<BuildSign_build, BuildSign> {
 public:
  void Init(ObjectType objType) override;
  void AfterAnimation_Fuc() override;
  void SetBuildSign() override;
};

}  // namespace game
