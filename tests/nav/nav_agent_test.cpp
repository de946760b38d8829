// Agents on the navigation mesh: reaching destinations, passing each other,
// going around obstacles, their lifecycle, and the cases where they cannot get
// where they were sent.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "nav_fixture.h"

using namespace engine;
using nav_test::kStep;
using nav_test::NavTest;

// Puts agents on small floors and judges them from outside, by position, velocity, path state and
// log lines. Each test lays its floor and builds the mesh before it creates an agent, then sends
// the agent off and advances the simulation in fixed steps. A destination only marks a path as
// pending; the path itself appears in a later step, so tests step before they read corners or
// distances. Expected positions follow from the floor's edge less the agent radius of 0.4, with
// some slack for the mesh's coarseness.
TEST_F(NavTest, AgentsReachTheirDestinationsInAnOpenRoom) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  struct Case {
    Vec3 from, to;
    float speed;
  } cases[] = {
      {Vec3(-8, 0, -8), Vec3(-8, 0, -2), 2.0f},
      {Vec3(-4, 0, 8), Vec3(8, 0, 8), 3.5f},
      {Vec3(8, 0, -8), Vec3(2, 0, -2), 6.0f},
      {Vec3(0, 0, 3), Vec3(0, 0, 3.5f), 3.5f},  // a short hop
  };
  std::vector<NavMeshAgent*> agents;
  for (const Case& c : cases) {
    NavMeshAgent* a = Agent(c.from);
    a->speed = c.speed;
    a->acceleration = 20;
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination(c.to));
    EXPECT_TRUE(a->PathPending()) << "the path is computed in the next step";
    agents.push_back(a);
  }
  // -1 means not arrived yet. The loop runs its full 400 steps even after the last arrival, so the
  // checks below also see whether the agents stay put.
  std::vector<int> arrivedAt(agents.size(), -1);
  for (int step = 1; step <= 400; ++step) {
    Steps(1);
    for (size_t i = 0; i < agents.size(); ++i) {
      NavMeshAgent& a = *agents[i];
      EXPECT_LE(glm::length(a.Velocity()), cases[i].speed + 1e-3f);
      if (arrivedAt[i] < 0 && Arrived(a)) arrivedAt[i] = step;
      // Only the second case ends at z = 8. Two steps of 0.02 s at 120°/s turn it by about 4.8°,
      // whose sine is about 0.08, just enough to clear the 0.05 bound.
      if (step == 2 && cases[i].to.z == 8) {
        // Walking along +x: it has turned (120°/s) toward +x from facing +z.
        EXPECT_GT(a.transform().Forward().x, 0.05f);
      }
    }
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    const Case& c = cases[i];
    NavMeshAgent& a = *agents[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    const float dist = Flat(c.from, c.to);
    ASSERT_GT(arrivedAt[i], 0) << "never arrived";
    // The first case walks 6 units at speed 2. It may arrive no sooner than 5.9 / 2 - 0.02 = 2.93
    // s and no later than 3 + 1.5 = 4.5 s, which is steps 147 to 225. The 0.1 allows for arriving
    // slightly short, the 1.5 s for speeding up and braking.
    EXPECT_GE(arrivedAt[i] * kStep, (dist - 0.1f) / c.speed - kStep) << "faster than its speed";
    EXPECT_LE(arrivedAt[i] * kStep, dist / c.speed + 1.5f);
    EXPECT_LT(Flat(a.transform().Position(), c.to), 0.1f);
    EXPECT_NEAR(a.transform().Position().y, 0.0f, 0.1f);
    EXPECT_EQ(a.PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(glm::length(a.Velocity()), 0.05f) << "it stands once arrived";
    EXPECT_NEAR(Flat(a.Destination(), c.to), 0.0f, 1e-3f);
    // This leaves out the half-unit hop, which is too short to judge a heading by.
    if (dist > 2) {
      const Vec3 dir = glm::normalize(c.to - c.from);
      EXPECT_GT(glm::dot(a.transform().Forward(), dir), 0.95f) << "faces where it walked";
    }
  }
}

TEST_F(NavTest, TwoAgentsPassEachOtherInACorridor) {
  Floor(Vec3(0), 16, 2.8f);  // 2 units of walkable width for two figures of radius 0.4
  ASSERT_TRUE(nav().Build());
  // The two start 0.2 apart in z, so they do not meet exactly head on.
  NavMeshAgent* east = Agent(Vec3(-7, 0, 0.1f), "East");
  NavMeshAgent* west = Agent(Vec3(7, 0, -0.1f), "West");
  ASSERT_TRUE(east->SetDestination(Vec3(7, 0, 0)));
  ASSERT_TRUE(west->SetDestination(Vec3(-7, 0, 0)));
  float closest = 1e9f;
  bool passed = false;
  for (int step = 0; step < 600 && !(Arrived(*east) && Arrived(*west)); ++step) {
    Steps(1);
    const Vec3 pe = east->transform().Position(), pw = west->transform().Position();
    closest = std::min(closest, Flat(pe, pw));
    // Once set, this stays set, so it records that they changed sides at some point and not merely
    // where they ended.
    passed = passed || pe.x > pw.x;
    // The floor reaches 1.4 either side of the centre line; less the radius of 0.4, an agent's
    // centre may go 1.0 out.
    EXPECT_LE(std::fabs(pe.z), 1.0f + 0.05f);
    EXPECT_LE(std::fabs(pw.z), 1.0f + 0.05f);
  }
  EXPECT_TRUE(passed);
  EXPECT_TRUE(Arrived(*east));
  EXPECT_TRUE(Arrived(*west));
  // The two radii add up to 0.8, so the centres may come as near as 0.76.
  EXPECT_GT(closest, 0.8f * 0.95f) << "they overlap by more than 5 % of their radii while passing";
}

TEST_F(NavTest, SameInputsTakeTheSamePaths) {
  auto run = [this]() {
    // The old runtime is destroyed before the new one is made. Assignment alone would construct
    // the second while the first was still alive.
    rt_.reset();
    rt_ = std::make_unique<Runtime>();
    Floor(Vec3(0), 20, 20);
    Block(Vec3(0), Vec3(2, 1, 6));
    EXPECT_TRUE(nav().Build());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
      NavMeshAgent* a = Agent(Vec3(-8, 0, -5.0f + 2.0f * static_cast<float>(i)));
      // The z order is mirrored on the far side: agent 0 goes from -5 to 5 and agent 5 from 5 to
      // -5. The routes therefore cross while they also bend around the block, which makes the
      // agents avoid each other.
      a->SetDestination(Vec3(8, 0, 5.0f - 2.0f * static_cast<float>(i)));
      agents.push_back(a);
    }
    std::vector<Vec3> track;
    for (int step = 0; step < 300; ++step) {
      RunFrames(1, 1.0 / 60.0);  // frame length must not matter either
      for (NavMeshAgent* a : agents) track.push_back(a->transform().Position());
    }
    return track;
  };
  const std::vector<Vec3> first = run();
  const std::vector<Vec3> second = run();
  ASSERT_EQ(first.size(), second.size());
  // The comparison is exact on purpose; a tolerance would hide small differences that grow over
  // time.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
  // Samples are stored step by step, six agents to a step. The last one is agent 5 and the one at
  // size - 6 is agent 0, both in the final step, so this checks that the two did not end on the
  // same point.
  EXPECT_GT(Flat(first.back(), first[first.size() - 6]), 0.0f);
}

