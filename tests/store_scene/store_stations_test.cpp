// The selling stations, the rooms, the trash can, the door, the director and
// the customers' templates as store 1's scene sets them up: each piece has
// its component with every part it reaches, and the volumes the player and
// the customers answer to carry their tags where the game looks for them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/blend_shapes.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/particle_system.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/line_collider.h"
#include "game/core/tags.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/counter.h"
#include "game/stations/door.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/trash_can.h"
#include "game/world/stage_transforms.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Transform;
using game::ObjectType;

// The middle of the bounding box, halfway between its corners: a box from z 2 to z 4 gives 3. The
// tests compare it with the positions of transforms.
engine::Vec3 Mid(const engine::Collider& c) { return (c.Bounds().min + c.Bounds().max) * 0.5f; }

// Null stands for three cases: no unlock group of this type, more than one, or a single group
// whose MyObject is empty. A duplicated group therefore fails a test just as a missing one does,
// and callers must check the result before using it.
GameObject* Piece(const engine::Scene& scene, ObjectType type) {
  auto groups = SectionsOf(scene, type);
  return groups.size() == 1 ? groups[0]->MyObject.Get() : nullptr;
}

// A child of `parent` that is a trigger tagged `tag`.
const BoxCollider* TaggedTrigger(const GameObject& parent, const char* tag) {
  // Looks at direct children only, not at the parent itself or anything deeper. The first match in
  // child order wins; a child with the right tag but no box, or a solid one, is passed over.
  for (Transform* c : parent.transform().Children())
    if (c->gameObject().CompareTag(tag))
      if (auto* b = c->gameObject().GetComponent<BoxCollider>(); b && b->isTrigger) return b;
  return nullptr;
}

