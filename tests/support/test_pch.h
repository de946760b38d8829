// The headers nearly every test of the game includes, compiled once for all
// of their programs (a test folder compiles as one unity file, and before
// this about half of each one's compile time went into reading these).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "support/game_state_fixture.h"
#include "support/runtime_fixture.h"
