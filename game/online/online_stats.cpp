// The run's one record of the online services.
#include "game/online/online_stats.h"

namespace game {

OnlineStats& OnlineStats::Get() {
  static OnlineStats stats;
  return stats;
}

}  // namespace game