// A work spot: a marker showing its first child while nobody serves and its
// second while somebody does, and (tagged) the trigger that mans the station.
void ExpectWorkPlace(const GameObject* spot, const GameObject& station, const char* tag) {
  // A failed ASSERT leaves only this helper, not the test that called it, so the checks after the
  // call still run. The child count is settled before GetChild reads the first two.
  ASSERT_NE(spot, nullptr);
  ASSERT_GE(spot->transform().ChildCount(), 2);
  EXPECT_TRUE(spot->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(spot->transform().GetChild(1)->gameObject().ActiveSelf());
  EXPECT_EQ(spot->transform().Parent(), &station.transform()) << "the station is the spot's parent";
  // The packing table passes a null tag, which skips both the tag and the trigger check. Its
  // tagged volume is a separate child of the table, looked up by the caller with TaggedTrigger.
  if (tag) {
    EXPECT_TRUE(spot->CompareTag(tag));
    auto* trigger = spot->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
  }
}

TEST_F(StoreSceneTest, SellingStationsHaveTheirPartsAndTheirTaggedVolumes) {
  struct Case {
    ObjectType type;
    const char* tag;
  };
  const Case cases[] = {{ObjectType::Counter, "Counter"},
                        {ObjectType::PackingTable, game::tags::kPackTable},
                        {ObjectType::DrivingThr, game::tags::kDrivingThr}};
  // This loop has to come first: its ASSERT ends the test if a piece is missing, which is why the
  // later Piece calls for the same three types use their result without checking it again.
  for (const Case& c : cases) {
    GameObject* piece = Piece(*scene, c.type);
    ASSERT_NE(piece, nullptr) << game::ToInt(c.type);
    EXPECT_EQ(piece->Tag(), c.tag);
  }

  GameObject* counterObj = Piece(*scene, ObjectType::Counter);
  auto* counter = counterObj->GetComponent<game::Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetMyType(), ObjectType::Counter);
  ASSERT_NE(counter->myMoneyStack.Get(), nullptr);
  // myParentType holds a plain integer, so the enum value goes through ToInt before comparing. The
  // drive-through window and the fitting rooms get the same check with their own types, which
  // catches a money pile set up for another station.
  EXPECT_EQ(counter->myMoneyStack->myParentType, game::ToInt(ObjectType::Counter));
  EXPECT_NE(counter->myBuildSign.Get(), nullptr);
  EXPECT_NE(counter->pos_employee.Get(), nullptr);
  EXPECT_NE(counter->Pos_customerLine.Get(), nullptr);
  ASSERT_NE(counter->linePosObj.Get(), nullptr);
  EXPECT_GE(counter->linePosObj->transform().ChildCount(), 3) << "two customers queue at least";
  ExpectWorkPlace(counter->workPlaceObj.Get(), *counterObj, game::tags::kWorkPlace_counter);

  GameObject* tableObj = Piece(*scene, ObjectType::PackingTable);
  auto* table = tableObj->GetComponent<game::PackTable>();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->myStack.Get(), nullptr);
  // The exact size is asserted before the entries are used, as the check below reads belts 0 and 1
  // by index.
  ASSERT_EQ(table->beltList.size(), 2u);
  for (auto& belt : table->beltList) {
    ASSERT_NE(belt.Get(), nullptr);
    EXPECT_NE(belt->GetComponent<engine::Animator>(), nullptr) << "a belt runs by its Animator";
  }
  // Two entries pointing at one belt would pass each check in the loop above, so they are compared
  // with each other too.
  EXPECT_NE(table->beltList[0].Get(), table->beltList[1].Get());
  // Three points are required here because the last check of this test reads movePoints[2].
  ASSERT_EQ(table->movePoints.size(), 3u);
  for (auto& p : table->movePoints) EXPECT_NE(p.Get(), nullptr);
  EXPECT_NE(table->createPackPos.Get(), nullptr);
  EXPECT_NE(table->employeePos.Get(), nullptr);
  EXPECT_NE(table->employ_goPosStack.Get(), nullptr);
  EXPECT_NE(table->myBuildSign.Get(), nullptr);
  ASSERT_NE(table->signObj.Get(), nullptr);
  EXPECT_FALSE(table->signObj->ActiveSelf());
  ASSERT_NE(table->maxUI.Get(), nullptr);
  EXPECT_FALSE(table->maxUI->ActiveSelf());
  ExpectWorkPlace(table->workPlaceObj.Get(), *tableObj, nullptr);
  EXPECT_NE(TaggedTrigger(*tableObj, game::tags::kPackTableMove), nullptr);
  // The table's box animation reports to the table.
  std::vector<game::PackingAnimation*> packing;
  // Passing true takes in inactive children as well, so a hidden animation object is still
  // counted, and a second one would fail the size check.
  tableObj->GetComponentsInChildren(packing, true);
  ASSERT_EQ(packing.size(), 1u);
  EXPECT_NE(packing[0]->GetComponent<engine::Animator>(), nullptr);

  GameObject* windowObj = Piece(*scene, ObjectType::DrivingThr);
  auto* window = windowObj->GetComponent<game::DrivingThr>();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->myStack.Get(), nullptr);
  ASSERT_NE(window->myMoneyStack.Get(), nullptr);
  EXPECT_EQ(window->myMoneyStack->myParentType, game::ToInt(ObjectType::DrivingThr));
  EXPECT_NE(window->myBuildSign.Get(), nullptr);
  EXPECT_NE(window->pos_employee.Get(), nullptr);
  ASSERT_NE(window->orderObj.Get(), nullptr);
  EXPECT_FALSE(window->orderObj->ActiveSelf());
  ASSERT_NE(window->boomGate.Get(), nullptr);
  EXPECT_TRUE(window->boomGate->IsChildOf(windowObj->transform()));
  ExpectWorkPlace(window->workPlaceObj.Get(), *windowObj, game::tags::kWorkPlace);

  // The boxes leave the belt's end beside the window's pile.
  const float hop = glm::length(table->movePoints[2]->Position() - window->myStack->transform().Position());
  // The distance covers all three axes, so a difference in height counts as well: 1.5 along and 1
  // up make about 1.8, which still passes. It ties two separately placed pieces together, so
  // moving either the table or the window can break it.
  EXPECT_LT(hop, 2.0f) << "the box's last hop onto the window's pile";
}