TEST_F(NavTest, AWalkingAgentGoesAroundAnObstacleBuiltInItsWay) {
  Floor(Vec3(0), 20, 20);
  NavObstacle* counter = Block(Vec3(0), Vec3(2, 1, 10), "Counter");
  // The counter is inactive while the mesh is built, so the first path is a straight line with two
  // corners.
  counter->gameObject().SetActive(false);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(-8, 0, 0));
  ASSERT_TRUE(a->SetDestination(Vec3(8, 0, 0)));
  Steps(10);
  NavMeshPath path;
  ASSERT_TRUE(a->GetPath(path));
  EXPECT_EQ(path.corners.size(), 2u);

  counter->gameObject().SetActive(true);  // the station is built
  Steps(2);
  ASSERT_TRUE(a->GetPath(path));
  EXPECT_GT(path.corners.size(), 2u) << "the agent's path bends around the counter";
  // The new path must be at least 1 longer than the straight line still left to x = 8; the 0.01 is
  // slack for rounding.
  EXPECT_GT(path.Length() + 0.01f, glm::length(Vec2(8.0f - a->transform().Position().x, 0.0f)) + 1.0f);
  float walked = 0;
  Vec3 last = a->transform().Position();
  const int steps = StepsUntil(
      [&] {
        Vec3 p = a->transform().Position();
        walked += Flat(p, last);
        last = p;
        // The agent's radius (0.4) from the counter, less a voxel or so.
        EXPECT_FALSE(std::fabs(p.x) < 1.0f + 0.25f && std::fabs(p.z) < 5.0f + 0.25f) << "into the counter at " << p.x;
        return Arrived(*a);
      },
      500);
  ASSERT_GT(steps, 0);
  // The counter's end plus the radius lies at z = 5.4, so each half of the detour is at least the
  // length of (8, 5.4), about 9.65, and the whole about 19.3. One unit is taken off because
  // counting starts only after the first 12 steps.
  EXPECT_GT(walked, 2.0f * glm::length(Vec2(8, 5.4f)) - 1.0f);

  // Taken away again, the way back is straight.
  GameObject::Destroy(&counter->gameObject());
  Steps(1);
  ASSERT_TRUE(a->SetDestination(Vec3(-8, 0, 0)));
  Steps(2);
  ASSERT_TRUE(a->GetPath(path));
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), 16.0f, 0.2f);
}

