// What store 1's scene must hold for the game to run it: one unlock group per
// section the opening order opens, each with its piece and its sign; the
// machines with their level models, production animations and signs; the
// waypoints in driving and walking order; the goods templates of the right
// kinds; the money piles; the player's parts and the layers that keep its
// trigger contacts single.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/characters/character_skin.h"
#include "game/characters/follow_camera.h"
#include "game/characters/input_controller.h"
#include "game/characters/moving_character.h"
#include "game/characters/player.h"
#include "game/core/tags.h"
#include "game/meta/tutorial.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/world/stage_transforms.h"
#include "game/world/tutorial_steps.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Transform;
using game::ObjectType;

// Tells the four machine level-up steps from the steps that open a section. The tests drop these
// from the opening order before comparing it with the scene: an order of Machine1, Machine1_LvUp1,
// HR leaves Machine1 and HR to look for. A new level-up type must be added here, or the tests will
// demand a section for it.
bool IsMachineLevelUp(ObjectType t) {
  return t == ObjectType::Machine1_LvUp1 || t == ObjectType::Machine1_LvUp2 || t == ObjectType::Machine2_LvUp1 ||
         t == ObjectType::Machine2_LvUp2;
}

// Gives the type's numeric value as text, so a failure trace shows a number to look up in
// ObjectType rather than a name.
std::string NameOf(ObjectType t) { return std::to_string(game::ToInt(t)); }

// Whether two colliders' layers let them meet, as the physics world decides.
bool Meets(const engine::Collider& a, const engine::Collider& b) {
  // The matrix comes from the shared physics world, so the answer depends on the layer rules in
  // force when this is called.
  const engine::LayerMatrix& m = engine::PhysicsWorld::Get().Layers();
  // A non-zero includeLayers replaces the matrix row of the collider's layer altogether; zero
  // counts as unset and falls back to that row.
  auto mask = [&](const engine::Collider& c) {
    return c.includeLayers ? c.includeLayers : m.Row(c.gameObject().Layer());
  };
  // Both sides have to agree. If a's mask holds b's layer but b's own includeLayers leaves out
  // a's, the pair does not meet.
  return (mask(a) & engine::LayerBit(b.gameObject().Layer())) && (mask(b) & engine::LayerBit(a.gameObject().Layer()));
}

TEST_F(StoreSceneTest, EverySectionTheOpeningOrderOpensHasOneGroupWithItsPieceAndSign) {
  // A set, so a type the order lists twice still asks for one group only.
  std::set<ObjectType> opened;
  for (const game::OpeningStep& s : game::TutorialSteps::ForStage(1).OpeningOrder())
    if (!IsMachineLevelUp(s.type)) opened.insert(s.type);
  // With nothing opened, the loop below would run no check at all.
  ASSERT_FALSE(opened.empty());

  for (ObjectType type : opened) {
    SCOPED_TRACE("section " + NameOf(type));
    auto groups = SectionsOf(type);
    // Fatal, because groups[0] is used next. A missing or doubled group ends the test here, so
    // sections after it go unreported until this one is put right.
    ASSERT_EQ(groups.size(), 1u);
    game::UnlockObject& u = *groups[0];
    Transform& t = u.transform();
    // The child order is part of what the scene promises: the piece comes first and its sign
    // second, and both are fetched by index below.
    ASSERT_GE(t.ChildCount(), 2);
    EXPECT_EQ(t.GetChild(0)->gameObject().Name(), "Object");
    // Compares addresses, so a reference to a like-named "Object" in another group fails.
    EXPECT_EQ(u.MyObject.Get(), &t.GetChild(0)->gameObject());

    game::BuildSign_build* sign = u.UnlockSignObject.Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(&sign->gameObject(), &t.GetChild(1)->gameObject());
    EXPECT_EQ(sign->myObjectType, type);
    EXPECT_EQ(sign->type, game::SignType::Build);
    EXPECT_TRUE(sign->gameObject().CompareTag(game::tags::kBuildSign));
    EXPECT_NE(sign->moneyTrans.Get(), nullptr);
    auto* trigger = sign->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Width and depth may each lie between 1.4 and 1.8; the height is left free.
    EXPECT_NEAR(trigger->size.x, 1.6f, 0.2f);
    EXPECT_NEAR(trigger->size.z, 1.6f, 0.2f);

    // Both start hidden until the store's progress says otherwise.
    EXPECT_FALSE(sign->gameObject().ActiveSelf());
    // ActiveSelf reads the object's own flag, so a hidden parent is not enough: the piece and the
    // sign must each be switched off themselves.
    EXPECT_FALSE(u.MyObject->ActiveSelf());
    // The two employee posts are let off the volume check; every other section type must have a
    // checkCollider.
    const bool post = type == ObjectType::Counter_employ || type == ObjectType::DrivingThr_employ;
    if (!post) {
      EXPECT_NE(u.checkCollider(), nullptr) << "a built station needs its volume";
    }
    // These two sections carry a third child, fetched by index, so it has to follow the piece and
    // the sign.
    if (type == ObjectType::HR || type == ObjectType::Upgrade) {
      ASSERT_GE(t.ChildCount(), 3);
      EXPECT_EQ(t.GetChild(2)->gameObject().Name(), "Marker");
    }
  }
  // The loop has shown one group for each opened type, so equal totals leave no room for another.
  // With 12 types opened, a 13th group can only be of a type outside the order.
  EXPECT_EQ(Sections().size(), opened.size()) << "a group the opening order never opens";
}

