// A fresh Runtime per test, and helpers that step it in headless frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"

namespace testing_support {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Runtime& rt() { return *rt_; }
  // Steps frames of `frameSeconds` until `seconds` of unscaled time passed.
  void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
  void RunFrames(int n, double frameSeconds = 1.0 / 60.0);

  std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace testing_support
