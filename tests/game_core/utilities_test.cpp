// The Plinth helpers: world scale under a scaled parent, the one-component
// setters, the text and number helpers, the loop guard and the shared waits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "game/core/common.h"
#include "game/core/infinite_loop_detector.h"
#include "game/core/string_extensions.h"
#include "game/core/transform_extensions.h"
#include "game/core/yield_instruction_cache.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Checks small helpers, several of them through tables of cases: scaling to a wanted world size,
// changing one component of a transform, trimming, parsing and joining text, and mapping a number
// between ranges. Tests that use objects or coroutines run on the runtime fixture; the others need
// no runtime. The loop guard and the wait cache keep state between calls, so their tests reset it
// or count from what is already there.
class TransformHelpers : public testing_support::RuntimeTest {};

// Compares axis by axis with a tolerance, as the values come out of float divisions and transforms
// and need not match to the last bit.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(TransformHelpers, ScaleGivesTheWorldScaleWhateverTheParent) {
  struct Case {
    const char* what;
    Vec3 parentScale;
    float scale;
    Vec3 local;
  };
  // The expected local scale is the wanted scale divided by the parent's, axis by axis: 1 / (2, 4,
  // 0.5) = (0.5, 0.25, 2). Where the parent's scale is 0 there is nothing to divide by, and 1 is
  // expected instead of infinity.
  const std::vector<Case> cases = {
      {"parent scaled by 2", Vec3(2), 1.0f, Vec3(0.5f)},
      {"parent scaled per axis", Vec3(2, 4, 0.5f), 1.0f, Vec3(0.5f, 0.25f, 2.0f)},
      {"unscaled parent", Vec3(1), 1.5f, Vec3(1.5f)},
      {"parent squashed flat on y", Vec3(2, 0, 2), 1.0f, Vec3(0.5f, 1.0f, 0.5f)},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalScale(c.parentScale);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // Starting from 7 shows up a helper that builds on the old local scale or leaves an axis
    // untouched.
    child->transform().SetLocalScale(Vec3(7));
    Plinth::Scale(child->transform(), c.scale);
    ExpectNear(child->transform().LocalScale(), c.local, c.what);
    // The y axis is the one squashed flat in the last case; an infinite local scale times 0 would
    // give not-a-number here.
    EXPECT_TRUE(std::isfinite(child->transform().LossyScale().y)) << c.what;
  }
  // Grandparents count too.
  GameObject* top = GameObject::Create("Top");
  top->transform().SetLocalScale(Vec3(2));
  GameObject* mid = GameObject::Create("Mid", &top->transform());
  mid->transform().SetLocalScale(Vec3(3));
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  // The ancestors multiply to 6, so the leaf needs a local scale of 1/6. Dividing by the direct
  // parent alone would give 1/3 and a world scale of 2.
  Plinth::Scale(leaf->transform(), 1.0f);
  ExpectNear(leaf->transform().LossyScale(), Vec3(1), "under two scaled ancestors");
}

TEST_F(TransformHelpers, OneComponentSettersKeepTheOthers) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition(Vec3(10, 0, 0));
  GameObject* go = GameObject::Create("Go", &parent->transform());
  Transform& t = go->transform();
  t.SetLocalPosition(Vec3(1, 2, 3));

  // The child starts at world x 11 under a parent at x 10, so reaching world x 0 takes a local x
  // of -10.
  Plinth::MoveX(t, 0);
  ExpectNear(t.Position(), Vec3(0, 2, 3), "MoveX sets the world x");
  ExpectNear(t.LocalPosition(), Vec3(-10, 2, 3), "MoveX under a moved parent");
  Plinth::LocalMoveZ(t, 9);
  ExpectNear(t.LocalPosition(), Vec3(-10, 2, 9), "LocalMoveZ");
  Plinth::LocalMoveBy(t, Vec3(1, 1, 1));
  ExpectNear(t.LocalPosition(), Vec3(-9, 3, 10), "LocalMoveBy");
  // An infinite coordinate could not be brought back by any later relative move, so the whole step
  // is dropped.
  Plinth::LocalMoveByY(t, std::numeric_limits<float>::infinity());
  ExpectNear(t.LocalPosition(), Vec3(-9, 3, 10), "LocalMoveByY skips a move that is not finite");
  // The pair limits the resulting coordinate, not the step: -9 + 100 = 91 becomes 5, and then 5 -
  // 100 = -95 becomes -5.
  Plinth::LocalMoveByX(t, 100, Vec2(-5, 5));
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 5) << "clamped to the maximum";
  Plinth::LocalMoveByX(t, -100, Vec2(-5, 5));
  EXPECT_FLOAT_EQ(t.LocalPosition().x, -5) << "clamped to the minimum";

  Plinth::LocalScale(t, 1, 2, 3);
  Plinth::LocalScaleY(t, 5);
  ExpectNear(t.LocalScale(), Vec3(1, 5, 3), "LocalScaleY");

  Plinth::RotateY(t, 90);
  // RotateY sets the angle and RotateByY adds to it: 90 + 45 = 135.
  Plinth::RotateByY(t, 45);
  EXPECT_NEAR(t.EulerAngles().y, 135, 1e-3f);
  Plinth::LocalRotateX(t, 30);
  EXPECT_NEAR(t.LocalEulerAngles().x, 30, 1e-3f);
  EXPECT_NEAR(t.LocalEulerAngles().y, 135, 1e-3f) << "the other angles stay";
}

