// The upgrade station's marker.
#include "game/stations/upgrade.h"

#include "engine/scene/registry.h"
#include "game/signs/build_sign.h"
#include "game/stations/register_stations.h"

namespace game {

void Upgrade::OnEnable() {
  if (engine::GameObject* fx = fx_upgrade.Get()) fx->SetActive(false);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUpgrade() {
  using engine::Registry;
  Registry::Component<Upgrade>("Upgrade")
      .Field("fx_upgrade", &Upgrade::fx_upgrade)
      .Field("Type", &Upgrade::Type)
      .Field("buildSign", &Upgrade::buildSign);
}

}  // namespace game