TEST_F(NavTest, AnObstacleBuiltOnAStandingAgentPushesItOut) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(0.3f, 0, 0));
  Block(Vec3(0), Vec3(2, 1, 2));
  Steps(3);
  ASSERT_TRUE(a->IsOnNavMesh());
  const Vec3 p = a->transform().Position();
  // The free area starts at 1 + 0.4 = 1.4 from the centre, and 1.3 leaves room for the mesh's
  // coarseness. From x = 0.3 the nearest way out is 1.1 long and the opposite side is 1.7 away, so
  // the 1.5 limit below rules out the far side.
  EXPECT_TRUE(std::fabs(p.x) >= 1.3f || std::fabs(p.z) >= 1.3f) << p.x << "," << p.z;
  EXPECT_LT(Flat(p, Vec3(0.3f, 0, 0)), 1.5f) << "to the nearest free point";
}

TEST_F(NavTest, DisabledAgentsStandStillAndRejoinWhereTheyAre) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(-8, 0, 0));
  ASSERT_TRUE(a->SetDestination(Vec3(0, 0, 0)));
  ASSERT_GT(StepsUntil([&] { return Arrived(*a); }, 400), 0);
  const Vec3 halted = a->transform().Position();

  a->SetEnabled(false);
  // No step runs between disabling and these checks: the agent must leave the crowd and drop its
  // path at once.
  EXPECT_FALSE(a->IsOnNavMesh());
  EXPECT_FALSE(a->HasPath());
  EXPECT_FALSE(a->PathPending());
  EXPECT_EQ(a->RemainingDistance(), 0.0f);
  EXPECT_EQ(a->Velocity(), Vec3(0.0f));
  // It is out of the crowd: another agent walks straight through its place.
  NavMeshAgent* other = Agent(Vec3(halted.x - 3, 0, 0), "Other");
  ASSERT_TRUE(other->SetDestination(Vec3(halted.x + 3, 0, 0)));
  float swerve = 0;
  ASSERT_GT(StepsUntil(
                [&] {
                  swerve = std::max(swerve, std::fabs(other->transform().Position().z));
                  return Arrived(*other);
                },
                200),
            0);
  EXPECT_LT(swerve, 0.05f);
  // Removed at once, so that it cannot get in the way of the walks below.
  GameObject::DestroyImmediate(&other->gameObject());
  EXPECT_EQ(a->transform().Position(), halted) << "a disabled agent leaves its transform alone";
  log::Capture cap;
  // A disabled agent refuses a destination and logs it, unlike an enabled one that is merely off
  // the mesh, which keeps the destination for later.
  EXPECT_FALSE(a->SetDestination(Vec3(0, 0, 5)));
  EXPECT_TRUE(cap.Contains("needs an active, enabled agent"));

  // The game turns and moves it while the agent is off; it joins there.
  a->transform().SetPosition(Vec3(0, 0, 6));
  a->transform().SetEulerAngles(Vec3(0, 90, 0));
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_FALSE(a->HasPath()) << "it joins without the old path";
  EXPECT_LT(Flat(a->transform().Position(), Vec3(0, 0, 6)), 1e-3f);
  Steps(5);
  EXPECT_LT(Flat(a->transform().Position(), Vec3(0, 0, 6)), 1e-3f) << "and stays without a destination";
  EXPECT_NEAR(a->transform().EulerAngles().y, 90.0f, 0.01f);
  ASSERT_TRUE(a->SetDestination(Vec3(0, 0, -6)));
  EXPECT_GT(StepsUntil([&] { return Arrived(*a); }, 400), 0);

  // A copy starts on its own, with no path.
  ASSERT_TRUE(a->SetDestination(Vec3(6, 0, -6)));
  Steps(5);
  GameObject* copy = GameObject::Instantiate(a->gameObject());
  // The copy is made in the middle of a walk and moved before its first step, so it has to join
  // the mesh at its own position and not at the original's.
  copy->transform().SetPosition(Vec3(-5, 0, 5));
  auto* b = copy->GetComponent<NavMeshAgent>();
  Steps(1);
  EXPECT_TRUE(b->IsOnNavMesh());
  EXPECT_FALSE(b->HasPath());
  EXPECT_LT(Flat(b->transform().Position(), Vec3(-5, 0, 5)), 1e-3f);
  EXPECT_TRUE(a->HasPath()) << "the original keeps its own";
}

