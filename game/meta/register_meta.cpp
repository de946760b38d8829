// The registry entries of the build order.
#include "game/meta/register_meta.h"

#include "engine/scene/registry.h"
#include "game/meta/opening_order.h"

namespace game {

void RegisterMetaComponents() {
  using engine::Registry;
  Registry::Component<OpeningOrder>("OpeningOrder")
      .Field("isTutorial", &OpeningOrder::isTutorial)
      .Field("arrowTarget", &OpeningOrder::arrowTarget);
}

}  // namespace game
