/*
 * Gives each test a bootstrapped engine with an empty summary, reads the room's scene file as
 * JSON, and compares two JSON trees by walking arrays and objects recursively.
 */
#include "testroom_fixture.h"

#include <cmath>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/resources.h"
#include "engine/core/summary.h"

namespace testroom_test {

void TestRoomTest::SetUp() {
  RuntimeTest::SetUp();
  engine::Bootstrap();
  engine::Summary::Clear();
}

engine::Json TestRoomTest::RoomFile() {
  auto text = engine::Resources::LoadText("scenes/TestRoom");
  EXPECT_TRUE(text.has_value()) << "no scenes/TestRoom.json under " << engine::Resources::Root();
  // A failed EXPECT does not return, so a missing file falls through to a null Json here.
  return text ? engine::Json::parse(*text) : engine::Json();
}

bool SameValue(const engine::Json& a, const engine::Json& b) {
  if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-5;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With the sizes equal, finding each key of a in b proves that the key sets match.
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameValue(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

}  // namespace testroom_test