TEST_F(StoreSceneTest, StationsCarryTheirComponentsAndTaggedVolumes) {
  // Pairs a section type with the tag its piece must carry.
  struct Case {
    ObjectType type;
    const char* tag;
  };
  const Case cases[] = {{ObjectType::ClothesStand, game::tags::kClothesStand},
                        {ObjectType::Machine1, game::tags::kMachine},
                        {ObjectType::Machine2, game::tags::kMachine},
                        {ObjectType::HR, game::tags::kHR},
                        {ObjectType::Upgrade, game::tags::kUpgrade}};
  for (const Case& c : cases) {
    SCOPED_TRACE("section " + NameOf(c.type));
    auto groups = SectionsOf(c.type);
    ASSERT_EQ(groups.size(), 1u);
    GameObject* piece = groups[0]->MyObject.Get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Tag(), c.tag);
    ASSERT_NE(groups[0]->checkCollider(), nullptr);
    EXPECT_TRUE(groups[0]->checkCollider()->isTrigger);
    // The volume must sit on the piece itself, so that the tag checked above is also the tag of
    // the object a contact reports.
    EXPECT_EQ(&groups[0]->checkCollider()->gameObject(), piece);
  }

  // The loop's fatal checks have already established that this section has one group with a piece,
  // so neither is tested again here.
  auto* stand = SectionsOf(ObjectType::ClothesStand)[0]->MyObject->GetComponent<game::ClothesStand>();
  ASSERT_NE(stand, nullptr);
  ASSERT_NE(stand->myStack.Get(), nullptr);
  EXPECT_GT(stand->myStack->stackMax, 0);
  EXPECT_NE(stand->Pos_customerLine.Get(), nullptr);
  EXPECT_NE(stand->employ_goPos.Get(), nullptr);
  EXPECT_NE(stand->signObj.Get(), nullptr);
  ASSERT_EQ(stand->mannequinObjList1.size(), 3u);
  ASSERT_EQ(stand->mannequinObjList2.size(), 3u);
  // Pools both lists to find repeats and gaps at once. Six entries must leave six objects: an
  // outfit used twice, or one empty slot dropped by the erase, leaves five.
  std::set<const GameObject*> outfits;
  for (auto& m : stand->mannequinObjList1) outfits.insert(m.Get());
  for (auto& m : stand->mannequinObjList2) outfits.insert(m.Get());
  outfits.erase(nullptr);
  EXPECT_EQ(outfits.size(), 6u) << "every mannequin outfit is its own object";
}