TEST_F(StoreSceneTest, FittingRoomsTrashCanAndDoorHaveTheirParts) {
  std::set<int> indices;
  // Rooms are counted from 1 here while FittingRoomType takes a number from 0, hence n - 1: room 1
  // asks for type 0 and room 8 for type 7.
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("room " + std::to_string(n));
    GameObject* piece = Piece(*scene, game::FittingRoomType(n - 1));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->CompareTag(game::tags::kFittingRoom));
    auto* room = piece->GetComponent<game::FittingRoom>();
    ASSERT_NE(room, nullptr);
    indices.insert(room->index);
    EXPECT_EQ(room->myType, game::FittingRoomType(n - 1));
    ASSERT_NE(room->myStack.Get(), nullptr);
    ASSERT_NE(room->myMoneyStack.Get(), nullptr);
    EXPECT_EQ(room->myMoneyStack->myParentType, game::ToInt(room->myType));
    ASSERT_NE(room->cleaningSign.Get(), nullptr);
    EXPECT_FALSE(room->cleaningSign->ActiveSelf());
    ASSERT_NE(room->trashObj.Get(), nullptr);
    EXPECT_FALSE(room->trashObj->ActiveSelf());
    ASSERT_NE(room->skinnedRenderer.Get(), nullptr);
    EXPECT_GE(room->skinnedRenderer->Count(), 1) << "the curtain's weight";
    EXPECT_NE(room->skinnedRenderer->GetComponent<engine::Animator>(), nullptr);
    ASSERT_TRUE(room->roomGoPos.Get() && room->goPos.Get());
    // The customer stands inside the booth, the cleaner in front of it.
    const engine::Vec3 inside = room->roomGoPos->Position(), front = room->goPos->Position();
    const engine::Vec3 c = piece->transform().Position();
    // Height is left out by building a flat vector from x and z, so a raised floor does not
    // matter. An offset of 0.2 in x and 0.1 in z has length 0.22 and passes.
    EXPECT_LT(glm::length(engine::Vec2(inside.x - c.x, inside.z - c.z)), 0.3f);
    // The dot product keeps only the part of the offset that lies along the room's forward
    // direction, so the check holds however the room is turned. A spot 1.4 ahead and 0.5 to the
    // side gives 1.4; one behind the room gives a negative number and fails.
    EXPECT_GT(glm::dot(front - c, piece->transform().Forward()), 1.0f) << "the cleaner waits at the curtain";
  }
  // A set drops duplicates, so two rooms sharing an index leave fewer than eight entries and fail
  // here. It proves that the indices are exactly 1 to 8, but not that room n has index n.
  EXPECT_EQ(indices, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  GameObject* canObj = scene->Find("Store/TrashCan");
  ASSERT_NE(canObj, nullptr);
  auto* can = canObj->GetComponent<game::TrashCan>();
  ASSERT_NE(can, nullptr);
  EXPECT_TRUE(canObj->CompareTag(game::tags::kTrashCan));
  EXPECT_NE(can->myStack.Get(), nullptr);
  EXPECT_NE(can->dumpTrans.Get(), nullptr);
  EXPECT_NE(can->employ_goPos.Get(), nullptr);
  ASSERT_NE(can->col.Get(), nullptr);
  EXPECT_TRUE(can->col->isTrigger);
  ASSERT_EQ(can->aniList.size(), 1u);
  ASSERT_NE(can->aniList[0].Get(), nullptr);
  EXPECT_EQ(can->aniList[0]->gameObject().Name(), "Lid");

  GameObject* doorObj = Piece(*scene, ObjectType::Door);
  ASSERT_NE(doorObj, nullptr);
  auto* door = doorObj->GetComponent<game::Door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Type, game::DoorType::Double);
  EXPECT_NE(door->leftObj.Get(), nullptr);
  EXPECT_NE(door->rigntObj.Get(), nullptr);
  EXPECT_NE(door->zoomTarget.Get(), nullptr);
  ASSERT_NE(door->fx_doorOpen.Get(), nullptr);
  EXPECT_FALSE(door->fx_doorOpen->ActiveSelf());
  // The door is found from each of its volumes as the walkers look for it.
  const BoxCollider* in = TaggedTrigger(*doorObj, game::tags::kDoor_in);
  const BoxCollider* out = TaggedTrigger(*doorObj, game::tags::kDoor_out);
  const BoxCollider* close = TaggedTrigger(*doorObj, game::tags::kDoor_close);
  // All three volumes must exist before the lookups below dereference them.
  ASSERT_TRUE(in && out && close);
  EXPECT_EQ(game::Door::OfOpeningVolume(in->gameObject()), door);
  EXPECT_EQ(game::Door::OfOpeningVolume(out->gameObject()), door);
  EXPECT_EQ(game::Door::OfClosingVolume(close->gameObject()), door);
  // "Door_out" lies outside (toward the road), "Door_in" inside, and the
  // closing zone holds both.
  auto* st = scene->Find("Store/Points")->GetComponent<game::StageTransforms>();
  ASSERT_NE(st, nullptr);
  const float road = st->CustomerRoadInPos->Position().z, store = st->CustomerInsideInPos->Position().z;
  // Turns a z position into a share of the way from the road point (0) to the store point (1).
  // Dividing by the signed difference makes it work whichever way z runs: with the road at 10 and
  // the store at 4, a volume centred at 8 gives 0.33 and one at 6 gives 0.67.
  auto towardStore = [&](const BoxCollider* b) { return (Mid(*b).z - road) / (store - road); };
  EXPECT_LT(towardStore(out), towardStore(in));
  // The boxes are compared corner by corner on every axis, and touching faces still count as
  // inside. If an opening volume stuck out of the closing zone, a walker could be in it without
  // being in the zone.
  for (const BoxCollider* b : {in, out}) {
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(b->Bounds().min, close->Bounds().min)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(b->Bounds().max, close->Bounds().max)));
  }
  // A customer waiting at the door's outer point has not touched "Door_out"
  // yet: it opens the door as it walks in, not before.
  const engine::Vec3 wait = st->CustomerRoadInPos->Position();
  EXPECT_LT(out->Bounds().max.z - out->Bounds().min.z, std::abs(store - road));
  // Measured along z only: the waiting point must be farther from the volume's centre than half
  // its depth, plus a margin of 0.3. A volume 0.6 deep needs more than 0.6 between the two.
  EXPECT_GT(std::abs(wait.z - Mid(*out).z), (out->Bounds().max.z - out->Bounds().min.z) / 2 + 0.3f);
}