TEST_F(NavTest, WarpPutsTheAgentOnTheMeshAndDropsItsPath) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(-8, 0, 0));
  ASSERT_TRUE(a->SetDestination(Vec3(8, 0, 0)));
  Steps(20);

  ASSERT_TRUE(a->Warp(Vec3(3, 0, 7)));
  EXPECT_LT(Flat(a->transform().Position(), Vec3(3, 0, 7)), 1e-3f);
  EXPECT_FALSE(a->HasPath());
  // The agent was walking when it was warped; speed left over from that walk would show as drift
  // during these steps.
  Steps(20);
  EXPECT_LT(Flat(a->transform().Position(), Vec3(3, 0, 7)), 0.05f) << "no velocity carried over the warp";

  ASSERT_TRUE(a->Warp(Vec3(10.5f, 0, 0)));  // just outside the walkable edge
  // The floor ends at x = 10, so the walkable edge is at 9.6.
  EXPECT_NEAR(a->transform().Position().x, 9.6f, 0.12f);

  const Vec3 before = a->transform().Position();
  log::Capture cap;
  EXPECT_FALSE(a->Warp(Vec3(40, 0, 0)));
  EXPECT_TRUE(cap.Contains("cannot warp"));
  // A refused warp changes nothing: the agent keeps its position and its place on the mesh.
  EXPECT_EQ(a->transform().Position(), before);
  EXPECT_TRUE(a->IsOnNavMesh());
}