TEST_F(StoreSceneTest, MachinesHaveALevelModelAndAProductionPerKindAndTheirTwoSigns) {
  for (ObjectType type : {ObjectType::Machine1, ObjectType::Machine2}) {
    SCOPED_TRACE("section " + NameOf(type));
    auto groups = SectionsOf(type);
    ASSERT_EQ(groups.size(), 1u);
    auto* m = groups[0]->MyObject->GetComponent<game::Machine>();
    ASSERT_NE(m, nullptr);
    // The type and the machine number are stored apart, so both are held against the section that
    // owns the machine.
    EXPECT_EQ(m->Type(), type);
    EXPECT_EQ(m->machineNumber, type == ObjectType::Machine1 ? 1 : 2);
    ASSERT_NE(m->myStack.Get(), nullptr);
    EXPECT_GT(m->myStack->stackMax, 0);
    EXPECT_NE(m->goPosTrans.Get(), nullptr);
    // Both lists are indexed by the fixed loop below, which is why their sizes are fatal checks.
    ASSERT_EQ(m->machineObjList.size(), 3u);
    ASSERT_EQ(m->aniList.size(), 3u);
    std::set<const GameObject*> distinct;
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_NE(m->machineObjList[i].Get(), nullptr);
      ASSERT_NE(m->aniList[i].Get(), nullptr);
      distinct.insert(m->machineObjList[i].Get());
      distinct.insert(m->aniList[i].Get());
      auto* ani = m->aniList[i]->GetComponent<game::MachineAnimation>();
      ASSERT_NE(ani, nullptr) << "production " << i + 1 << " cannot finish its garment";
      // The production must point back at this very machine; one that still refers to the other
      // machine fails here.
      EXPECT_EQ(ani->myMachine.Get(), m);
    }
    // Three models and three productions make six objects. One object serving in two slots would
    // pass the null checks but leave five.
    EXPECT_EQ(distinct.size(), 6u);

    ASSERT_NE(m->upgrade.Get(), nullptr);
    ASSERT_NE(m->upgradeClothes.Get(), nullptr);
    EXPECT_FALSE(m->upgradeClothes->gameObject().ActiveSelf()) << "the clothes sign waits for the tutorial";
    // The casts to the common base give the braced list a single element type, so one loop can
    // check both signs.
    for (game::BuildSign* s :
         {static_cast<game::BuildSign*>(m->upgrade.Get()), static_cast<game::BuildSign*>(m->upgradeClothes.Get())}) {
      EXPECT_TRUE(s->gameObject().CompareTag(game::tags::kBuildSign));
      // Each sign must hang below its own machine, so a sign placed under the other machine is
      // caught.
      EXPECT_TRUE(s->transform().IsChildOf(m->transform()));
      EXPECT_NE(s->GetComponent<BoxCollider>(), nullptr);
    }
  }
}

