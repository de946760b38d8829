// Events remove exactly the handler that was added, also while raising;
// the random generator repeats with its seed.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/random.h"

using namespace engine;

TEST(Events, UnsubscribeRemovesExactlyThatHandlerEvenWhileRaising) {
  Event<int> ev;
  std::vector<std::string> calls;
  EventHandle a, b, c;
  a = ev.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    ev.Unsubscribe(b);  // b must not run in this raise
  });
  b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  c = ev.Subscribe([&](int v) {
    calls.push_back("c" + std::to_string(v));
    ev.Subscribe([&](int w) { calls.push_back("d" + std::to_string(w)); });
    ev.Unsubscribe(c);
  });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "d2"}));
  EXPECT_FALSE(ev.Unsubscribe(b)) << "a handle is spent once used";
  EXPECT_EQ(ev.Count(), 2u);
  {
    Subscription<int> s(ev, [&](int) { calls.push_back("s"); });
    EXPECT_EQ(ev.Count(), 3u);
  }
  EXPECT_EQ(ev.Count(), 2u);
}

TEST(RandomGen, SameSeedSameSequenceAndRangesStayInside) {
  Random a(42), b(42), c(43);
  int differ = 0;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(-3, 5);
    EXPECT_EQ(x, b.Range(-3, 5));
    differ += x != c.Range(-3, 5);
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 5);
    float f = a.Range(2.0f, 3.0f);
    b.Range(2.0f, 3.0f);
    c.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_GT(differ, 500) << "another seed gives another sequence";
  EXPECT_EQ(a.Range(5, 5), 5);
  // Every value of a small range turns up.
  Random r(7);
  int seen[4] = {};
  for (int i = 0; i < 400; ++i) ++seen[r.Range(0, 4)];
  for (int n : seen) EXPECT_GT(n, 60);
}