TEST_F(NavTest, UnreachableDestinations) {
  Floor(Vec3(0), 20, 20, "Store");
  Floor(Vec3(0, 0, 16), 8, 6, "Island");  // 3 units north of the store, not joined to it
  ASSERT_TRUE(nav().Build());

  // On an island the agent cannot reach: it walks to the closest point it
  // can reach and stands there, with a partial path.
  NavMeshAgent* a = Agent(Vec3(0, 0, -5));
  ASSERT_TRUE(a->SetDestination(Vec3(0, 0, 16)));
  ASSERT_GT(StepsUntil([&] { return Arrived(*a); }, 500), 0);
  EXPECT_EQ(a->PathStatus(), NavPathStatus::Partial);
  for (int i = 0; i < 120; ++i) {  // it stays settled (the crowd replans partial paths now and then)
    Steps(1);
    EXPECT_FALSE(a->PathPending());
    EXPECT_TRUE(a->HasPath());
    EXPECT_LE(a->RemainingDistance(), 0.1f);
  }
  // The store's floor ends at z = 10 and its walkable part near 9.6.
  EXPECT_NEAR(a->transform().Position().z, 9.55f, 0.12f) << "at the store's north edge";
  // With a partial path the distance counts to the reachable end, not to the point asked for,
  // which is still more than 6 units away. Code that waits for arrival therefore finishes here
  // too, and has to read PathStatus to tell the two apart.
  EXPECT_LT(a->RemainingDistance(), 0.02f);

  // Far from any floor: refused, logged, and the agent stands where it was
  // with no path at all.
  NavMeshAgent* b = Agent(Vec3(-5, 0, 0), "Lost");
  ASSERT_TRUE(b->SetDestination(Vec3(5, 0, 0)));
  // It is walking by the time the bad destination comes, so the checks below also show that a
  // refusal drops the earlier path.
  Steps(10);
  log::Capture cap;
  EXPECT_FALSE(b->SetDestination(Vec3(60, 0, 60)));
  EXPECT_TRUE(cap.Contains("is not near the navigation mesh"));
  EXPECT_FALSE(b->HasPath());
  EXPECT_FALSE(b->PathPending());
  EXPECT_EQ(b->PathStatus(), NavPathStatus::Invalid);
  EXPECT_EQ(b->RemainingDistance(), 0.0f);
  Steps(40);
  const Vec3 p = b->transform().Position();
  Steps(10);
  EXPECT_LT(Flat(b->transform().Position(), p), 0.01f) << "it brakes and stands";
}

TEST_F(NavTest, AgentsOffTheMeshSnapOnOrWaitForIt) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());

  // In a doorway just outside the floor: snapped onto the nearest point.
  NavMeshAgent* near = Agent(Vec3(0, 0, -10.8f), "Doorway");
  ASSERT_TRUE(near->IsOnNavMesh());
  // It starts 0.8 outside the floor, 1.2 from the walkable edge at -9.6, and so within the search
  // range of 2 that the log line further down names.
  EXPECT_NEAR(near->transform().Position().z, -9.6f, 0.12f);

  // Far away (a pooled figure parked at its pool): it logs once and waits,
  // keeping the destination it gets, until the game puts it on the floor.
  log::Capture cap;
  NavMeshAgent* far = Agent(Vec3(0, 0, -30), "Pooled");
  EXPECT_FALSE(far->IsOnNavMesh());
  // Being off the mesh is not a refusal: the call succeeds and the path stays pending until the
  // agent has a floor under it.
  EXPECT_TRUE(far->SetDestination(Vec3(5, 0, 5)));
  EXPECT_TRUE(far->PathPending());
  Steps(10);
  EXPECT_EQ(cap.Count("'Pooled': no navigation mesh within 2 of (0.00, 0.00, -30.00)"), 1)
      << "logged once, not every step";
  EXPECT_EQ(far->transform().Position(), Vec3(0, 0, -30));
  far->transform().SetPosition(Vec3(-5, 0, -5));
  Steps(1);
  EXPECT_TRUE(far->IsOnNavMesh());

  // Enabled at its pool and put on the floor before the next step: no noise.
  NavMeshAgent* spawned = Agent(Vec3(0, 0, -30), "Spawned");
  // The missing mesh is reported in a step and not when the agent is enabled, so a figure moved
  // before that step logs nothing.
  spawned->transform().SetPosition(Vec3(3, 0, -3));
  Steps(1);
  EXPECT_TRUE(spawned->IsOnNavMesh());
  EXPECT_FALSE(cap.Contains("'Spawned'"));
  ASSERT_GT(StepsUntil([&] { return Arrived(*far); }, 400), 0);
  EXPECT_LT(Flat(far->transform().Position(), Vec3(5, 0, 5)), 0.1f);
}

