// The application's pause, resume and quit notices as game code sees them.
#include "engine/render/application.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace {

class ApplicationTest : public testing_support::RuntimeTest {};

TEST_F(ApplicationTest, PauseIsRaisedOnChangesOnlyAndQuittingOnce) {
  engine::Application& app = engine::Application::Get();
  std::vector<bool> pauses;
  int quitting = 0;
  engine::Subscription<bool> s(app.onPause, [&](bool p) { pauses.push_back(p); });
  engine::Subscription<> q(app.onQuitting, [&] { ++quitting; });
  // Minimised twice (two window events), restored, restored again.
  for (bool p : {true, true, false, false, true}) app.SetPaused(p);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(app.IsPaused());
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
  app.NotifyQuitting();
  app.NotifyQuitting();
  EXPECT_EQ(quitting, 1);
}

}  // namespace
