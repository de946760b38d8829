// A small store built in code: a "Game" object with the stage manager and
// the build script, and a store root whose sections are the door, the clothes
// stand, fitting rooms, machine 1 (with its three models and its clothes
// sign) and the HR desk, plus the waypoints and the starting money pile.
// Prices and stars are small and distinct so that a wrong sum shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "game/data/game_info.h"
#include "game/meta/tutorial.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_clothes.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/world/stage_transforms.h"
#include "gameinfo/gameinfo_fixture.h"

namespace stage_testing {

using game::ObjectType;
using game::Trans;

// Stars of each section in the table below.
constexpr int kDoorStars = 1, kStandStars = 2, kRoom1Stars = 3, kMachineStars = 4, kLvUp1Stars = 5, kLvUp2Stars = 6,
              kHRStars = 7;
// Must match column p1 of row 0 in the table that SetUp loads. The tests expect the pile to show a
// tenth of it: 160 / 10 = 16 pieces.
constexpr int kStartMoney = 160;
// Must match column p1 of row 101 in the same table.
constexpr int kRoom1Price = 90;

// A test calls BuildStore first, sets the purse if its content matters, then calls StartStore, and
// then lets time run so that the script can set up its step. The scene owns the objects; the
// pointers kept here are plain references to them.
class StageTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    // The point column repeats the star constants above, so the two must change together: row 1
    // gives 1 star, row 9 gives 2, row 101 gives 3, row 201 gives 4, rows 301 and 302 give 5 and
    // 6, and row 4 gives 7.
    Table("unlockTable",
          "id,point,p1,p2,p3,p4,p5,p6,p7,p8\n"
          "0,0,160,1,1,1,1,1,1,1\n1,1,50,1,1,1,1,1,1,1\n9,2,40,1,1,1,1,1,1,1\n"
          "101,3,90,1,1,1,1,1,1,1\n102,1,1,1,1,1,1,1,1,1\n201,4,40,1,1,1,1,1,1,1\n"
          "301,5,300,1,1,1,1,1,1,1\n302,6,600,1,1,1,1,1,1,1\n4,7,70,1,1,1,1,1,1,1");
  }

  // The store's objects; `rooms` fitting room sections (1 … rooms).
  // Store 1 runs its teaching script, any later store the build order.
  void BuildStore(int rooms = 1, int stageNumber = 1) {
    game_ = engine::GameObject::Create("Game");
    // Both scripts are kept through the base pointer, so a test reads either one through the same
    // member.
    if (stageNumber == 1)
      order = game_->AddComponent<game::Tutorial01>();
    else
      order = game_->AddComponent<game::Tutorial02>();
    manager = game_->AddComponent<game::StageManager>();

    engine::GameObject* storeObj = engine::GameObject::Create("Store");
    store = storeObj->AddComponent<game::StagePrefab>();
    store->StageNumber = stageNumber;
    manager->myStage = store;

    engine::GameObject* all = engine::GameObject::Create("BuildAll", &storeObj->transform());
    store->buildAll = all;
    Section(*all, ObjectType::Door);
    standSection = Section(*all, ObjectType::ClothesStand);
    // FittingRoomType counts from zero: with rooms = 8 the last pass has i = 7 and makes
    // FittingRoom8.
    for (int i = 0; i < rooms; ++i) Section(*all, game::FittingRoomType(i));
    machineSection = Section(*all, ObjectType::Machine1);
    hrSection = Section(*all, ObjectType::HR);

    engine::GameObject* pointsObj = engine::GameObject::Create("Points", &storeObj->transform());
    points = pointsObj->AddComponent<game::StageTransforms>();
    // Each named waypoint gets its own x at z = 1, so a test can tell from a saved position which
    // point was used: x = 1 is the start point and x = 2 the restart point.
    auto point = [&](const std::string& name, engine::Transform* parent, float x) {
      engine::GameObject* p = engine::GameObject::Create(name, parent);
      p->transform().SetPosition(engine::Vec3(x, 0, 1));
      return &p->transform();
    };
    engine::Transform* pt = &pointsObj->transform();
    points->start_playerTrans = point("start_playerTrans", pt, 1);
    points->restart_playerTrans = point("restart_playerTrans", pt, 2);
    points->EmployPos_HR = point("EmployPos_HR", pt, 3);
    points->CustomerFirstStartPos = point("CustomerFirstStartPos", pt, 4);
    points->CustomerInitPos = point("CustomerInitPos", pt, 5);
    points->CustomerRoadInPos = point("CustomerRoadInPos", pt, 6);
    points->CustomerRoadOutPos = point("CustomerRoadOutPos", pt, 7);
    points->CustomerInsideInPos = point("CustomerInsideInPos", pt, 8);
    points->CusmonerInsideOutPos = point("CusmonerInsideOutPos", pt, 9);
    points->CustomerEndPos = point("CustomerEndPos", pt, 10);
    points->DeliveryPos = point("DeliveryPos", pt, 11);
    points->CarStartPos = point("CarStartPos", pt, 12);
    points->CarOrderPos = point("CarOrderPos", pt, 13);
    points->CarEndPos = point("CarEndPos", pt, 14);
    engine::Transform* before = point("Car_PausePosList", pt, 0);
    engine::Transform* after = point("Car_AfterOrderPausePosList", pt, 0);
    // The two lists take separate x ranges, from 20 and from 30, so that a point from the wrong
    // list would show. The ranges stay apart while kCarPausePointCount is at most 10.
    for (int i = 0; i < game::kCarPausePointCount; ++i) {
      points->Car_PausePosList.emplace_back(point("P" + std::to_string(i), before, 20.0f + i));
      points->Car_AfterOrderPausePosList.emplace_back(point("P" + std::to_string(i), after, 30.0f + i));
    }
    store->StageTrans = points;

    // The starting money pile, hidden until the script offers it.
    engine::GameObject* money = engine::GameObject::Create("FirstMoney", &storeObj->transform());
    engine::GameObject* bundleObj = engine::GameObject::Create("Bundle", &money->transform());
    auto* bundle = bundleObj->AddComponent<game::MoneyBundle>();
    // Both models carry a full set of BundleMoneyTotal child pieces, named from B0 upward.
    for (const char* model : {"M0", "M1"}) {
      engine::GameObject* m = engine::GameObject::Create(model, &bundleObj->transform());
      for (int i = 0; i < game::MoneyBundle::BundleMoneyTotal; ++i)
        engine::GameObject::Create("B" + std::to_string(i), &m->transform());
      bundle->moneys.emplace_back(m);
    }
    firstMoney = money->AddComponent<game::StackMoney>();
    firstMoney->moneyObject = bundle;
    store->FirstMoney = money;

    // The goods the machine makes.
    engine::GameObject* templates = engine::GameObject::Create("Templates", &storeObj->transform());
    // The parent is switched off before the goods are made under it, so they stay out of the
    // running scene and serve as templates.
    templates->SetActive(false);
    auto clothes = [&](const char* name) {
      engine::GameObject* t = engine::GameObject::Create(name, &templates->transform());
      t->AddComponent<game::Clothes>();
      return t;
    };
    store->OP_Clothes = clothes("OP_Clothes");
    store->OP_Clothes_1 = clothes("OP_Clothes_1");
    store->OP_Clothes_2 = clothes("OP_Clothes_2");
  }

  // The scene goes, as at a restart; the preferences stay.
  void DropStore() {
    // Destroyed immediately and not at the end of a frame, because a test may build the next store
    // right away under the same two names. A name that is not found is skipped.
    for (const char* name : {"Game", "Store"})
      if (engine::GameObject* g = engine::GameObject::Find(name)) engine::GameObject::DestroyImmediate(g);
    DropScene();
    // The other pointers keep their old addresses until BuildStore sets them again, so a test must
    // not use them in between.
    game_ = nullptr;
  }

  // A store start without the 1.5 s wait: the game state loads the save,
  // then the stage manager sets the store up.
  game::GameInfo& StartStore(int tutorialNumber = -1) {
    game::GameInfo& gi = Start();
    // The default of -1 keeps the number that was loaded; 0 and above replace it. This has to come
    // after Start, which would load the save over it, and before InitStage, which sets the store
    // up from it.
    if (tutorialNumber >= 0) gi.SetTutorialNumber(tutorialNumber);
    manager->InitStage({});
    manager->OnGameStart();
    return gi;
  }

  static engine::GameObject* Piece(const game::UnlockObject& s) { return s.MyObject.Get(); }
  static game::BuildSign_build* Sign(const game::UnlockObject& s) { return s.UnlockSignObject.Get(); }
  // Relies on the child order made in Section: the object is child 0, the sign child 1 and the
  // marker child 2. Of the sections BuildStore makes, the HR desk is the one that has a marker.
  static engine::GameObject& Marker(const game::UnlockObject& s) { return s.transform().GetChild(2)->gameObject(); }
  game::Machine* machine() const { return Piece(*machineSection)->GetComponent<game::Machine>(); }

  // Pays a sign's whole price and lets the build and the next offer run.
  void PayInFull(game::BuildSign& sign) {
    // Overwrites the purse with more than the dearest price in the table, 600, so a test that
    // checks the money has to do so before calling this.
    game::GameInfo::SetMoney(100000);
    sign.FillBuildSign();
    RunFor(2.0);
  }

  game::UnlockObject* Section(engine::GameObject& all, ObjectType type) {
    engine::GameObject* go = engine::GameObject::Create(std::string(NameOf(type)), &all.transform());
    // The section stays off until its type, object and sign are set below, so that it is switched
    // on complete.
    go->SetActive(false);
    engine::GameObject* piece = engine::GameObject::Create("Object", &go->transform());
    piece->AddComponent<engine::BoxCollider>();
    engine::GameObject* signObj = engine::GameObject::Create("Sign", &go->transform());
    engine::GameObject::Create("Panel", &signObj->transform());
    auto* sign = signObj->AddComponent<game::BuildSign_build>();
    // Must be created after the object and the sign, because Marker finds it by its index, 2.
    if (type == ObjectType::HR || type == ObjectType::Upgrade) engine::GameObject::Create("Marker", &go->transform());
    if (type == ObjectType::Machine1) MakeMachine(*piece);
    if (type == ObjectType::ClothesStand) MakeStand(*piece);
    auto* u = go->AddComponent<game::UnlockObject>();
    u->Type = type;
    u->MyObject = piece;
    u->UnlockSignObject = sign;
    go->SetActive(true);
    return u;
  }

  static void MakeMachine(engine::GameObject& piece) {
    auto* m = piece.AddComponent<game::Machine>();
    m->myStack = engine::GameObject::Create("Pile", &piece.transform())->AddComponent<game::Stack>();
    // Clothes level lv sits at index lv - 1, so a machine at level 2 shows machineObjList[1].
    for (int lv = 1; lv <= 3; ++lv)
      m->machineObjList.emplace_back(engine::GameObject::Create("Lv" + std::to_string(lv), &piece.transform()));
    engine::GameObject* signObj = engine::GameObject::Create("ClothesSign", &piece.transform());
    engine::GameObject::Create("Panel", &signObj->transform());
    m->upgradeClothes = signObj->AddComponent<game::BuildSign_clothes>();
  }

  static void MakeStand(engine::GameObject& piece) {
    auto* c = piece.AddComponent<game::ClothesStand>();
    c->myStack = engine::GameObject::Create("Pile", &piece.transform())->AddComponent<game::Stack>();
    c->Pos_customerLine = &engine::GameObject::Create("Line", &piece.transform())->transform();
    c->employ_goPos = &engine::GameObject::Create("Staff", &piece.transform())->transform();
  }

  // The fitting rooms fall through to one shared name, so look a section up by its type through
  // the manager and not by its name.
  static std::string_view NameOf(ObjectType t) {
    switch (t) {
      case ObjectType::Door:
        return "Door";
      case ObjectType::ClothesStand:
        return "ClothesStand";
      case ObjectType::Machine1:
        return "Machine1";
      case ObjectType::HR:
        return "HR";
      default:
        return "Room";
    }
  }

  engine::GameObject* game_ = nullptr;
  game::StageManager* manager = nullptr;
  game::Tutorial* order = nullptr;
  game::StagePrefab* store = nullptr;
  game::StageTransforms* points = nullptr;
  game::StackMoney* firstMoney = nullptr;
  game::UnlockObject* standSection = nullptr;
  game::UnlockObject* machineSection = nullptr;
  game::UnlockObject* hrSection = nullptr;
};

}  // namespace stage_testing
