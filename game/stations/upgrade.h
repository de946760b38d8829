// Upgrade: the marker on the store's upgrade station. It says which station
// it is (`Type`, set by Init), which floor sign builds it, and holds the
// station's upgrade effect, which is off whenever the marker is enabled.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace game {

class BuildSign;

class Upgrade : public engine::ComponentT<Upgrade> {
 public:
  engine::Ref<engine::GameObject> fx_upgrade;
  int32_t Type = 0;
  engine::Ref<BuildSign> buildSign;

  void Init(int type) { Type = type; }
  BuildSign* GetBuildSign() const { return buildSign.Get(); }

 protected:
  void OnEnable() override;
};

}  // namespace game
