// Field values on their own: curves, colours, numbers and rotations, read
// and written without a file around them.
#include <gtest/gtest.h>

#include "engine/scene/curve.h"
#include "engine/scene/registry.h"
#include "scene_fixture.h"

using namespace engine;

namespace {

// Reads with a fresh context that has no file behind it. The error is copied out on success too.
template <class T>
bool ReadValue(const char* json, T& out, std::string* error = nullptr) {
  ReadContext ctx;
  bool ok = Codec<T>::Read(Json::parse(json), out, ctx);
  if (error) *error = ctx.Error();
  return ok;
}

}  // namespace

TEST(Curves, EvaluateByMode) {
  struct Case {
    const char* json;
    float t, expected;
  };
  // The eased case: with flat ends the share at 0.25 is 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625,
  // times 10 is 1.5625. At 1.5 the two-segment curve is halfway down from 10 to 0. A step curve
  // changes exactly at its key, so 0.99 still gives 1 and 1.0 gives 5.
  const Case cases[] = {
      {"[[0, 0], [2, 10]]", 0.5f, 2.5f},          // linear in between
      {"[[0, 0], [2, 10]]", -1.0f, 0.0f},         // before the first key
      {"[[0, 0], [2, 10]]", 5.0f, 10.0f},         // after the last key
      {"[[0, 4]]", 3.0f, 4.0f},                   // one key is a constant
      {"[[0, 0], [1, 10], [2, 0]]", 1.5f, 5.0f},  // two segments
      {R"({"mode": "step", "keys": [[0, 1], [1, 5]]})", 0.99f, 1.0f},
      {R"({"mode": "step", "keys": [[0, 1], [1, 5]]})", 1.0f, 5.0f},
      // Smooth with automatic tangents: flat ends, so eased, but through the keys.
      {R"({"mode": "smooth", "keys": [[0, 0], [1, 10]]})", 0.25f, 1.5625f},
      {R"({"mode": "smooth", "keys": [[0, 0], [1, 10], [2, 0]]})", 1.0f, 10.0f},
      // Given tangents: slope 10 at both ends of [0, 1] is the straight line.
      {R"({"mode": "smooth", "keys": [[0, 0, 10, 10], [1, 10, 10, 10]]})", 0.3f, 3.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(ReadValue(c.json, curve, &error)) << c.json << ": " << error;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << c.json << " at " << c.t;
  }
  // A curve without keys evaluates to zero.
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

// The message is checked as well, so a curve refused for some other reason fails the test.
TEST(Curves, BrokenCurvesAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"[[0, 0], [0, 1]]", "key times must increase"},
      {"[[0]]", "a key is [time, value]"},
      {"[[0, 0, 1, 1]]", "tangents belong to smooth curves"},
      {R"({"mode": "smooth", "keys": [[0, 0, 1, 1], [1, 1]]})", "every key"},
      {R"({"mode": "cubic", "keys": []})", "curve mode"},
      {R"({"keys": [], "wrap": "loop"})", "unknown curve key"},
      {"5", "expected a curve"},
  };
  for (auto& [json, message] : cases) {
    AnimationCurve curve;
    std::string error;
    EXPECT_FALSE(ReadValue(json, curve, &error)) << json;
    EXPECT_NE(error.find(message), std::string::npos) << json << ": " << error;
  }
}

TEST(Values, ColoursNumbersAndRotationsReadAndWriteBack) {
  struct ColourCase {
    const char* json;
    Vec4 expected;
  };
  // Without an alpha, in digits or as a fourth number, the colour is opaque. Hex digits may be in
  // either case.
  const ColourCase colours[] = {
      {R"("#FF0000")", {1, 0, 0, 1}},
      {R"("#00ff0080")", {0, 1, 0, 128 / 255.0f}},
      {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
      {"[0.5, 0.25, 1, 0.5]", {0.5f, 0.25f, 1, 0.5f}},
  };
  for (const ColourCase& c : colours) {
    Vec4 v;
    ASSERT_TRUE(ReadValue(c.json, v)) << c.json;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-6f) << c.json;
  }
  // In order: too few digits, no leading #, a letter that is not hex, too few numbers.
  for (const char* bad : {R"("#FF00")", R"("FF0000")", R"("#GG0000")", "[1, 2]"}) {
    Vec4 v;
    EXPECT_FALSE(ReadValue(bad, v)) << bad;
  }

  int i = 0;
  // Holds 0 to 255, so 300 must be refused; a plain cast would wrap it to 44.
  uint8_t small = 0;
  EXPECT_TRUE(ReadValue("3.0", i)) << "a whole number written with a point";
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(ReadValue("300", small)) << "out of range for the field";
  EXPECT_FALSE(ReadValue("-1", small));
  EXPECT_FALSE(ReadValue("1e30", i));

  // Floats are written with the fewest digits, and rotations as degrees.
  WriteContext w;
  // Widened to double, 0.1f would print as 0.10000000149011612.
  EXPECT_EQ(Codec<float>::Write(0.1f, w).dump(), "0.1");
  Quat q = EulerToQuat(Vec3(10, 200, 30));
  Json written = Codec<Quat>::Write(q, w);
  Quat back;
  ASSERT_TRUE(ReadValue(written.dump().c_str(), back));
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  // Comparing angles would be fragile, since different triples can describe one rotation.
  EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-6f) << written.dump();
  EXPECT_FALSE(ReadValue("[0, 0, 0, 0]", back)) << "a zero quaternion is no rotation";
}

// A path needs a file's objects to be looked up in, while null refers to nothing and reads
// anywhere.
TEST(Values, ReferencesNeedAFile) {
  Ref<GameObject> r;
  std::string error;
  EXPECT_FALSE(ReadValue(R"("A/B")", r, &error));
  EXPECT_NE(error.find("scene or prefab file"), std::string::npos) << error;
  EXPECT_TRUE(ReadValue("null", r));
}
