// A fresh Runtime with the engine bootstrapped, and helpers for the test
// room's scene file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/scene/codec.h"
#include "support/runtime_fixture.h"

namespace testroom_test {

class TestRoomTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override;

  // The room as it stands in assets/scenes/TestRoom.json.
  static engine::Json RoomFile();
};

// Numbers compare with a little slack (files hold decimals, fields floats);
// everything else exactly.
bool SameValue(const engine::Json& a, const engine::Json& b);

}  // namespace testroom_test