TEST_F(NavTest, MovingAnEnabledAgentKeepsItsDestination) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(0));
  ASSERT_TRUE(a->SetDestination(Vec3(0, 0, 8)));
  a->transform().SetPosition(Vec3(-8, 0, -8));  // put at its spawn point after it was sent off
  // Unlike Warp, a move through the transform keeps the destination, and the path is planned again
  // from the new place.
  Steps(1);
  EXPECT_LT(Flat(a->transform().Position(), Vec3(-8, 0, -8)), 0.1f);
  ASSERT_GT(StepsUntil([&] { return Arrived(*a); }, 500), 0);
  EXPECT_LT(Flat(a->transform().Position(), Vec3(0, 0, 8)), 0.1f);
}

TEST_F(NavTest, StoppedAgentsBrakeAndKeepTheirPath) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(-8, 0, 0));
  a->speed = 4;
  a->acceleration = 10;
  ASSERT_TRUE(a->SetDestination(Vec3(8, 0, 0)));
  // At acceleration 10 the agent reaches speed 4 after 0.4 s; 60 steps are 1.2 s, so it is at full
  // speed when stopped.
  Steps(60);
  a->SetIsStopped(true);
  const float x = a->transform().Position().x;
  Steps(40);  // 0.4 s brakes from 4 to 0
  EXPECT_LT(glm::length(a->Velocity()), 1e-3f);
  const float stoppedAt = a->transform().Position().x;
  EXPECT_GT(stoppedAt, x + 0.3f) << "it brakes, not halts on the spot";
  // The braking distance is v² / 2a = 16 / 20 = 0.8, plus 0.1 of slack.
  EXPECT_LT(stoppedAt, x + 4.0f * 4.0f / (2 * 10.0f) + 0.1f);
  Steps(30);
  // Exact equality: a stopped agent must not creep at all.
  EXPECT_EQ(a->transform().Position().x, stoppedAt);
  EXPECT_TRUE(a->HasPath());
  EXPECT_NEAR(a->RemainingDistance(), 8.0f - stoppedAt, 0.05f);
  a->SetIsStopped(false);
  ASSERT_GT(StepsUntil([&] { return Arrived(*a); }, 400), 0);
}