TEST_F(StoreSceneTest, WaypointsAreSetAndCustomersAndCarsComeAlongTheRoad) {
  GameObject* points = scene->Find("Store/Points");
  ASSERT_NE(points, nullptr);
  auto* st = points->GetComponent<game::StageTransforms>();
  ASSERT_NE(st, nullptr);
  // Points at the component's own fields instead of copying them. A waypoint added to
  // StageTransforms is checked for being set only once it is listed here as well.
  const engine::Ref<Transform>* fields[] = {&st->start_playerTrans,    &st->restart_playerTrans,
                                            &st->EmployPos_HR,         &st->CustomerFirstStartPos,
                                            &st->CustomerInitPos,      &st->CustomerRoadInPos,
                                            &st->CustomerRoadOutPos,   &st->CustomerInsideInPos,
                                            &st->CusmonerInsideOutPos, &st->CustomerEndPos,
                                            &st->DeliveryPos,          &st->CarStartPos,
                                            &st->CarOrderPos,          &st->CarEndPos};
  for (const auto* f : fields) EXPECT_NE(f->Get(), nullptr);
  ASSERT_EQ(st->Car_PausePosList.size(), 8u);
  ASSERT_EQ(st->Car_AfterOrderPausePosList.size(), 8u);
  // Fatal for each entry, since the route further down reads the positions of these points without
  // testing them again.
  for (auto& p : st->Car_PausePosList) ASSERT_NE(p.Get(), nullptr);
  for (auto& p : st->Car_AfterOrderPausePosList) ASSERT_NE(p.Get(), nullptr);

  auto* stage = scene->Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage, nullptr);
  // The stage must refer to the same component that was found by path, not to a second set of
  // waypoints.
  EXPECT_EQ(stage->StageTrans.Get(), st);
  EXPECT_EQ(stage->StageNumber, 1);

  // The store's floor is what its walls enclose; the road runs outside one
  // of them.
  engine::Vec3 lo(1e9f), hi(-1e9f);
  // The bounds start inverted, lo at 1e9 and hi at -1e9, so the first wall replaces both and later
  // walls can only widen them. With no walls they stay inverted and every point counts as outside.
  for (Transform* w : scene->Find("Store/World/Walls")->transform().Children()) {
    auto b = w->gameObject().GetComponent<BoxCollider>()->Bounds();
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.max);
  }
  // Only x and z count; height is ignored. The comparison is strict, so with walls reaching x = 9
  // a point at x = 9 is outside while one at 8.9 is inside. The limits are the outer faces of the
  // walls, not the inner ones.
  auto inside = [&](const Transform* t) {
    engine::Vec3 p = t->Position();
    return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z;
  };
  for (const auto* f : {&st->start_playerTrans, &st->restart_playerTrans, &st->EmployPos_HR, &st->CustomerInsideInPos,
                        &st->CusmonerInsideOutPos, &st->DeliveryPos})
    EXPECT_TRUE(inside(f->Get())) << (*f)->gameObject().Name() << " lies outside the store";
  for (const auto* f :
       {&st->CustomerInitPos, &st->CustomerFirstStartPos, &st->CustomerRoadInPos, &st->CustomerRoadOutPos,
        &st->CustomerEndPos, &st->CarStartPos, &st->CarOrderPos, &st->CarEndPos})
    EXPECT_FALSE(inside(f->Get())) << (*f)->gameObject().Name() << " lies inside the store";

  // Store 1's cars drive one way along the road: start, the queue, the
  // window, the queue after it, the end, each point further on.
  std::vector<const Transform*> route{st->CarStartPos.Get()};
  // The order of these pushes is the order being tested: one start, eight pauses, the order point,
  // eight more pauses and the end make 19 points.
  for (auto& p : st->Car_PausePosList) route.push_back(p.Get());
  route.push_back(st->CarOrderPos.Get());
  for (auto& p : st->Car_AfterOrderPausePosList) route.push_back(p.Get());
  route.push_back(st->CarEndPos.Get());
  // A unit vector from the first point to the last, so a dot product with it measures distance
  // along the road in world units, whichever way the road runs.
  const engine::Vec3 along = glm::normalize(route.back()->Position() - route.front()->Position());
  for (size_t i = 1; i < route.size(); ++i) {
    // Every step must gain more than half a unit. Driving towards +x, going from x = 3 to x = 5
    // gives 2; with those two points swapped the step gives -2 and fails.
    EXPECT_GT(glm::dot(route[i]->Position() - route[i - 1]->Position(), along), 0.5f) << "car point " << i;
    // Measured against the first point rather than the previous one, so tiny offsets cannot add up
    // over the route's 18 steps.
    EXPECT_NEAR(route[i]->Position().z, route[0]->Position().z, 0.01f) << "car point " << i << " leaves the lane";
  }
  // The window the cars stop at is the drive-through's.
  GameObject* drive = SectionsOf(ObjectType::DrivingThr).at(0)->MyObject.Get();
  // Only the part of the offset that runs along the road is compared. A window 5 units to the side
  // but 0.4 further on passes; one 1.2 further on fails.
  engine::Vec3 d = drive->transform().Position() - st->CarOrderPos->Position();
  EXPECT_LT(std::abs(glm::dot(d, along)), 1.0f) << "the order point is not beside the drive-through";
}

