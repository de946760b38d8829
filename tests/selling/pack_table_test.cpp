// The packing table: only a stationed packer packs, four clothes make a box
// of the last one's kind, the box's trip along the conveyor onto the
// window's pile at the table's speed, one box at a time, the belts, and the
// empty sign.
#include "game/stations/pack_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/stations/my_object.h"
#include "selling_fixture.h"

namespace selling_testing {
namespace {

using game::PackTable;
using game::StackObjectType;

class PackTableTest : public SellingTest {
 protected:
  void SetUp() override {
    SellingTest::SetUp();
    window = MakeWindow();
    table = MakeTable();
  }

  // Clothes of kinds 0, 1, 2, 0, … on the table, as a give run leaves them.
  void PutClothes(int n) {
    for (int i = 0; i < n; ++i) table->myStack->StackClothes(i % 3);
  }
  int Boxes() { return Live(links().OP_Pack); }
  static float Weight(const engine::GameObject& belt) {
    return belt.GetComponent<engine::BlendShapes>()->GetBlendShapeWeight(0);
  }

  game::DrivingThr* window = nullptr;
  PackTable* table = nullptr;
};

TEST_F(PackTableTest, NobodyButAStationedPackerPacks) {
  PutClothes(6);
  RunFor(3);
  EXPECT_EQ(table->myStack->Count(), 6);
  EXPECT_EQ(Boxes(), 0);

  table->SetIsWorkerHere(true);
  RunFor(0.5);
  EXPECT_LT(table->myStack->Count(), 6);
}

TEST_F(PackTableTest, ThreeClothesNeverStartABoxTheFourthDoes) {
  table->SetIsWorkerHere(true);
  // The packer takes from the top, so the bottom garment is the last of the four.
  for (int kind : {2, 0, 1}) table->myStack->StackClothes(kind);
  RunFor(2);
  EXPECT_EQ(table->myStack->Count(), 3);
  EXPECT_FALSE(table->isPackingStart);
  EXPECT_TRUE(table->isPackingDone());

  table->myStack->StackClothes(1);
  double packed = TimeUntil([&] { return table->myStack->IsEmpty(); }, 3);
  EXPECT_NEAR(packed, 4 * PackTable::kPackInterval, 0.1) << "one garment per 0.2 s";
  EXPECT_EQ(Boxes(), 1) << "the box appears once the fourth garment is in";
  ASSERT_TRUE(table->myPack);
  EXPECT_EQ(table->myPack->GetKind(), 2) << "the box carries the last garment's kind";
  EXPECT_EQ(Live(links().OP_Clothes) + Live(links().OP_Clothes_1) + Live(links().OP_Clothes_2), 0)
      << "packed clothes go back to their pools";
}

TEST_F(PackTableTest, ABoxCycleTakesFourPlusTwiceTheTablesSpeed) {
  for (float speed : {0.5f, 2.0f}) {
    SCOPED_TRACE(speed);
    info->packingTableSpeed = speed;
    window->myStack->DeleteAll();
    table->SetIsWorkerHere(true);
    PutClothes(4);
    ASSERT_GE(TimeUntil([&] { return table->myStack->IsEmpty(); }, 3), 0);

    // The box lands on the window after 2 + 2S, the table is free after 4 + 2S.
    double landed = TimeUntil(
        [&] {
          const game::Stack& w = *window->myStack;
          return w.Count() == 1 && w.Top()->isMovedone;
        },
        10);
    EXPECT_NEAR(landed, 2 + 2 * speed + 0.2, 0.12);
    EXPECT_EQ(window->myStack->Top()->Type(), StackObjectType::Pack);
    EXPECT_FALSE(table->isPackingDone());
    double free = TimeUntil([&] { return table->isPackingDone(); }, 10);
    EXPECT_NEAR(landed + free, 4 + 2 * speed, 0.12);
    EXPECT_EQ(table->packingCount, 0);
  }
}

TEST_F(PackTableTest, TheNextBoxWaitsUntilTheLastOneLeftTheConveyor) {
  info->packingTableSpeed = 1;
  table->SetIsWorkerHere(true);
  PutClothes(8);
  ASSERT_GE(TimeUntil([&] { return table->myStack->Count() == 4; }, 3), 0);
  // The first box rides the conveyor for 6 s; four clothes wait meanwhile.
  RunFor(5.5);
  EXPECT_EQ(table->myStack->Count(), 4);
  EXPECT_EQ(Boxes(), 1);
  double next = TimeUntil([&] { return table->myStack->Count() < 4; }, 3);
  EXPECT_GE(next, 0);
  EXPECT_LT(next, 1.0);
  ASSERT_GE(TimeUntil([&] { return window->myStack->Count() == 2; }, 10), 0);
  EXPECT_TRUE(table->myStack->IsEmpty());
}

TEST_F(PackTableTest, TheBeltsSweepWhileTheBoxSlidesAndRestAfter) {
  info->packingTableSpeed = 1;
  table->SetIsWorkerHere(true);
  PutClothes(4);
  float peak = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    RunFrames(1);
    for (const auto& b : table->beltList) peak = std::max(peak, Weight(*b));
  }
  EXPECT_EQ(peak, 100);
  RunFor(6);
  for (const auto& b : table->beltList) EXPECT_EQ(Weight(*b), 0);
}

TEST_F(PackTableTest, TheEmptySignShowsAfterAMomentAndGoesAtOnce) {
  RunFrames(1);
  EXPECT_FALSE(table->signObj->ActiveSelf());
  RunFor(0.25);
  EXPECT_TRUE(table->signObj->ActiveSelf());
  PutClothes(1);
  RunFor(0.02);
  EXPECT_FALSE(table->signObj->ActiveSelf());
}

TEST_F(PackTableTest, DisablingTheTableStopsTheBoxAndEnablingMakesItReady) {
  table->SetIsWorkerHere(true);
  PutClothes(4);
  ASSERT_GE(TimeUntil([&] { return table->myStack->IsEmpty(); }, 3), 0);
  table->gameObject().SetActive(false);
  RunFor(8);
  EXPECT_TRUE(window->myStack->IsEmpty()) << "the stopped box never reaches the window";
  table->gameObject().SetActive(true);
  EXPECT_TRUE(table->isPackingDone());
  EXPECT_EQ(table->packingCount, 0);
  EXPECT_FALSE(table->isWorkerHere);
  EXPECT_EQ(Boxes(), 0) << "the unfinished box went back to its pool";
}

}  // namespace
}  // namespace selling_testing