TEST_F(NavTest, StoppingDistanceAndBrakingShapeTheArrival) {
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  struct Case {
    float stoppingDistance;
    bool autoBraking;
    float endMin, endMax;  // remaining distance once it stands
    float speedNearEnd;    // at least this fraction of its speed a quarter unit before it halts
  } cases[] = {
      {0.0f, true, 0.0f, 0.05f, 0.0f},
      {1.5f, true, 0.9f, 1.5f, 0.0f},
      {0.0f, false, 0.0f, 1e-3f, 0.95f},
      {1.0f, false, 0.95f, 1.0f, 0.95f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " braking " << c.autoBraking);
    NavMeshAgent* a = Agent(Vec3(-8, 0, 0));
    a->speed = 3;
    a->acceleration = 8;
    a->stoppingDistance = c.stoppingDistance;
    a->autoBraking = c.autoBraking;
    ASSERT_TRUE(a->SetDestination(Vec3(6, 0, 0)));
    float speedNearEnd = -1;
    for (int i = 0; i < 400; ++i) {
      Steps(1);
      // Taken once, in the first step that brings the agent within a quarter unit of its halting
      // point. The pending check skips the steps before a path exists, when the distance says
      // nothing yet. If no sample is taken, the -1 stays and fails the lower bound below, even
      // where that bound is 0.
      if (speedNearEnd < 0 && !a->PathPending() && a->RemainingDistance() < c.stoppingDistance + 0.25f)
        speedNearEnd = glm::length(a->Velocity());
    }
    EXPECT_LT(glm::length(a->Velocity()), 1e-3f);
    EXPECT_GE(a->RemainingDistance(), c.endMin);
    EXPECT_LE(a->RemainingDistance(), c.endMax);
    EXPECT_GE(speedNearEnd, c.speedNearEnd * a->speed);
    if (c.autoBraking) {
      EXPECT_LT(speedNearEnd, 0.9f * a->speed) << "slows down before the end";
    }
    // The agent stands near the end of the route, where it would block the next case's agent, so
    // it has to be gone at once.
    GameObject::DestroyImmediate(&a->gameObject());
  }
}

TEST_F(NavTest, SettingsChangedWhileWalkingTakeEffect) {
  Floor(Vec3(0), 30, 10);
  ASSERT_TRUE(nav().Build());
  NavMeshAgent* a = Agent(Vec3(-13, 0, 0));
  a->speed = 2;
  // So high that a change of speed takes a step or two: from 2 to 5.5 needs 0.035 s. The few steps
  // before each measurement are enough to reach the new speed.
  a->acceleration = 100;
  ASSERT_TRUE(a->SetDestination(Vec3(13, 0, 0)));
  Steps(10);
  float x0 = a->transform().Position().x;
  Steps(50);
  // 50 steps of 0.02 s make one second, so the distance covered equals the speed.
  EXPECT_NEAR(a->transform().Position().x - x0, 2.0f, 0.1f);
  a->speed = 5.5f;  // a sale customer starts running
  Steps(5);
  x0 = a->transform().Position().x;
  Steps(50);
  EXPECT_NEAR(a->transform().Position().x - x0, 5.5f, 0.15f);
}

TEST_F(NavTest, TheCrowdGrowsPastItsFirstCapacity) {
  NavMeshSettings s;
  s.crowdCapacity = 4;
  // The capacity is set before the build and is less than half of the ten agents added below.
  nav().SetSettings(s);
  Floor(Vec3(0), 20, 20);
  ASSERT_TRUE(nav().Build());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    // Lanes lie 2 apart from z = -9 to 9, inside the walkable edge at 9.6, so the agents have
    // little need to avoid each other.
    const float z = -9.0f + 2.0f * static_cast<float>(i);
    NavMeshAgent* a = Agent(Vec3(-8, 0, z));
    ASSERT_TRUE(a->IsOnNavMesh());
    if (i < 6) {
      ASSERT_TRUE(a->SetDestination(Vec3(8, 0, z)));  // some are under way as the crowd grows
    }
    agents.push_back(a);
  }
  // The last four are sent only after the crowd has reached its full size.
  for (size_t i = 6; i < agents.size(); ++i) {
    ASSERT_TRUE(agents[i]->SetDestination(Vec3(8, 0, agents[i]->transform().Position().z)));
  }
  ASSERT_GT(StepsUntil(
                [&] {
                  for (NavMeshAgent* a : agents)
                    if (!Arrived(*a)) return false;
                  return true;
                },
                600),
            0);
  // Each agent ends at its own goal, so growing the crowd lost neither the destinations set before
  // it nor those set after.
  for (NavMeshAgent* a : agents) EXPECT_NEAR(a->transform().Position().x, 8.0f, 0.1f);
}
