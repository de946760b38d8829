// The registry entries of the build order.
#include "game/meta/register_meta.h"

namespace game {

void RegisterMetaComponents() { BindOpeningOrder(); }

}  // namespace game
