// The upgrade offer: once the store has grown past its first level, every
// minute one of the upgrade signs that stand and show on screen is offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/signs/build_sign_upgrade.h"
#include "rooms/rooms_fixture.h"

namespace director_testing {
namespace {

using game::AIManager;
using game::BuildSign_upgrade;

// Fixture with a camera and upgrade signs in the rooms world. Sign() fills manager->upgradeList;
// the first test asks for the offer directly through UpgradeOfferSigns() and ChooseUpgradeSign(),
// the second lets time run and watches isEvent.
class UpgradeOfferTest : public rooms_testing::RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    // 540 × 960 pixels over 10 world units of height: x within ±1.77 and y
    // within ±3.9 of the origin is on screen.
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition(engine::Vec3(0, 0, -10));
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
  }

  // The sign goes into manager->upgradeList whether active or not. With active false it is listed
  // but switched off, which stands for a station not yet built.
  BuildSign_upgrade* Sign(const std::string& name, engine::Vec3 at, bool active = true) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* sign = g->AddComponent<BuildSign_upgrade>();
    g->SetActive(active);
    manager->upgradeList.emplace_back(sign);
    return sign;
  }

  static std::vector<std::string> Names(const std::vector<BuildSign_upgrade*>& signs) {
    std::vector<std::string> out;
    for (auto* s : signs) out.push_back(s->gameObject().Name());
    return out;
  }
};

TEST_F(UpgradeOfferTest, OnlySignsThatStandAndShowOnScreenAreOffered) {
  Sign("counter", engine::Vec3(0, 0, 0));
  Sign("off screen", engine::Vec3(5, 0, 0));
  Sign("not built", engine::Vec3(0, 1, 0), false);
  manager->upgradeList.emplace_back();  // a station without a sign
  Sign("machine", engine::Vec3(1, -2, 0));
  // Two of the five entries remain, in list order: x = 5 is off screen, one sign is inactive and
  // the blank entry is passed over.
  const std::vector<BuildSign_upgrade*> offered = ai->UpgradeOfferSigns();
  EXPECT_EQ(Names(offered), (std::vector<std::string>{"counter", "machine"}));

  int asked = -1;
  // The picker receives the number of candidates and returns an index. It gets 2 here and returns
  // 1, the second sign; returning n itself, as further down, is out of range and gives null.
  EXPECT_EQ(AIManager::ChooseUpgradeSign(offered,
                                         [&](int n) {
                                           asked = n;
                                           return n - 1;
                                         }),
            offered[1]);
  EXPECT_EQ(asked, 2) << "a uniform pick among the two";
  EXPECT_EQ(AIManager::ChooseUpgradeSign({}, [](int) { return 0; }), nullptr) << "none on screen, none offered";
  EXPECT_EQ(AIManager::ChooseUpgradeSign(offered, [](int n) { return n; }), nullptr) << "a pick past the end";
}

TEST_F(UpgradeOfferTest, AnOfferEveryMinuteOnceTheStoreIsPastItsFirstLevel) {
  info->state = game::GameState::Playing;
  BuildSign_upgrade* counter = Sign("counter", engine::Vec3(0, 0, 0));
  BuildSign_upgrade* away = Sign("drive-through", engine::Vec3(9, 0, 0));

  info->MyData.StageLevel = 1;
  RunFor(70, 0.1);
  EXPECT_FALSE(counter->isEvent) << "level 1: no offers";
  EXPECT_FALSE(ai->isUpgradeEventStart);

  info->MyData.StageLevel = 2;
  // The 70 s spent at level 1 bring nothing forward: 59.5 s after the level change the loop has
  // started but offered nothing, and one more second passes the minute.
  RunFor(59.5, 0.1);
  EXPECT_TRUE(ai->isUpgradeEventStart);
  EXPECT_FALSE(counter->isEvent);
  RunFor(1, 0.1);
  EXPECT_TRUE(counter->isEvent) << "the one sign on screen is offered";
  EXPECT_FALSE(away->isEvent);

  counter->gameObject().SetActive(false);  // nothing left on screen
  // This round finds no candidate. The loop must survive it, or the sign moved into view below
  // would not be offered a minute later.
  RunFor(60, 0.1);
  EXPECT_FALSE(away->isEvent);
  away->transform().SetPosition(engine::Vec3(0, 0, 0));
  RunFor(60, 0.1);
  EXPECT_TRUE(away->isEvent) << "the loop keeps going";
}

}  // namespace
}  // namespace director_testing