TEST_F(StoreSceneTest, GoodsTemplatesAreTemplatesOfTheirKinds) {
  auto* stage = scene->Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage, nullptr);
  struct Case {
    const char* name;
    const engine::Ref<GameObject>& field;
    game::StackObjectType type;
    int clothesKind;  // -1: not clothes
  };
  const Case cases[] = {
      {"OP_Clothes", stage->OP_Clothes, game::StackObjectType::Clothes, 0},
      {"OP_Clothes_1", stage->OP_Clothes_1, game::StackObjectType::Clothes, 1},
      {"OP_Clothes_2", stage->OP_Clothes_2, game::StackObjectType::Clothes, 2},
      {"OP_Pack", stage->OP_Pack, game::StackObjectType::Pack, -1},
      {"OP_Trash", stage->OP_Trash, game::StackObjectType::Trash, -1},
      {"OP_Money", stage->OP_Money, game::StackObjectType::Money, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* t = c.field.Get();
    ASSERT_NE(t, nullptr);
    // Here a switched-off parent is enough, unlike the ActiveSelf checks on the sections.
    EXPECT_FALSE(t->ActiveInHierarchy()) << "a template must never be live";
    auto* item = t->GetComponent<game::MyObject>();
    ASSERT_NE(item, nullptr);
    // The kind's own class, so that it types itself when enabled.
    switch (c.type) {
      case game::StackObjectType::Clothes: {
        // The component was fetched through its base class, so the cast is what proves that the
        // template carries the derived kind.
        auto* clothes = dynamic_cast<game::Clothes*>(item);
        ASSERT_NE(clothes, nullptr);
        EXPECT_EQ(clothes->clothesKind, c.clothesKind);
        break;
      }
      case game::StackObjectType::Pack:
        EXPECT_NE(dynamic_cast<game::Pack*>(item), nullptr);
        break;
      case game::StackObjectType::Trash:
        EXPECT_NE(dynamic_cast<game::Trash*>(item), nullptr);
        break;
      // Takes whatever the cases above do not, which in this table is Money alone. A new kind
      // added to the table needs its own case, or it will be tested as money.
      default:
        EXPECT_NE(dynamic_cast<game::Money*>(item), nullptr);
        break;
    }
    std::vector<engine::MeshRenderer*> shown;
    // Inactive objects are asked for too, because the template being searched is itself inactive.
    t->GetComponentsInChildren(shown, true);
    EXPECT_FALSE(shown.empty()) << "an item with nothing to see";
  }
  EXPECT_NE(stage->OP_fx_appear.Get(), nullptr);
}

TEST_F(StoreSceneTest, MoneyPilesAreCollectableAndBelongToTheirStations) {
  std::vector<game::StackMoney*> piles;
  // Gathers from every root, inactive objects included, so piles of stations that are still hidden
  // are counted.
  for (GameObject* r : scene->RootObjects()) r->GetComponentsInChildren(piles, true);
  std::multiset<ObjectType> owners;
  for (game::StackMoney* p : piles) {
    SCOPED_TRACE(p->transform().Path());
    EXPECT_TRUE(p->gameObject().CompareTag(game::tags::kMoneyBundle));
    auto* trigger = p->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    ASSERT_NE(p->moneyObject.Get(), nullptr);
    ASSERT_GE(p->moneyObject->moneys.size(), 2u) << "the bundle picks one of two models";
    // Every model must hold enough children for a full bundle, not only the first one.
    for (auto& model : p->moneyObject->moneys) {
      ASSERT_NE(model.Get(), nullptr);
      EXPECT_GE(model->transform().ChildCount(), game::MoneyBundle::BundleMoneyTotal);
    }
    EXPECT_EQ(p->moneyArray.size(), 8u);
    for (auto& spot : p->moneyArray) EXPECT_NE(spot.Get(), nullptr);
    // A multiset keeps repeats, so a station with two piles does not pass as one.
    owners.insert(static_cast<ObjectType>(p->myParentType));
  }
  // One pile per paying station, the first money pile apart.
  std::multiset<ObjectType> expected{ObjectType::None, ObjectType::Counter, ObjectType::DrivingThr,
                                     ObjectType::SaleEvent, ObjectType::FanSignEvent};
  // Adds the eight fitting rooms to the five owners above, 13 piles in all. The comparison fails
  // on a missing, an extra or a doubled owner.
  for (int i = 0; i < 8; ++i) expected.insert(game::FittingRoomType(i));
  EXPECT_EQ(owners, expected);

  auto* stage = scene->Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage->FirstMoney.Get(), nullptr);
  auto* first = stage->FirstMoney->GetComponent<game::StackMoney>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isFirstMoney);
}

