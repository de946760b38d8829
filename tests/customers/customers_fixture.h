// A small store for the customer tests, laid out along the street and one
// floor: the way in (spawn → door → inside) and out (inside → door → end) in
// front of the floor, the clothes stand, a counter with three queue points,
// fitting rooms at the back, a walkable floor for the agents, the director
// with its customer spawner (its clocks stopped). The customer
// templates (normal and VIP) have two body variants, each model with its
// rig and three hair styles, the outfit templates are named after their kind, and the customer
// table is written per test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/summary.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/characters/customer_spawner.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/hub/missions.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/stations/stack_money.h"
#include "game/world/stage_transforms.h"
#include "gameinfo/gameinfo_fixture.h"

namespace customers_testing {

using engine::Vec3;
using game::Customer;
using game::CustomerType;
using game::FittingRoom;
using game::FittingRoomState;
using game::ObjectType;
using game::Trans;

// One fixed step per frame.
constexpr double kFrame = 0.02;

class CustomersTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    engine::Bootstrap();
    game::RegisterGameComponents();
    Table("customer_st1", "idx,level,type,num,gender,hair\n0,1,0,2,2,2\n1,1,1,1,1,1\n2,1,0,3,1,3");
    Table("CustomerTuto", "level,type,num,gender,hair\n1,1,2,2,1\n1,4,1,2,3");
    info = &Start();
    info->state = game::GameState::Playing;
    missionLog.test = this;
    UsePort<game::Missions>(missionLog);