TEST(TextHelpers, UnwrapQuotesAndParseInt32) {
  struct Unwrap {
    const char* in;
    const char* out;
  };
  // White space goes first, then at most one matching pair of quotes, so a doubled pair keeps its
  // inner quotes. A lone quote is first and last character at once but is no pair, and stays.
  for (const Unwrap& c : std::vector<Unwrap>{{"  \"abc\" ", "abc"},
                                             {"'x'", "x"},
                                             {"`back`", "back"},
                                             {"\"mismatched'", "\"mismatched'"},
                                             {"\"\"", ""},
                                             {"\"", "\""},
                                             {"\t plain\r\n", "plain"},
                                             {"\"\"inner\"\"", "\"inner\""}})
    EXPECT_EQ(Plinth::UnwrapQuotes(c.in), c.out) << c.in;

  struct Parse {
    const char* in;
    bool ok;
    int32_t value;
  };
  // Both ends of the int32 range are accepted, and one past the top is refused instead of wrapping
  // round. The whole text has to be the number: a leading space or trailing letter fails.
  for (const Parse& c : std::vector<Parse>{{"0", true, 0},
                                           {"12345", true, 12345},
                                           {"-42", true, -42},
                                           {"2147483647", true, 2147483647},
                                           {"-2147483648", true, INT32_MIN},
                                           {"2147483648", false, 0},
                                           {"12a", false, 0},
                                           {" 1", false, 0},
                                           {"", false, 0},
                                           {"-", false, 0},
                                           {"1.5", false, 0}}) {
    // No case expects 77, so a failed read that still wrote to v is noticed.
    int32_t v = 77;
    std::string error;
    EXPECT_EQ(Plinth::ParseInt32(c.in, v, &error), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.in;
    } else {
      EXPECT_EQ(v, 77) << "a failed read leaves the value alone: " << c.in;
      EXPECT_EQ(error, std::string("'") + c.in + "' is not convert int32");
    }
  }
  int32_t v = 0;
  // The 2 and 5 are start and end, with the end left out: characters 2 to 4 are "123". Read as a
  // length, 5 would take in "cd" and fail.
  EXPECT_TRUE(Plinth::ParseInt32("ab123cd", 2, 5, v));
  EXPECT_EQ(v, 123);
}

TEST(TextHelpers, AppendWithDelimiter) {
  std::string sb;
  Plinth::Append(sb, 1, ", ");
  Plinth::Append(sb, 2.5f, ", ");
  Plinth::Append(sb, "three", ", ");
  Plinth::AppendTab(sb, 4);
  EXPECT_EQ(sb, "1, 2.5, three\t4") << "no delimiter before the first value";
  // AppendV puts no delimiter in front, so the vector's 1 lands right behind the 4 and the text
  // ends in "41,2,3".
  Plinth::AppendV(sb, Vec3(1, 2, 3));
  EXPECT_EQ(Plinth::ToStringAndClear(sb), "1, 2.5, three\t41,2,3");
  EXPECT_TRUE(sb.empty());
}