TEST_F(StoreSceneTest, ThePlayerHasItsPartsAndMeetsStationsThroughItsSensorAlone) {
  GameObject* go = scene->Find("Player");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->CompareTag("Player"));
  auto* player = go->GetComponent<game::Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->myChar.Get(), nullptr);
  ASSERT_NE(player->myStack.Get(), nullptr);
  ASSERT_NE(player->moneyStack.Get(), nullptr);
  // The null checks would pass with both fields set to one stack, so the two are also compared
  // with each other.
  EXPECT_NE(player->myStack.Get(), player->moneyStack.Get());
  EXPECT_NE(player->fx_move.Get(), nullptr);
  EXPECT_GT(player->speed, 0);

  auto* skin = player->skin.Get();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->SkinPrefabList.size(), 22u);
  for (size_t i = 0; i < skin->SkinPrefabList.size(); ++i) {
    GameObject* body = skin->SkinPrefabList[i].Get();
    ASSERT_NE(body, nullptr);
    char name[16];
    // Builds the expected name from the position, padded to two digits: index 0 gives "Skin01" and
    // index 21 gives "Skin22". A body out of order therefore fails even though all 22 are present.
    std::snprintf(name, sizeof name, "Skin%02d", static_cast<int>(i + 1));
    EXPECT_EQ(body->Name(), name) << "the list is indexed by skin index - 1";
    EXPECT_FALSE(body->ActiveInHierarchy());
    EXPECT_NE(body->GetComponent<engine::Animator>(), nullptr);
  }
  EXPECT_NE(skin->cartPrefab.Get(), nullptr);
  EXPECT_NE(skin->rollerLeftPrefab.Get(), nullptr);
  EXPECT_NE(skin->rollerRightPrefab.Get(), nullptr);
  EXPECT_NE(skin->cartPos.Get(), nullptr);
  EXPECT_NE(skin->cartStackTrans.Get(), nullptr);

  auto* body = go->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Every bit of FreezeRotation must be set, while other constraint bits may be set or not.
  EXPECT_EQ(body->constraints & engine::RigidbodyConstraints::FreezeRotation,
            engine::RigidbodyConstraints::FreezeRotation);
  std::vector<engine::Collider*> own;
  go->GetComponentsInChildren(own, true);
  engine::Collider* solid = nullptr;
  engine::Collider* sensor = nullptr;
  // The conditional picks the variable to assign: triggers go to sensor, the rest to solid. Among
  // several of a kind the last one found stays.
  for (engine::Collider* c : own) (c->isTrigger ? sensor : solid) = c;
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(sensor, nullptr);

  // Each volume the player reacts to is met by the sensor and not by the
  // body (or it would report twice); the walls stop the body.
  std::vector<BoxCollider*> boxes;
  // The player's own tree is skipped, so its sensor and body are not tested against themselves.
  for (GameObject* r : scene->RootObjects())
    if (r != go) r->GetComponentsInChildren(boxes, true);
  int volumes = 0, walls = 0;
  for (BoxCollider* b : boxes) {
    SCOPED_TRACE(b->transform().Path());
    // Sorts the boxes three ways: tagged triggers are volumes, solid boxes are walls, and untagged
    // triggers match neither branch and are left alone.
    if (b->isTrigger && b->gameObject().Tag() != "Untagged") {
      ++volumes;
      EXPECT_TRUE(Meets(*sensor, *b));
      EXPECT_FALSE(Meets(*solid, *b));
    } else if (!b->isTrigger) {
      ++walls;
      EXPECT_TRUE(Meets(*solid, *b));
    }
  }
  // Without these two counts, a scene with no such boxes would pass the loop unchecked.
  EXPECT_GT(volumes, 0);
  EXPECT_GT(walls, 0);
}

