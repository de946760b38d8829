// The registry entries of the stations: every name a store file writes lands
// in its member (references included), enumerations kept as plain integers
// read and write by their names, and what is written reads back the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/tree_loader.h"
#include "game/boot/register_game.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/machine.h"
#include "game/stations/money_bundle.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "support/runtime_fixture.h"

namespace {

using engine::GameObject;
using game::ObjectType;

// A machine with its pile and production, a stand, a money pile and one
// item of each kind, as a store file writes them.
const char* kStations = R"({
  "name": "Root",
  "children": [
    {"name": "Machine", "components": [{"Machine": {
       "myStack": "Machine/Pile:Stack", "goPosTrans": "Machine/GoPos", "machineObjList": ["Machine/Lv1", "Machine/Lv2"],
       "aniList": ["Machine/Kind1"], "myType": "Machine2", "machineNumber": 2, "isCreateClothes": false,
       "delayTime": 0.25, "productionLength": 1.5}}],
     "children": [
       {"name": "Pile", "components": [{"Stack": {"clothesStacksPoint": "Machine/Pile/Top", "stackMax": 7,
                                                   "isKeepGoing": true, "clothesKind": 2}}],
        "children": [{"name": "Top"}]},
       {"name": "GoPos"}, {"name": "Lv1"}, {"name": "Lv2"},
       {"name": "Kind1", "components": [{"MachineAnimation": {"myMachine": "Machine"}}]}]},
    {"name": "Stand", "components": [{"ClothesStand": {
       "myStack": "Stand:Stack", "Pos_customerLine": "Stand/Line", "employ_goPos": "Stand/Staff",
       "signObj": "Stand/Empty", "mannequinObjList1": ["Stand/Line", "Stand/Staff", "Stand/Empty"],
       "mannequinObjList2": ["Stand/Empty"]}}, {"Stack": {"stackMax": 50}}],
     "children": [{"name": "Line"}, {"name": "Staff"}, {"name": "Empty"}]},
    {"name": "Money", "components": [{"StackMoney": {
       "moneyObject": "Money/Bundle", "singleMoneyTrans": "Money/Single", "emptyObj": "Money/Single",
       "twiceTrans": "Money/Single", "moneyArray": ["Money/Single", "Money/Bundle"], "isFirstMoney": true,
       "myParentType": "FittingRoom3", "deleteTime": 0.4, "_isMultipleNum": 3}}],
     "children": [{"name": "Bundle", "components": [{"MoneyBundle": {"moneys": ["Money/Single"]}}]},
                  {"name": "Single"}]},
    {"name": "Shirt", "components": [{"Clothes": {"clothesKind": 1, "jumpPower": 1.5, "ParabolicDuration": 0.3}}]},
    {"name": "Box", "components": [{"Pack": {"clothesKind": 2}}]},
    {"name": "Litter", "components": [{"Trash": {"isTrash": true}}]},
    {"name": "Bill", "components": [{"Money": {"myType": "Money"}}]},
    {"name": "Icon", "components": [{"ClothesIconAnimation": {}}]}
  ]})";

// Loads the station tree from JSON held in memory, so the tests depend on the registered names and
// on the loader, not on a shipped asset.
class StationRegistryTest : public testing_support::RuntimeTest {
 protected:
  // The base fixture comes first, then the engine's start and the game's component types. All of
  // it must be done before a test loads anything, since the tree names components such as Machine
  // and StackMoney by their registered names.
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Bootstrap();
    game::RegisterGameComponents();
  }
  // Returns null when the load fails, with the loader's message already reported as a failure. The
  // check is an EXPECT because a fatal ASSERT can't be used in a function that returns a value, so
  // each caller has to assert the pointer before using it.
  GameObject* Load(const engine::Json& doc) {
    std::string error;
    GameObject* root = engine::TreeLoader::LoadPrefab(doc, "stations.json", rt().Scenes().Templates(), error);
    EXPECT_NE(root, nullptr) << error;
    return root;
  }
};