TEST_F(StoreSceneTest, TheDirectorHasItsEffectsAndTheStoreItsCustomersAndOutfits) {
  auto* ai = scene->Find("Game")->GetComponent<game::AIManager>();
  ASSERT_NE(ai, nullptr);
  // The array holds pointers to the director's own fields, so one loop can check them all.
  const engine::Ref<GameObject>* fx[] = {&ai->OP_fx_emoji_cool, &ai->OP_fx_emoji_thumbs, &ai->OP_fx_emoji_kiss,
                                         &ai->OP_fx_sleep,      &ai->OP_fx_angry,        &ai->OP_fx_utuberLike,
                                         &ai->OP_fx_appear};
  // Collecting the targets in a set shows up a template assigned to two fields, which the checks
  // on each field alone would let through; the count of seven below relies on this.
  std::set<const GameObject*> distinct;
  for (const auto* f : fx) {
    GameObject* t = f->Get();
    ASSERT_NE(t, nullptr);
    distinct.insert(t);
    EXPECT_FALSE(t->ActiveInHierarchy()) << t->Name() << " must be a template";
    std::vector<engine::ParticleSystem*> particles;
    // The template is itself inactive, so the search has to include inactive objects to find its
    // particle systems.
    t->GetComponentsInChildren(particles, true);
    EXPECT_FALSE(particles.empty()) << t->Name();
  }
  EXPECT_EQ(distinct.size(), 7u);

  auto* stage = scene->Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage, nullptr);
  for (const auto* list : {&stage->PrefabList_PutOnMale, &stage->PrefabList_PutOnFemale, &stage->Prefab_VIP_PutOnMale,
                           &stage->Prefab_VIP_PutOnFemale}) {
    ASSERT_EQ(list->size(), 3u) << "an outfit for every clothes kind";
    for (auto& o : *list) {
      ASSERT_NE(o.Get(), nullptr);
      EXPECT_FALSE(o->ActiveInHierarchy());
      EXPECT_NE(o->GetComponent<engine::Animator>(), nullptr);
      EXPECT_EQ(o->transform().ChildCount(), 4) << o->Name() << ": the rig and three hair styles";
    }
  }
  EXPECT_NE(stage->Prefab_EventMale.Get(), nullptr);
  EXPECT_NE(stage->Prefab_EventFemale.Get(), nullptr);

  // The field is held by reference, so each case reads the stage's own Ref. The stage belongs to
  // the loaded scene and outlives the loop.
  struct Case {
    const engine::Ref<GameObject>& field;
    game::CustomerType type;
  };
  for (const Case& c :
       {Case{stage->OP_Customer, game::CustomerType::Normal}, Case{stage->OP_VIP, game::CustomerType::Vip}}) {
    GameObject* t = c.field.Get();
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->Name());
    EXPECT_FALSE(t->ActiveInHierarchy());
    EXPECT_TRUE(t->CompareTag(game::tags::kCustomer));
    EXPECT_EQ(t->Layer(), game::ToInt(game::Layers::Customer));
    auto* cust = t->GetComponent<game::Customer>();
    ASSERT_NE(cust, nullptr);
    EXPECT_EQ(cust->type, c.type);
    EXPECT_NE(cust->nav.Get(), nullptr);
    EXPECT_NE(cust->myStack.Get(), nullptr);
    EXPECT_NE(cust->putOnTrans.Get(), nullptr);
    EXPECT_NE(cust->eventHatTrans.Get(), nullptr);
    EXPECT_NE(cust->fxPos.Get(), nullptr);
    // The count is exact for both types: a VIP must have two bags, and an ordinary customer must
    // have none.
    EXPECT_EQ(cust->vipBags.size(), c.type == game::CustomerType::Vip ? 2u : 0u);
    ASSERT_EQ(cust->customerObjList.size(), 2u) << "a man and a woman";
    for (auto& variant : cust->customerObjList) {
      ASSERT_NE(variant.Get(), nullptr);
      ASSERT_GE(variant->transform().ChildCount(), 1);
      // The variant is only a wrapper; the animated body is its first child, which is why the
      // child count is asserted first. OneHairStyleShowsOnEveryBodyAndOutfitAndTheRigStaysWhole
      // depends on the same layout.
      GameObject& body = variant->transform().GetChild(0)->gameObject();
      EXPECT_NE(body.GetComponent<engine::Animator>(), nullptr) << variant->Name();
      EXPECT_EQ(body.transform().ChildCount(), 4) << variant->Name() << ": the rig and three hair styles";
      // Outfits are made at 1.3 under the same holder: they show at the
      // body's size.
      EXPECT_EQ(variant->transform().Parent(), cust->putOnTrans->transform().Parent());
      // LossyScale combines the scales of the whole parent chain. A 1.3 under a holder scaled to
      // about 0.77 comes out at 1.0, so changing either one alone breaks this.
      EXPECT_NEAR(body.transform().LossyScale().x, 1.0f, 0.01f);
    }
    EXPECT_NE(cust->model.Get(), nullptr);
    // The volume the player meets, and the queue sensor that sees only the
    // bodies of customers and cars.
    auto* volume = t->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    ASSERT_NE(cust->lineCollider.Get(), nullptr);
    const GameObject& sensor = cust->lineCollider->gameObject();
    EXPECT_NE(&sensor, t);
    EXPECT_TRUE(cust->lineCollider->isTrigger);
    // The sensor is a separate object without the customer tag, so a tag check that meets the
    // sensor does not take it for the customer's body.
    EXPECT_FALSE(sensor.CompareTag(game::tags::kCustomer));
    // The mask is compared for equality, so an extra layer fails as surely as a missing one.
    EXPECT_EQ(cust->lineCollider->includeLayers,
              engine::LayerBit(game::ToInt(game::Layers::Customer)) | engine::LayerBit(game::ToInt(game::Layers::Car)));
    EXPECT_NE(sensor.GetComponent<game::LineCollider>(), nullptr);
    // Plain z stands for "in front" here, which holds only while the template faces +Z. The
    // sensor's centre has to be more than 0.3 ahead of the template's origin.
    EXPECT_GT(Mid(*cust->lineCollider).z, t->transform().Position().z + 0.3f) << "in front";
  }
}