TEST(NumberHelpers, FromRangeToRange) {
  struct Case {
    float value, minA, maxA, minB, maxB, out;
  };
  // The mapping is linear and not clamped: 20 from 0…10 to 0…1 gives 2. A reversed source works
  // too: (5 - 10) / (0 - 10) = 0.5. A source without width cannot be divided by; both such rows
  // fit the middle of the target plus the value's offset: 15 + 0 = 15 and 10 + 4 = 14.
  for (const Case& c : std::vector<Case>{{5, 0, 10, 0, 100, 50},
                                         {0, 0, 10, 100, 200, 100},
                                         {20, 0, 10, 0, 1, 2},
                                         {5, 10, 0, 0, 100, 50},
                                         {3, 3, 3, 10, 20, 15},
                                         {7, 3, 3, 10, 10, 14}})
    EXPECT_FLOAT_EQ(Plinth::FromRangeToRange(c.value, c.minA, c.maxA, c.minB, c.maxB), c.out)
        << c.value << " from " << c.minA << "…" << c.maxA << " to " << c.minB << "…" << c.maxB;
}

TEST(LoopGuard, TripsPastTheLimitFromOnePlace) {
  // The count outlives a single test, so calls made earlier must not add to it.
  Plinth::InfiniteLoopDetector::Reset();
  log::Capture cap;
  int trippedAt = 0;
  // Exactly kLimit calls are allowed and the next one trips. The bound also ends the loop if the
  // guard stays silent, and trippedAt is then still 0.
  for (int i = 1; i <= Plinth::InfiniteLoopDetector::kLimit + 1; ++i) {
    if (Plinth::InfiniteLoopDetector::Run("Spin", "loop.cpp", 7)) {
      trippedAt = i;
      break;
    }
  }
  EXPECT_EQ(trippedAt, Plinth::InfiniteLoopDetector::kLimit + 1);
  EXPECT_TRUE(cap.Contains("Infinite Loop Detected: \nloop.cpp:7, Spin()"));

  // Calls from two places in turn are not one loop.
  Plinth::InfiniteLoopDetector::Reset();
  // Each place is called kLimit + 1 times in all, enough to trip a separate counter per place. The
  // count therefore has to start again when the place changes.
  bool tripped = false;
  for (int i = 0; i <= Plinth::InfiniteLoopDetector::kLimit && !tripped; ++i)
    tripped = Plinth::InfiniteLoopDetector::Run("Spin", "loop.cpp", 7) ||
              Plinth::InfiniteLoopDetector::Run("Spin", "loop.cpp", 8);
  EXPECT_FALSE(tripped);
}

class Pauser : public ComponentT<Pauser> {
 public:
  int steps = 0;
  // Counts before it waits, so the first step falls into the StartCoroutine call itself.
  Routine Loop(float seconds) {
    while (true) {
      ++steps;
      co_await game::YieldInstructionCache::WaitForSeconds(seconds);
    }
  }
};
class SharedWaits : public testing_support::RuntimeTest {};

TEST_F(SharedWaits, OneWaitPerDurationAndItWaitsThatLong) {
  const WaitForSeconds& a = game::YieldInstructionCache::WaitForSeconds(0.25f);
  // The count is taken after the 0.25 s wait exists and used as a base, since other code may have
  // put waits into the cache before.
  size_t made = game::YieldInstructionCache::TimedWaitCount();
  EXPECT_EQ(&game::YieldInstructionCache::WaitForSeconds(0.25f), &a);
  EXPECT_NE(&game::YieldInstructionCache::WaitForSeconds(0.5f), &a);
  // Not-a-number is unequal even to itself, so a plain lookup would miss the earlier entry and add
  // one per call. The limit of made + 2 leaves room for the 0.5 s wait and one such entry.
  game::YieldInstructionCache::WaitForSeconds(std::nanf(""));
  game::YieldInstructionCache::WaitForSeconds(std::nanf(""));
  EXPECT_LE(game::YieldInstructionCache::TimedWaitCount(), made + 2) << "not-a-number adds no entry per call";
  EXPECT_FLOAT_EQ(a.seconds, 0.25f);

  auto* p = GameObject::Create("P")->AddComponent<Pauser>();
  p->StartCoroutine(p->Loop(0.25f));
  EXPECT_EQ(p->steps, 1);
  RunFor(1.1);
  // One step at the start and one each at about 0.25, 0.5, 0.75 and 1.0 s; the next would come at
  // 1.25 s, after the run has ended.
  EXPECT_EQ(p->steps, 5) << "a step every quarter second";
}

}  // namespace