TEST_F(StationRegistryTest, FileNamesLandInTheirMembers) {
  GameObject* root = Load(engine::Json::parse(kStations));
  ASSERT_NE(root, nullptr);
  // Paths start below Root, whose own name is left out. The result is dereferenced unchecked, so a
  // path used here must exist in kStations.
  auto find = [&](const char* path) { return &root->transform().Find(path)->gameObject(); };

  auto* m = find("Machine")->GetComponent<game::Machine>();
  auto* pile = find("Machine/Pile")->GetComponent<game::Stack>();
  ASSERT_TRUE(m && pile);
  // The member's type decides what a path turns into: "Machine/Pile:Stack" gives the Stack on
  // Pile, "Machine/GoPos" a Transform and "Machine/Lv2" the object itself. Comparing pointers
  // proves that the very object in this tree was found.
  EXPECT_EQ(m->myStack.Get(), pile);
  EXPECT_EQ(m->goPosTrans.Get(), &find("Machine/GoPos")->transform());
  // The size is asserted before indexing. Checking the second entry, Lv2, also shows that the list
  // keeps the file's order.
  ASSERT_EQ(m->machineObjList.size(), 2u);
  EXPECT_EQ(m->machineObjList[1].Get(), find("Machine/Lv2"));
  ASSERT_EQ(m->aniList.size(), 1u);
  EXPECT_EQ(m->Type(), ObjectType::Machine2);
  EXPECT_EQ(m->machineNumber, 2);
  EXPECT_FALSE(m->isCreateClothes);
  EXPECT_FLOAT_EQ(m->delayTime, 0.25f);
  EXPECT_FLOAT_EQ(m->productionLength, 1.5f);
  // Machine lists Kind1 in aniList while Kind1 points back to Machine, so references have to
  // resolve in both directions between parent and child.
  EXPECT_EQ(find("Machine/Kind1")->GetComponent<game::MachineAnimation>()->myMachine.Get(), m);
  EXPECT_EQ(pile->clothesStacksPoint.Get(), &find("Machine/Pile/Top")->transform());
  EXPECT_EQ(pile->stackMax, 7);
  EXPECT_TRUE(pile->isKeepGoing);
  EXPECT_EQ(pile->clothesKind, 2);

  auto* stand = find("Stand")->GetComponent<game::ClothesStand>();
  ASSERT_NE(stand, nullptr);
  // The stand refers to a Stack on its own object, and that Stack is listed after the ClothesStand
  // in the file, so a reference may point to a component that comes later.
  EXPECT_EQ(stand->myStack.Get(), find("Stand")->GetComponent<game::Stack>());
  EXPECT_EQ(stand->Pos_customerLine.Get(), &find("Stand/Line")->transform());
  EXPECT_EQ(stand->employ_goPos.Get(), &find("Stand/Staff")->transform());
  EXPECT_EQ(stand->signObj.Get(), find("Stand/Empty"));
  ASSERT_EQ(stand->mannequinObjList1.size(), 3u);
  EXPECT_EQ(stand->mannequinObjList1[1].Get(), find("Stand/Staff"));
  EXPECT_EQ(stand->mannequinObjList2.size(), 1u);

  auto* money = find("Money")->GetComponent<game::StackMoney>();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->moneyObject.Get(), find("Money/Bundle")->GetComponent<game::MoneyBundle>());
  EXPECT_EQ(money->singleMoneyTrans.Get(), &find("Money/Single")->transform());
  EXPECT_EQ(money->moneyArray.size(), 2u);
  EXPECT_TRUE(money->isFirstMoney);
  // The member is a plain integer, so the name "FittingRoom3" must have been turned into its
  // number by the registry entry.
  EXPECT_EQ(money->myParentType, game::ToInt(ObjectType::FittingRoom3));
  // 0.4 has no exact binary form, so the comparison allows for float rounding.
  EXPECT_FLOAT_EQ(money->deleteTime, 0.4f);
  EXPECT_EQ(money->_isMultipleNum, 3);
  EXPECT_EQ(find("Money/Bundle")->GetComponent<game::MoneyBundle>()->moneys.size(), 1u);

  // The lookup asks for the base type and the cast then checks which kind was found. A cast of
  // null stays null, so the one assertion below covers both a missing component and a wrong kind.
  auto* shirt = dynamic_cast<game::Clothes*>(find("Shirt")->GetComponent<game::MyObject>());
  ASSERT_NE(shirt, nullptr);
  EXPECT_EQ(shirt->clothesKind, 1);
  EXPECT_FLOAT_EQ(shirt->jumpPower, 1.5f);
  EXPECT_FLOAT_EQ(shirt->ParabolicDuration, 0.3f);
  auto* box = dynamic_cast<game::Pack*>(find("Box")->GetComponent<game::MyObject>());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->clothesKind, 2);
  EXPECT_TRUE(find("Litter")->GetComponent<game::Trash>()->isTrash);
  // Machine and Money both have a field called myType, but each reads its names from its own
  // enumeration: ObjectType there, StackObjectType here.
  EXPECT_EQ(find("Bill")->GetComponent<game::Money>()->Type(), game::StackObjectType::Money);
  EXPECT_NE(find("Icon")->GetComponent<game::ClothesIconAnimation>(), nullptr);
}