// The hair a shopper shows is one of the three styles, on the body it walks
// in with and on every outfit it is dressed in (a car's passengers too); the
// rig is never touched.
TEST_F(StoreSceneTest, OneHairStyleShowsOnEveryBodyAndOutfitAndTheRigStaysWhole) {
  auto* stage = scene->Find("Store")->GetComponent<game::StagePrefab>();
  ASSERT_NE(stage, nullptr);
  // Mixes two shapes: outfits, which carry their hair directly, and customer variants, which carry
  // it on the body below them. Empty references may get in here; the loop asserts each entry
  // before using it.
  std::vector<GameObject*> models;
  for (const auto* list : {&stage->PrefabList_PutOnMale, &stage->PrefabList_PutOnFemale})
    for (auto& o : *list) models.push_back(o.Get());
  for (auto& variant : stage->OP_Customer->GetComponent<game::Customer>()->customerObjList)
    models.push_back(variant.Get());
  for (GameObject* m : models) {
    ASSERT_NE(m, nullptr);
    SCOPED_TRACE(m->Name());
    // ShowHair switches objects on and off, and this fixture's world is shared with other tests,
    // so the work is done on a copy and the template keeps its state.
    GameObject* copy = GameObject::Instantiate(*m);
    // Having Hair1 directly under the copy marks an outfit, which is then the model itself;
    // otherwise the model is the first child, as in a customer variant.
    const Transform* model = copy->transform().Find("Hair1") ? &copy->transform() : copy->transform().GetChild(0);
    // The rig's direct children are noted before the first ShowHair call, and all of them must
    // still be active after each one.
    std::vector<const Transform*> rig;
    for (const Transform* part : model->Find("Rig")->Children()) rig.push_back(part);
    // The same copy is used for all three styles in turn, so each call must also hide the style
    // shown before it. When hair is 2, Hair2 has to be on, with Hair1, shown a moment ago, and
    // Hair3 both off.
    for (int hair = 1; hair <= 3; ++hair) {
      game::Customer::ShowHair(copy, hair);
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(model->Find("Hair" + std::to_string(i))->gameObject().ActiveSelf(), i == hair)
            << "style " << i << " with " << hair << " asked";
      for (const Transform* part : rig) EXPECT_TRUE(part->gameObject().ActiveSelf()) << part->gameObject().Name();
    }
  }
}

}  // namespace
}  // namespace store_scene_testing
