// The skin screen: what a row shows for each way of unlocking, buying a
// skin with money, ads (counted across runs) and jewels, skins a store
// grants, the bonuses of the skin worn, and the centred skin's details.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/ui/skin_ui.h"
#include "skins/skins_fixture.h"
#include "support/temp_folder.h"

namespace {

using game::ItemProfileSkin;
using game::SkinFlags;
using game::SkinMenuItem;
using game::SkinRowState;
using game::SkinUI;

// Builds a profile for the row-state table without loading assets. The alias "4" is the id the
// worn skin is compared with, so a case with worn 4 wears this skin and one with worn 8 does not.
// The stage number is fixed at 3, and price and ad count matter to the unlock type 2 cases below.
ItemProfileSkin Profile(int unlockType, int price = 0, int ads = 0) {
  ItemProfileSkin p;
  p.alias = "4";
  p.skins = SkinFlags::cowboy;
  p.unlockType = unlockType;
  p.Price = price;
  p.AdView = ads;
  p.stageNumber = 3;
  return p;
}

// Checks the pure function behind a row, with no scene, popup or saved data: profile, owned flags,
// worn id, money and ads seen go in, and the controls to show come out.
TEST(SkinRowStateTest, EachWayOfUnlockingShowsItsOwnControls) {
  const SkinFlags mine = SkinFlags::cowboy;
  const SkinFlags none{};
  struct Case {
    const char* what;
    ItemProfileSkin profile;
    SkinFlags owned;
    int worn, money, ads;
    SkinRowState want;
  };
  // The wanted states are filled by position: owned, worn, lock, hot, buttons, moneyOk, required,
  // adText. Fields left out stay false or empty, so the free skin's {} means neither owned nor
  // locked. The two money cases sit on either side of the limit: with a price of 100, having 100
  // is enough and 99 is short. A million does not open the type 3 skin, which still shows its
  // requirement.
  const Case cases[] = {
      {"owned and worn", Profile(2, 100, 3), mine, 4, 0, 0, {true, true}},
      {"owned, another worn", Profile(3), mine, 8, 0, 0, {true, false}},
      {"free", Profile(0), none, 8, 0, 0, {}},
      {"the shop's offer", Profile(1), none, 8, 0, 0, {false, false, true, true}},
      {"money enough", Profile(2, 100, 3), none, 8, 100, 1, {false, false, true, false, true, true, false, "1/3"}},
      {"money short", Profile(2, 100, 3), none, 8, 99, 0, {false, false, true, false, true, false, false, "0/3"}},
      {"a store to reach", Profile(3), none, 8, 1000000, 0, {false, false, true, false, false, false, true}},
  };
  for (const Case& c : cases) {
    const SkinRowState s = game::SkinRowStateOf(c.profile, c.owned, c.worn, c.money, c.ads);
    // Names the case in the failure message, since the eight checks below are the same lines for
    // each row of the table.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.owned, c.want.owned);
    EXPECT_EQ(s.worn, c.want.worn);
    EXPECT_EQ(s.lock, c.want.lock);
    EXPECT_EQ(s.hot, c.want.hot);
    EXPECT_EQ(s.buttons, c.want.buttons);
    EXPECT_EQ(s.moneyOk, c.want.moneyOk);
    EXPECT_EQ(s.required, c.want.required);
    EXPECT_EQ(s.adText, c.want.adText);
  }
}

class SkinScreenTest : public skins_testing::SkinsTest {
 protected:
  // Loads the scene additively, so the UI root spawned in SetUp stays alive beside it, and runs
  // two frames before asking for the screen's instance. It uses EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  SkinUI& Open() {
    engine::Scene* scene = rt().Scenes().LoadScene(SkinUI::kSceneName, engine::LoadSceneMode::Additive);
    EXPECT_NE(scene, nullptr) << "scenes/2.Skin.json did not load (the log says why)";
    RunFrames(2);
    SkinUI* s = SkinUI::Instance();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // Does nothing but run a frame when the scene is not loaded. References to rows taken before
  // this call must not be used afterwards; the ad test fetches its row again for that reason.
  void Close() {
    if (engine::Scene* s = rt().Scenes().GetSceneByName(SkinUI::kSceneName)) rt().Scenes().UnloadScene(*s);
    RunFrames(1);
  }
  // Reads the saved flags rather than the row, so a test can tell a real grant from a mere change
  // on the screen.
  static bool Owns(SkinFlags f) { return game::HasFlag(Data().Skins(), f); }
};

TEST_F(SkinScreenTest, TheShippedScreenListsEverySkinWithItsModel) {
  SkinUI& s = Open();
  ASSERT_EQ(s.itemList.size(), 22u);
  ASSERT_EQ(s.charModelObj->transform().ChildCount(), 22);
  // Ids start at 1 while the model children are numbered from 0, so skin 9 has its model at child
  // 8. The name is compared with its localization key, because a name equal to the key would mean
  // that no text was found for it.
  for (int id = 1; id <= 22; ++id) {
    SkinMenuItem* row = s.ItemOf(id);
    ASSERT_NE(row, nullptr) << "skin " << id;
    EXPECT_NE(row->GetName(), row->GetProfile()->LocalizationStr) << "skin " << id << " has an English name";
  }
  // The first row is in the middle, its model the one shown.
  EXPECT_EQ(s.myItem.Get(), s.itemList.front().Get());
  EXPECT_EQ(s.charNameTxt->text, "Koala");
  for (int k = 0; k < 22; ++k)
    EXPECT_EQ(s.charModelObj->transform().GetChild(k)->gameObject().ActiveSelf(), k == 0) << "model " << k + 1;
  EXPECT_EQ(game::GameInfo::UseSkin(), 8) << "the default skin is worn";
}

TEST_F(SkinScreenTest, MoneyBuysASkinOnlyWhenItCoversThePrice) {
  Data().SetSkins(SkinFlags::cat_uniform_fm);  // granted by store 1, and worn
  SkinUI& s = Open();
  SkinMenuItem& koala = *s.ItemOf(1);
  // The price comes from the shipped profile, so rebalancing the skin does not break the test.
  const int price = koala.GetProfile()->Price;
  Data().SetMoney(price - 1);
  // Money set directly in the data does not come from the screen, so the rows are refreshed by
  // hand before the button is looked at.
  s.Reset();
  EXPECT_FALSE(koala.btn_money->interactable);
  // Calls the purchase past the disabled button, to show that the method itself refuses too little
  // money and does not rely on the button. The wait after it would give a question time to open.
  koala.PurchaseByMoney();
  RunFor(0.4);
  EXPECT_FALSE(Question()._isopened) << "too little money asks nothing";

  Data().SetMoney(price);
  s.Reset();
  ASSERT_TRUE(koala.btn_money->interactable);
  Click(koala.btn_money.Get());
  SayYes();
  EXPECT_TRUE(Owns(SkinFlags::koala));
  EXPECT_EQ(game::GameInfo::UseSkin(), 1) << "a bought skin is worn at once";
  // The money was set to exactly the price, so one correct charge leaves zero, and a second charge
  // or none would show here.
  EXPECT_EQ(Data().Money(), 0);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Koala bought!"});
  EXPECT_TRUE(Shown(koala.checkImg.Get()));
  EXPECT_FALSE(Shown(koala.lockObj.Get()));
  EXPECT_FALSE(Shown(s.ItemOf(8)->checkImg.Get())) << "the skin worn before is only owned now";
  EXPECT_TRUE(Shown(s.ItemOf(8)->checkBox.Get()));
}

// Ends the ads by hand: watched, left early, watched gives two of three. The skin is granted by
// the third watched ad without a question, which is why SayYes is not called here.
TEST_F(SkinScreenTest, AdViewsCountAcrossRunsUntilTheSkinIsGranted) {
  SkinMenuItem* koala = Open().ItemOf(1);
  ASSERT_EQ(koala->GetProfile()->AdView, 3);
  Click(koala->btn_ad.Get());
  ads.Finish(true);
  Click(koala->btn_ad.Get());
  ads.Finish(false);  // left early: no count
  Click(koala->btn_ad.Get());
  ads.Finish(true);
  EXPECT_EQ(koala->btn_adTxt->text, "2/3");
  EXPECT_FALSE(Owns(SkinFlags::koala));

  // The game starts again: the count is kept.
  Close();
  testing_support::GameState::ResetRecords();
  // Sets the held ads as the backend again after the records are reset, before the next click asks
  // for an ad.
  game::GlobalEvent::I()->backends.ads = &ads;
  koala = Open().ItemOf(1);
  EXPECT_EQ(koala->btn_adTxt->text, "2/3");
  Click(koala->btn_ad.Get());
  ads.Finish(true);
  EXPECT_TRUE(Owns(SkinFlags::koala));
  EXPECT_EQ(game::GameInfo::UseSkin(), 1);
  EXPECT_EQ(game::GameInfo::GetSkinAdView(1), 3);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Koala bought!"});
}

// Tries one jewel too few, then the exact price. No Reset comes between setting the jewels and
// clicking, so the purchase has to look at the balance at the moment of the click.
TEST_F(SkinScreenTest, TooFewJewelsOpenTheShopEnoughBuyTheSkin) {
  SkinMenuItem& koala = *Open().ItemOf(1);
  const int jewels = koala.GetProfile()->Jewel;
  Data().SetJewel(jewels - 1);
  Click(koala.btn_jewel.Get());
  RunFor(0.4);
  EXPECT_TRUE(ui->First(game::PopupKind::Shop)->_isopened);
  EXPECT_FALSE(Question()._isopened);
  EXPECT_FALSE(Owns(SkinFlags::koala));
  // The shop is closed and given time to go before the second try, so that SayYes deals with the
  // question alone.
  ui->First(game::PopupKind::Shop)->Close();
  RunFor(0.4);

  Data().SetJewel(jewels);
  Click(koala.btn_jewel.Get());
  SayYes();
  EXPECT_TRUE(Owns(SkinFlags::koala));
  EXPECT_EQ(Data().Jewel(), 0);
}

TEST_F(SkinScreenTest, AStoreSkinOpensWhenTheStoreGrantsItAndIsWornWithItsCheckBox) {
  SkinUI& s = Open();
  SkinMenuItem& ducks = *s.ItemOf(9);
  EXPECT_TRUE(Shown(ducks.requiredObj.Get()));
  EXPECT_EQ(ducks.requiredTxt->text, "Opens at store 3");
  EXPECT_FALSE(Shown(&ducks.btn_money->gameObject()));
  EXPECT_FALSE(Shown(ducks.checkBox.Get()));

  Data().SetSkins(SkinFlags::canadaducks_uniform);  // what store 3 does as it starts
  // The grant changes the saved flags; the row swaps its requirement for a check box when it is
  // refreshed.
  s.Reset();
  EXPECT_FALSE(Shown(ducks.requiredObj.Get()));
  ASSERT_TRUE(Shown(ducks.checkBox.Get()));
  EXPECT_FALSE(Shown(ducks.checkImg.Get()));
  Click(ducks.checkBoxButton.Get());
  EXPECT_EQ(game::GameInfo::UseSkin(), 9);
  EXPECT_TRUE(Shown(ducks.checkImg.Get()));
  EXPECT_EQ(s.myItem.Get(), &ducks) << "the worn row is selected";
  EXPECT_TRUE(s.charModelObj->transform().GetChild(8)->gameObject().ActiveSelf());
}

TEST_F(SkinScreenTest, TheWornSkinsBonusesReplaceThoseOfTheSkinBefore) {
  // The bonuses are worked out from game data, so the data manager and a GameInfo are set up
  // before any skin is put on. The base stack is read while no bonus has been applied by this
  // test.
  game::DataManager::Instance()->Init();
  game::GameInfo* info = engine::GameObject::Create("GameInfo")->AddComponent<game::GameInfo>();
  info->Init();
  const int baseStack = info->playerMaxStack;
  SkinUI& s = Open();
  // Calls the end of a purchase directly, skipping payment, because just the change of bonuses
  // matters here.
  s.ItemOf(1)->OnPurchase();  // koala: speed + 3 tenths
  EXPECT_FLOAT_EQ(game::GameInfo::SpeedPlus(), 0.3f);
  EXPECT_EQ(game::GameInfo::CapacityPlus(), 0);
  s.ItemOf(5)->OnPurchase();  // designer: carries twice as much
  EXPECT_FLOAT_EQ(game::GameInfo::SpeedPlus(), 0.0f);
  // Carrying twice as much is kept as an addition equal to the base: a base of 4 would give a plus
  // of 4 and a total of 8. The base itself stays untouched, as the last check shows, so bonuses
  // cannot pile up from skin to skin.
  EXPECT_EQ(game::GameInfo::CapacityPlus(), baseStack);
  s.ItemOf(8)->OnPurchase();  // a uniform: no bonus
  EXPECT_EQ(game::GameInfo::CapacityPlus(), 0);
  EXPECT_EQ(info->playerMaxStack, baseStack);
}

TEST_F(SkinScreenTest, TheCentredSkinShowsOneBonusLinePerBonus) {
  SkinUI& s = Open();
  // Turns each visible status row into one string of label, value and the index of its active
  // icon, or -1 when no icon is active. Hidden rows are skipped, so a line left over from the skin
  // before would show up as an extra entry.
  auto shownLines = [&] {
    std::vector<std::string> out;
    for (const auto& r : s.statusList)
      if (Shown(&r->gameObject())) {
        int icon = -1;
        for (size_t k = 0; k < r->icons.size(); ++k)
          if (r->icons[k]->ActiveSelf()) icon = static_cast<int>(k);
        out.push_back(r->label->text + " " + r->value->text + " icon " + std::to_string(icon));
      }
    return out;
  };
  s.Seletct(*s.ItemOf(4));  // cowboy: staff speed and speed, added
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"Staff speed + 3 icon 0", "Move speed + 2 icon 0"}));
  s.Seletct(*s.ItemOf(5));  // designer: capacity, multiplied
  EXPECT_EQ(shownLines(), std::vector<std::string>{"Capacity x 2 icon 1"});
  s.Seletct(*s.ItemOf(8));
  EXPECT_TRUE(shownLines().empty());
  EXPECT_EQ(s.charNameTxt->text, "Cat Crew (Her)");
}