// Goes from JSON to objects, back to JSON and to objects again. The written JSON is inspected in
// between because the second load only shows the resulting values, not whether they were spelled
// as names.
TEST_F(StationRegistryTest, WrittenBackTheEnumerationsKeepTheirNamesAndReadTheSame) {
  GameObject* root = Load(engine::Json::parse(kStations));
  ASSERT_NE(root, nullptr);
  std::string error;
  auto written = engine::SceneWriter::WritePrefab(*root, error);
  ASSERT_TRUE(written.has_value()) << error;

  // Searches only Root's direct children and returns a copy of the component's fields. If nothing
  // matches it returns a null value, and looking up a key in that gives null again, so the
  // comparison fails instead of crashing.
  auto fieldsOf = [](const engine::Json& doc, const char* child, const char* type) {
    for (const auto& c : doc["children"])
      if (c["name"] == child)
        for (const auto& comp : c["components"])
          if (comp.contains(type)) return comp[type];
    return engine::Json();
  };
  EXPECT_EQ(fieldsOf(*written, "Machine", "Machine")["myType"], "Machine2");
  EXPECT_EQ(fieldsOf(*written, "Money", "StackMoney")["myParentType"], "FittingRoom3");
  EXPECT_EQ(fieldsOf(*written, "Bill", "Money")["myType"], "Money");

  // The first tree still exists, so every lookup below starts from the new root. A pile reference
  // that led back into the first tree would fail the pointer comparison.
  GameObject* again = Load(*written);
  ASSERT_NE(again, nullptr);
  auto* m = again->transform().Find("Machine")->gameObject().GetComponent<game::Machine>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Type(), ObjectType::Machine2);
  EXPECT_EQ(m->myStack.Get(), again->transform().Find("Machine/Pile")->gameObject().GetComponent<game::Stack>());
  auto* money = again->transform().Find("Money")->gameObject().GetComponent<game::StackMoney>();
  EXPECT_EQ(money->myParentType, game::ToInt(ObjectType::FittingRoom3));
}

// Each case spoils one field of an otherwise valid tree. The whole load must then fail, with an
// error that contains the component and field as "Type.field".
TEST_F(StationRegistryTest, AWrongValueNamesItsField) {
  struct Case {
    const char* fault;
    const char* edit;  // JSON merged into the machine's fields
    const char* named;
  };
  // The second case names an object that exists but carries no Stack, so it tests the kind of the
  // target rather than a missing path. The third expects 1.5 to be refused, not cut down to 1.
  const Case cases[] = {
      {"an unknown machine type", R"({"myType": "Machine9"})", "Machine.myType"},
      {"a pile that is no pile", R"({"myStack": "Machine/GoPos"})", "Machine.myStack"},
      {"a fraction for a count", R"({"machineNumber": 1.5})", "Machine.machineNumber"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Parsed afresh for each case, so that one case's bad value can't cause the next one's
    // failure.
    engine::Json doc = engine::Json::parse(kStations);
    // The patch replaces only the key it names and leaves the machine's other fields alone. The
    // indices rely on Machine being the first child in kStations and on its component being the
    // first in the list.
    doc["children"][0]["components"][0]["Machine"].merge_patch(engine::Json::parse(c.edit));
    std::string error;
    // Calls the loader directly, because the fixture's Load would report the expected null as a
    // failure.
    EXPECT_EQ(engine::TreeLoader::LoadPrefab(doc, "stations.json", rt().Scenes().Templates(), error), nullptr);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

}  // namespace
