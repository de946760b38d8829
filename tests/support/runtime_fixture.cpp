/*
 * Gives each test its own Runtime and steps it by fixed frame times.
 */
#include "support/runtime_fixture.h"

#include <cstdlib>

#include "engine/core/resources.h"

namespace testing_support {

void RuntimeTest::SetUp() {
  if (const char* a = std::getenv("COASTIQUE_ASSETS")) engine::Resources::SetRoot(a);
  rt_ = std::make_unique<engine::Runtime>();
}

void RuntimeTest::TearDown() { rt_.reset(); }

void RuntimeTest::RunFor(double seconds, double frameSeconds) {
  // The 1e-9 absorbs rounding in the summed time, which could otherwise cost an extra frame.
  double end = rt_->GetTime().unscaledTime + seconds - 1e-9;
  while (rt_->GetTime().unscaledTime < end) rt_->Step(frameSeconds);
}

void RuntimeTest::RunFrames(int n, double frameSeconds) {
  for (int i = 0; i < n; ++i) rt_->Step(frameSeconds);
}

}  // namespace testing_support