TEST_F(SkinScreenTest, SwipingTheListSelectsTheSkinThatComesToRestInTheMiddle) {
  SkinUI& s = Open();
  // A finger drags the list to the left across half the screen.
  const float y = 1280 - 250;  // window pixels: the list, near the bottom
  // Feeds one pointer event per frame, as a real finger would. The input frame is begun before the
  // event is pushed, and the game frame that follows is the one that sees it.
  auto frame = [&](engine::PointerPhase phase, float x) {
    engine::Input::Get().BeginFrame();
    engine::Input::Get().PushPointer(phase, {x, y});
    RunFrames(1);
  };
  frame(engine::PointerPhase::Down, 600);
  // Nine drags of 40 pixels, from 560 down to 240, make 360 pixels in all with the press at 600:
  // half of the 720 pixel width.
  for (float x = 560; x >= 240; x -= 40) frame(engine::PointerPhase::Drag, x);
  frame(engine::PointerPhase::Up, 240);
  // Leaves time for the list to glide and settle; the checks below compare exact resting values.
  RunFor(2.0);
  SkinMenuItem* chosen = s.myItem.Get();
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen, s.ItemOf(1)) << "the list moved on from the first skin";
  // At rest on a whole row, the chosen one in the middle, large, its model shown.
  const float x = s.myContent->anchoredPosition.x;
  // The content moves left by one step per row and the first row rests at zero, so skin 3 would
  // rest at minus two steps.
  EXPECT_FLOAT_EQ(x, -s.itemStep * static_cast<float>(chosen->GetId() - 1));
  EXPECT_FLOAT_EQ(chosen->transform().LocalScale().x, s.scaleFactor);
  EXPECT_FLOAT_EQ(s.ItemOf(1)->transform().LocalScale().x, SkinUI::kRestScale);
  EXPECT_EQ(s.charNameTxt->text, chosen->GetName());
  EXPECT_TRUE(s.charModelObj->transform().GetChild(chosen->GetId() - 1)->gameObject().ActiveSelf());
}

TEST(SkinScreenFile, TheGeneratorWritesTheCommittedFileByteForByte) {
  namespace fs = std::filesystem;
  const fs::path src = COASTIQUE_SOURCE_ASSETS;
  const testing_support::TempFolder folder("skinscreen");
  ASSERT_TRUE(folder);
  const fs::path& out = folder.path();
  // Just the generator's inputs are copied. The scenes folder is left out, so a scene file found
  // afterwards must have been written by the run below.
  for (const char* dir : {"strings", "textures", "settings"})
    fs::copy(src / dir, out / dir, fs::copy_options::recursive);
  // Both paths are quoted for the shell, so that spaces in them do not split the command, and the
  // tool's normal output is dropped.
  const std::string cmd = std::string("\"") + COASTIQUE_MAKE_SKIN_SCREEN + "\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  const std::string made = read(out / "scenes/2.Skin.json");
  EXPECT_FALSE(made.empty());
  // Compares inside EXPECT_TRUE, so a difference prints the advice instead of two whole scene
  // files. The check for emptiness before it keeps two unreadable files from passing as equal.
  EXPECT_TRUE(made == read(src / "scenes/2.Skin.json")) << "run make_skin_screen on assets/ and commit the result";
}

}  // namespace