    MakeTemplates();
    MakeFloor();
    game_ = engine::GameObject::Create("Game");
    manager = game_->AddComponent<game::StageManager>();
    ai = game_->AddComponent<game::AIManager>();
    spawner = game_->AddComponent<game::CustomerSpawner>();
    ai->customerSpawner = spawner;
    // Nobody arrives on the director's clock unless a test asks for it.
    ai->intervalCustomer = 1e9f;
    ai->intervalCar = 1e9f;
    MakeStore();
  }

  static game::PoolManager& pools() { return *game::PoolManager::I(); }
  static game::StackLinks& links() { return game::StackLinks::Get(); }

  engine::GameObject* Template(const std::string& name) {
    return engine::GameObject::Create(name, rt().Scenes().Templates());
  }

  // A model as the game's figures are made: the rig, then the three hair
  // styles "Hair1" … "Hair3".
  static void MakeFigureParts(engine::GameObject& model) {
    for (const char* part : {"Rig", "Hair1", "Hair2", "Hair3"}) engine::GameObject::Create(part, &model.transform());
    engine::GameObject::Create("Hips", model.transform().GetChild(0));
  }

  // A body variant: it holds the body model.
  static engine::GameObject* MakeVariant(const std::string& name, engine::Transform& parent) {
    engine::GameObject* v = engine::GameObject::Create(name, &parent);
    MakeFigureParts(*engine::GameObject::Create("Body", &v->transform()));
    return v;
  }

  // An outfit (or phoning) template: a model of its own.
  engine::GameObject* MakeOutfit(const std::string& name) {
    engine::GameObject* t = Template(name);
    MakeFigureParts(*t);
    return t;
  }

  // The shown hair style (1 … 3) of a variant or a model; 0 when none shows,
  // -1 when more than one does or the rig lost a part.
  static int ShownHair(const engine::GameObject& v) {
    const engine::Transform* model = &v.transform();
    if (!model->Find("Hair1")) model = model->GetChild(0);
    const engine::Transform* hips = model->Find("Rig/Hips");
    if (!hips || !hips->gameObject().ActiveSelf()) return -1;
    int shown = 0;
    for (int i = 1; i <= 3; ++i)
      if (model->Find("Hair" + std::to_string(i))->gameObject().ActiveSelf()) shown = shown ? -1 : i;
    return shown;
  }

  engine::GameObject* MakeCustomerTemplate(const std::string& name, bool vip) {
    engine::GameObject* t = Template(name);
    t->SetTag("Customer");
    auto* agent = t->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4;
    agent->radius = 0.3f;
    auto* c = t->AddComponent<Customer>();
    c->myStack = engine::GameObject::Create("Stack", &t->transform())->AddComponent<game::Stack>();
    c->customerObjList.emplace_back(MakeVariant("Male", t->transform()));
    c->customerObjList.emplace_back(MakeVariant("Female", t->transform()));
    c->putOnTrans = engine::GameObject::Create("PutOn", &t->transform());
    c->fxPos = engine::GameObject::Create("Fx", &t->transform());
    if (vip) c->vipBags.emplace_back(engine::GameObject::Create("Bag", &t->transform()));
    return t;
  }

  // Goods, customers, outfits and effects.
  void MakeTemplates() {
    auto item = [&]<class Item>(const char* name) {
      engine::GameObject* t = Template(name);
      t->AddComponent<Item>();
      engine::GameObject::Create("Model", &t->transform())->AddComponent<engine::MeshRenderer>();
      pools().WarmPool(*t, 50);
      return t;
    };
    links().OP_Clothes = item.template operator()<game::Clothes>("OP_Clothes");
    links().OP_Clothes_1 = item.template operator()<game::Clothes>("OP_Clothes_1");
    links().OP_Clothes_2 = item.template operator()<game::Clothes>("OP_Clothes_2");
    links().OP_Trash = item.template operator()<game::Trash>("OP_Trash");
    opCustomer = MakeCustomerTemplate("OP_Customer", false);
    opVip = MakeCustomerTemplate("OP_VIP", true);
  }

  // The floor the agents walk: x −6 … 6, z 0 … 12. The street lies at z < 0.
  void MakeFloor() {
    auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::NavSurface>();
    floor->boxes = {engine::NavBox{Vec3(0, 0, 6), Vec3(12, 0, 12)}};
    engine::NavMesh::Get().Build();
  }

  engine::Transform* Point(const std::string& name, Vec3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform().SetPosition(at);
    return &g->transform();
  }

  static game::StackMoney* MakeMoneyPile(engine::Transform& parent) {
    engine::GameObject* money = engine::GameObject::Create("Money", &parent);
    engine::GameObject* bundleObj = engine::GameObject::Create("Bundle", &money->transform());
    auto* bundle = bundleObj->AddComponent<game::MoneyBundle>();
    for (const char* model : {"M0", "M1"}) {
      engine::GameObject* m = engine::GameObject::Create(model, &bundleObj->transform());
      for (int i = 0; i < game::MoneyBundle::BundleMoneyTotal; ++i)
        engine::GameObject::Create("B" + std::to_string(i), &m->transform());
      bundle->moneys.emplace_back(m);
    }
    auto* pile = money->AddComponent<game::StackMoney>();
    pile->moneyObject = bundle;
    return pile;
  }

  // A section of `type` with its piece, listed with the stage manager.
  engine::GameObject* MakeSection(ObjectType type, const std::string& name) {
    engine::GameObject* section = engine::GameObject::Create(name, &store_->transform());
    auto* group = section->AddComponent<game::UnlockObject>();
    group->Type = type;
    engine::GameObject* piece = engine::GameObject::Create("Object", &section->transform());
    piece->SetActive(false);
    group->MyObject = piece;
    manager->unlockObjectList.emplace_back(group);
    return piece;
  }

  void MakeStore() {
    store_ = engine::GameObject::Create("Store");
    stage = store_->AddComponent<game::StagePrefab>();
    stage->StageNumber = 1;
    manager->myStage = stage;
    stage->OP_Customer = opCustomer;
    stage->OP_VIP = opVip;
    for (int k = 0; k < 3; ++k) {
      stage->PrefabList_PutOnMale.emplace_back(MakeOutfit("OutfitM" + std::to_string(k)));
      stage->PrefabList_PutOnFemale.emplace_back(MakeOutfit("OutfitF" + std::to_string(k)));
      stage->Prefab_VIP_PutOnMale.emplace_back(MakeOutfit("VipM" + std::to_string(k)));
      stage->Prefab_VIP_PutOnFemale.emplace_back(MakeOutfit("VipF" + std::to_string(k)));
    }
    stage->Prefab_EventMale = MakeOutfit("PhoneM");
    stage->Prefab_EventFemale = MakeOutfit("PhoneF");

    auto* points = engine::GameObject::Create("Points", &store_->transform())->AddComponent<game::StageTransforms>();
    engine::Transform& p = points->transform();
    points->CustomerInitPos = Point("Init", Vec3(-1, 0, -6), &p);
    points->CustomerFirstStartPos = Point("FirstStart", Vec3(-3, 0, 2), &p);
    points->CustomerRoadInPos = Point("Door", Vec3(-1, 0, -1.5f), &p);
    points->CustomerInsideInPos = Point("Inside", Vec3(-1, 0, 1), &p);
    points->CusmonerInsideOutPos = Point("InsideOut", Vec3(1, 0, 1), &p);
    points->CustomerRoadOutPos = Point("DoorOut", Vec3(1, 0, -1.5f), &p);
    points->CustomerEndPos = Point("End", Vec3(1, 0, -6), &p);
    points->DeliveryPos = Point("Delivery", Vec3(-5, 0, 3), &p);
    stage->StageTrans = points;

    // The stand.
    engine::GameObject* standObj = engine::GameObject::Create("ClothesStand", &store_->transform());
    standObj->SetActive(false);
    stand = standObj->AddComponent<game::ClothesStand>();
    stand->myStack = engine::GameObject::Create("Stack", &standObj->transform())->AddComponent<game::Stack>();
    stand->Pos_customerLine = Point("Line", Vec3(-2, 0, 5), &standObj->transform());
    stand->orderObj = engine::GameObject::Create("Order", &standObj->transform());
    stand->orderTxt = stand->orderObj->AddComponent<engine::Text>();
    standObj->SetActive(true);
    manager->clothesStand = stand;
    stage->isCounterOpen = true;

    // The counter: three queue points and the paying spot.
    engine::GameObject* counterObj = MakeSection(ObjectType::Counter, "Counter");
    counter = counterObj->AddComponent<game::Counter>();
    counter->myMoneyStack = MakeMoneyPile(counterObj->transform());
    counter->Pos_customerLine = Point("Pay", Vec3(3, 0, 4), &counterObj->transform());
    engine::GameObject* line = engine::GameObject::Create("Line", &counterObj->transform());
    for (int i = 0; i < 3; ++i) Point("P" + std::to_string(i), Vec3(3, 0, 5.5f + 1.5f * i), &line->transform());
    counter->linePosObj = line;
    engine::GameObject* marker = engine::GameObject::Create("WorkPlace", &counterObj->transform());
    engine::GameObject::Create("Nobody", &marker->transform());
    engine::GameObject::Create("Served", &marker->transform());
    counter->workPlaceObj = marker;
    counterObj->SetActive(true);
    manager->counter = counterObj;
  }

  // Fitting room n (1-based) at the back wall.
  FittingRoom* MakeRoom(int n, bool isVIP = false) {
    ObjectType type = static_cast<ObjectType>(game::ToInt(ObjectType::FittingRoom1) + n - 1);
    engine::GameObject* piece = MakeSection(type, "FittingRoom" + std::to_string(n));
    auto* room = piece->AddComponent<FittingRoom>();
    engine::Transform& t = piece->transform();
    room->isVIP = isVIP;
    room->myStack = engine::GameObject::Create("Pile", &t)->AddComponent<game::Stack>();
    room->myMoneyStack = MakeMoneyPile(t);
    room->cleaningSign = engine::GameObject::Create("Dirty", &t);
    room->trashObj = engine::GameObject::Create("Litter", &t);
    room->roomGoPos = Point("Spot", Vec3(-5 + 2.5f * n, 0, 10), &t);
    room->goPos = Point("StaffSpot", Vec3(-5 + 2.5f * n, 0, 9), &t);
    if (isVIP) {
      room->vip_ui = engine::GameObject::Create("VIP", &t);
      room->vip_ui->SetActive(false);
    }
    piece->SetActive(true);
    if (static_cast<int>(manager->FittingRoomList.size()) < n) manager->FittingRoomList.resize(n);
    manager->FittingRoomList[n - 1] = room;
    return room;
  }

  // Clothes of `kind` onto the stand.
  void Stock(int n, int kind = 1) {
    for (int i = 0; i < n; ++i) stand->myStack->StackClothes(kind);
  }

  // The player steps on (or off) the counter's work spot.
  void ManCounter(bool b) {
    counter->SetWorkPlace(b);
    counter->SetCanBuy(b);
  }

  // A customer from the pool as the arrivals send one.
  Customer* Spawn(CustomerType type, int num, int gender = 1, int hair = 1, int idx = 0) {
    game::CustomerData row;
    row.idx = idx;
    row.level = 1;
    row.type = type;
    row.num = num;
    row.gender = gender;
    row.hair = hair;
    return spawner->_CreateCustomer(row);
  }

  // Runs until `done` holds (checked every frame) or `limit` seconds have
  // passed; returns the seconds it took, or a negative number on timeout.
  double RunUntil(const std::function<bool()>& done, double limit) {
    for (double t = 0; t <= limit; t += kFrame) {
      if (done()) return t;
      RunFrames(1, kFrame);
    }
    return -1;
  }

  static bool Released(const Customer& c) { return !c.gameObject().ActiveSelf(); }
  bool Listed(const Customer* c) const {
    for (const auto& r : ai->customerList)
      if (r.Get() == c) return true;
    return false;
  }
  // A figure of the run's summary (0 when nobody set it).
  static int64_t Figure(const std::string& key) {
    nlohmann::json j = nlohmann::json::parse(engine::Summary::ToJson());
    return j.contains(key) ? j[key].get<int64_t>() : 0;
  }

  game::GameInfo* info = nullptr;
  engine::GameObject* game_ = nullptr;
  engine::GameObject* store_ = nullptr;
  game::StageManager* manager = nullptr;
  game::AIManager* ai = nullptr;
  game::StagePrefab* stage = nullptr;
  game::ClothesStand* stand = nullptr;
  game::Counter* counter = nullptr;
  game::CustomerSpawner* spawner = nullptr;
  engine::GameObject* opCustomer = nullptr;
  engine::GameObject* opVip = nullptr;
  // The missions: records the progress reported.
  struct MissionLog : game::Missions {
    CustomersTest* test = nullptr;
    void SetProgress(game::MissionType t) override { test->missions.push_back(t); }
  } missionLog;
  std::vector<game::MissionType> missions;
};

}  // namespace customers_testing