TEST_F(StoreSceneTest, TheCameraFollowsThePlayerAtTheStoreView) {
  GameObject* rig = scene->Find("CameraRig");
  ASSERT_NE(rig, nullptr);
  auto* follow = rig->GetComponent<Plinth::FollowCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.Get(), &scene->Find("Player")->transform());
  EXPECT_TRUE(follow->bUseX);
  GameObject* cam = scene->Find("CameraRig/Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->CompareTag("MainCamera"));
  auto* camera = cam->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->Orthographic());
  // Below the idle zoom-out (10) and above the door close-up (3.5).
  EXPECT_GT(camera->OrthographicSize(), 3.5f);
  EXPECT_LT(camera->OrthographicSize(), 10.0f);
  // Looking down at 45 degrees with a 45 degree yaw, at the rig.
  engine::Vec3 f = cam->transform().Forward();
  // Looking down at 45 degrees makes y equal to -sin 45, about -0.707. The remaining 0.707 is
  // shared evenly by a 45 degree yaw, so x and z are both about 0.5.
  EXPECT_NEAR(f.y, -std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(f.x, f.z, 0.01f);
  // Equal x and z would also fit a yaw of 225 degrees, where both are negative; the sign settles
  // which it is.
  EXPECT_GT(f.x, 0);
  engine::Vec3 toRig = rig->transform().Position() - cam->transform().Position();
  // The dot product of two unit vectors is the cosine of the angle between them, so a tolerance of
  // 0.001 lets the camera point about 2.5 degrees off the rig at any distance.
  EXPECT_NEAR(glm::dot(glm::normalize(toRig), f), 1.0f, 1e-3f);

  auto* input = scene->Find("Game")->GetComponent<game::InputController>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->playerObject.Get(), scene->Find("Player"));
  EXPECT_NE(input->JoyStick.Get(), nullptr);
}

// Every later store builds with Tutorial02: its scene holds exactly the
// sections that script opens (no cashier or window posts of their own), in
// opening order under Store/BuildAll, its store number is its place among the
// stores, its tutorial component is Tutorial02 and answers Tutorial02's
// opening numbers, and its scene name is the one its store profile gives.
class LaterStoreTest : public ::testing::TestWithParam<int> {};

TEST_P(LaterStoreTest, HoldsTutorial02sSectionsInTheirOpeningOrder) {
  const int number = GetParam();
  // Store numbers start at 1 and the list at 0, so store 2 is entry 1. A list that is too short
  // makes at() throw.
  const std::string name = StoreNames().at(number - 1);
  StoreWorld world(name);
  ASSERT_NE(world.scene(), nullptr) << "scenes/" << name << ".json did not load (the log says why)";
  const engine::Scene& scene = *world.scene();
  auto* stage = scene.Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->StageNumber, number);
  auto* tutorial = scene.Find("Game")->GetComponent<game::Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_NE(scene.Find("Game")->GetComponent<game::Tutorial02>(), nullptr) << "a later store runs Tutorial02";

  const game::TutorialSteps& steps = game::TutorialSteps::For(game::TutorialScript::Tutorial02);
  // Vectors rather than sets, because both order and repeats count in the final comparison.
  std::vector<ObjectType> expected, found;
  for (const game::OpeningStep& s : steps.OpeningOrder())
    if (!IsMachineLevelUp(s.type)) expected.push_back(s.type);
  for (game::UnlockObject* u : Sections(scene)) {
    found.push_back(u->Type);
    EXPECT_EQ(tutorial->GetOpenObjectTutorialNumber(u->Type), steps.GetOpenObjectTutorialNumber(u->Type))
        << "section " << NameOf(u->Type);
    // Needed beside the equality above, which would also hold if both sides answered 0 for a
    // section that never opens.
    EXPECT_GT(tutorial->GetOpenObjectTutorialNumber(u->Type), 0)
        << "section " << NameOf(u->Type) << " opens at no step";
  }
  EXPECT_EQ(found, expected) << "the sections under Store/BuildAll are not Tutorial02's, in its order";

  std::ifstream in(std::filesystem::path(COASTIQUE_SOURCE_DIR) / "assets/settings/StageProfiles" / (name + ".json"));
  ASSERT_TRUE(in) << "no store profile for " << name;
  // A profile without the key yields an empty string, which differs from the store's name and so
  // fails as a wrong name would.
  EXPECT_EQ(nlohmann::json::parse(in).value("stageName", ""), name);
}

// The range leaves out its end, so it runs stores 2 to 8, reported as Store2 to Store8. Another
// store means raising the 9 and changing the prefix to match.
INSTANTIATE_TEST_SUITE_P(Stores2To8, LaterStoreTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& i) { return "Store" + std::to_string(i.param); });

}  // namespace
}  // namespace store_scene_testing
