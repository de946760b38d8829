// The shop: its sections, the purchase rule of a money bundle (enough
// jewels, too few, the toasts and the red dot), jewels for an ad or for
// real money, goods profiles that do not read; the collection popup and a
// machine's clothes choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/data/user_data.h"
#include "game/map/ui_popup_collection.h"
#include "game/map/world_map_behaviour.h"
#include "game/ui/popup_change_clothes.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_popup_shop.h"
#include "skins/skins_fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the shop, the collection and the clothes choice through their own buttons and reads the
// outcome from the saved data, the toasts and the state of the widgets. ShopTest opens the shop,
// waits for its delayed sections and finds a good by its profile name; a purchase is a click on
// the good, then a yes, then for an advertisement its end. Other tests feed broken profiles to the
// loader, and load the world map scene to look at the collection. The last fixture builds a small
// clothes panel by hand instead of loading one.
class ShopTest : public skins_testing::SkinsTest {
 protected:
  game::UiPopup_Shop& Shop() { return *dynamic_cast<game::UiPopup_Shop*>(ui->First(game::PopupKind::Shop)); }
  // Opens the shop and waits for its sections.
  std::vector<game::ScrollviewGoodsCell*> OpenShop() {
    // The qualifier is needed: without it the method would call itself.
    game::OpenShop();
    // The sections appear only after kSectionsDelay, so the cells are read a little later than
    // that.
    RunFor(game::UiPopup_Shop::kSectionsDelay + 0.1);
    return Shop().goods->Cells();
  }
  game::GoodsPurchasable* Good(const std::string& profile) {
    std::vector<game::GoodsPurchasable*> goods;
    // Searches the whole content, so a good is found whichever section holds it; with no match the
    // result is null, which callers check or rely on not happening.
    Shop().goods->content->gameObject().GetComponentsInChildren(goods);
    for (auto* g : goods)
      if (g->profile == profile) return g;
    return nullptr;
  }
};

TEST_F(ShopTest, OpeningBuildsTheSectionsAfreshEachTime) {
  std::vector<game::ScrollviewGoodsCell*> cells = OpenShop();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->gameObject().Name(), "Cell head");
  EXPECT_EQ(cells[1]->gameObject().Name(), "Cell cash packs");
  EXPECT_EQ(cells[2]->gameObject().Name(), "Cell tail");
  game::ScrollviewGoodsControl& list = *Shop().goods;
  EXPECT_EQ(list.GetCellViewSize(1), 700);
  EXPECT_TRUE(ui->First(game::PopupKind::Currency)->_isopened) << "the money and jewels show over the shop";
  // The cash packs' goods show their profiles' texts.
  ASSERT_NE(Good("Goods/Cash2"), nullptr);
  EXPECT_EQ(Good("Goods/Cash2")->amount->text, "20K");
  EXPECT_EQ(Good("Goods/Cash2")->price->text, "30");

  Click(cells[1]->selectButton.Get());
  EXPECT_EQ(list._dataselected, 1);
  // The cells are asked from the list again, so the check holds whether a click recolours them or
  // replaces them.
  EXPECT_EQ(list.Cells()[1]->panel->color, list.Cells()[1]->selectedColor);
  EXPECT_EQ(list.Cells()[0]->panel->color, list.Cells()[0]->unSelectedColor);

  Shop().Close();
  // Closing takes time; the sections and the currency bar are checked once it is over.
  RunFor(0.5);
  EXPECT_TRUE(list.Cells().empty()) << "a closed shop keeps no sections";
  EXPECT_FALSE(ui->First(game::PopupKind::Currency)->_isopened);
  cells = OpenShop();
  ASSERT_EQ(cells.size(), 3u);
  for (auto* c : cells) EXPECT_FALSE(c->_data.selected) << "the selection is not remembered";
}

// In a store the shop's currency bar stands where the HUD's own counters
// are: they step aside while it shows and come back when it closes.
TEST_F(ShopTest, InAStoreTheHudCountersStepAsideForTheCurrencyBar) {
  engine::GameObject* tpl = engine::Prefabs::Load("prefabs/HUD");
  ASSERT_NE(tpl, nullptr);
  // The loaded prefab is only a template. The copy is switched on and given a frame before the
  // UIManager is looked up.
  engine::GameObject* hud = engine::GameObject::Instantiate(*tpl);
  hud->SetActive(true);
  RunFrames(1);
  game::UIManager* manager = game::UIManager::Instance();
  ASSERT_NE(manager, nullptr);
  engine::GameObject* counters = manager->MoneyGoodsContainer.Get();
  ASSERT_NE(counters, nullptr);
  ASSERT_TRUE(counters->ActiveSelf());

  OpenShop();
  EXPECT_TRUE(ui->First(game::PopupKind::Currency)->_isopened);
  EXPECT_FALSE(counters->ActiveSelf()) << "one money count on screen, not two";
  Shop().Close();
  RunFor(0.5);
  EXPECT_TRUE(counters->ActiveSelf());
}

TEST_F(ShopTest, AMoneyBundleIsBoughtOnlyWithEnoughJewels) {
  struct Case {
    int jewels;
    int jewelsAfter, moneyGained;
    std::vector<std::string> toasts;
    bool dotGone;
  };
  // The bundle costs 10 jewels, so the cases sit on both sides of the limit: 10 pays exactly and
  // leaves 0, while 9 is one short and changes neither balance.
  const Case cases[] = {
      {10, 0, 5000, {"Money 5000 - bought!"}, true},
      {9, 9, 0, {"Not enough jewels."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jewels);
    // The toasts are compared as a whole list, so each case starts with clean records.
    testing_support::GameState::ResetRecords();
    Data().SetJewel(c.jewels);
    Data().SetMoney(100);
    // Set to 0 so that a 1 afterwards can only come from this case's purchase, which is what takes
    // the red dot away.
    game::GameInfo::SetIsPurchase(0);
    OpenShop();
    game::GoodsPurchasable* cash = Good("Goods/Cash1");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->CanPurchasePackage(), c.jewels >= 10);
    Click(cash->buyButton.Get());
    SayYes();
    EXPECT_EQ(Data().Jewel(), c.jewelsAfter);
    EXPECT_EQ(Data().Money(), 100 + c.moneyGained);
    EXPECT_EQ(Toasts(), c.toasts);
    EXPECT_EQ(game::GameInfo::isPurchase() == 1, c.dotGone);
    Shop().Close();
    RunFor(6);  // the toasts go
  }
}

TEST_F(ShopTest, JewelsComeForAnAdButNotForMoneyWithoutAStore) {
  Data().SetJewel(2);
  OpenShop();
  Click(Good("Goods/JewelPack")->buyButton.Get());
  SayYes();
  EXPECT_EQ(Data().Jewel(), 2);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Buying is not available right now."});

  // The same good is tried twice, and each try needs its own click and yes. Only the finished
  // advertisement pays, taking the jewels from 2 to 7.
  Click(Good("Goods/JewelGift")->buyButton.Get());
  SayYes();
  ads.Finish(false);
  EXPECT_EQ(Data().Jewel(), 2) << "an ad left early gives nothing";
  Click(Good("Goods/JewelGift")->buyButton.Get());
  SayYes();
  ads.Finish(true);
  EXPECT_EQ(Data().Jewel(), 7);
}

TEST_F(ShopTest, ProfilesThatDoNotReadAreRefusedWithALogLine) {
  const fs::path assets = state().root() / "own_assets";
  fs::create_directories(assets / "settings" / "Goods");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(assets / "settings" / "Goods" / (name + ".json")) << text;
  };
  // Each profile breaks in one way: a type that does not exist, text where a number belongs, a
  // skin alias that is not a number, an unlock type out of range, and text that is not JSON.
  // "Missing" in the loop below has no file at all.
  write("Unknown", R"({"type": "GoodsProfileCar", "alias": "x"})");
  write("WrongField", R"({"type": "GoodsProfileMoney", "money": "lots"})");
  write("NoSkinId", R"({"type": "ItemProfileSkin", "alias": "koala", "unlockType": 2})");
  write("BadUnlock", R"({"type": "ItemProfileSkin", "alias": "3", "unlockType": 7})");
  write("NotJson", "{ type");
  write("Fine", R"({"type": "GoodsProfileMoney", "priceJewel": 4, "money": 1500})");
  engine::Resources::SetRoot(assets);
  for (const char* name : {"Unknown", "WrongField", "NoSkinId", "BadUnlock", "NotJson", "Missing"}) {
    // A new capture for each name, so a line logged for one profile cannot cover for another that
    // was refused silently.
    engine::log::Capture log;
    EXPECT_EQ(game::GoodsProfile::Load(std::string("Goods/") + name), nullptr) << name;
    EXPECT_FALSE(log.Lines().empty()) << name << " is refused without a word";
  }
  // Load returns the base type; the cast also proves that the type field chose the money profile.
  // The amount 1500 is shown shortened, as 1.5K.
  auto fine = std::dynamic_pointer_cast<game::GoodsProfileMoney>(game::GoodsProfile::Load("Goods/Fine"));
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->Amount(), "1.5K");
  EXPECT_EQ(fine->Price(), "4");
}

class CollectionTest : public skins_testing::SkinsTest {};

TEST_F(CollectionTest, EachStoreShowsTheKindsItsMachinesReached) {
  game::UserData played;
  played.ClothesLv_machine1 = 1;
  played.ClothesLv_machine2 = 2;
  // Saved as store 2, which is row 1 in the collection because rows count from 0. Store 1 gets no
  // save.
  game::SaveLoadData::Save(2, played);
  // Without the map up, the collection asks for it; the loading screen's
  // part, loading it on top, is done here.
  game::OpenCollection();
  engine::Scene* scene = rt().Scenes().LoadScene(game::WorldMapBehaviour::kSceneName, engine::LoadSceneMode::Additive);
  RunFrames(3);
  ASSERT_TRUE(scene && scene->IsLoaded());
  game::UiPopup_Collection* popup = nullptr;
  // The map may sit under any root object of the scene, so all of them are searched; the popup
  // stays null if none holds it.
  for (engine::GameObject* r : scene->RootObjects())
    if (auto* map = r->GetComponentInChildren<game::WorldMapBehaviour>())
      popup = map->FindPopup<game::UiPopup_Collection>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_isopened);
  ASSERT_EQ(popup->collectionObjectList.size(), 8u);
  // Writes a row's covers as one letter per kind, x for covered and o for open, so "oox" means
  // that the first two kinds are open.
  auto covers = [&](size_t row) {
    std::string s;
    for (const auto& d : popup->collectionObjectList[row]->Dimmers) s += d->gameObject().ActiveSelf() ? "x" : "o";
    return s;
  };
  EXPECT_EQ(covers(0), "xxx") << "store 1 was never played";
  // The store's machines are at clothes levels 1 and 2. The higher one decides, so two kinds are
  // open and the third is covered.
  EXPECT_EQ(covers(1), "oox") << "store 2's second machine reached the second kind";
  EXPECT_EQ(popup->collectionObjectList[1]->Title->text, "Cat Boutique");
}

}  // namespace

namespace {

// The clothes choice of machine 1, built as the HUD's panel is: a box per
// kind with its selection mark, its cover and its button.
class ClothesChoiceTest : public skins_testing::SkinsTest {
 protected:
  void SetUp() override {
    SkinsTest::SetUp();
    info = engine::GameObject::Create("GameInfo")->AddComponent<game::GameInfo>();
    engine::GameObject* root = engine::GameObject::Create("Popup_ChangeClothes");
    // Switched off before the component is added, so the panel is not active while its lists are
    // still being filled.
    root->SetActive(false);
    panel = root->AddComponent<game::Popup_ChangeClothes>();
    // The four lists run in parallel: the same index gives the box, mark, cover and button of one
    // kind, so each pass has to add to all of them.
    for (int k = 0; k < game::Popup_ChangeClothes::kKinds; ++k) {
      engine::GameObject* box = engine::GameObject::Create("Kind", &root->transform());
      panel->boxObjList.push_back(box);
      panel->selectObjList.push_back(engine::GameObject::Create("Select", &box->transform()));
      panel->dimmedObjList.push_back(engine::GameObject::Create("Dimmed", &box->transform()));
      panel->kindButtons.push_back(
          engine::GameObject::Create("Face", &box->transform())->AddComponent<engine::Button>());
    }
  }
  // One letter per object, x for active. For the covers an x means the kind is closed, for the
  // selection marks it means the kind is chosen.
  std::string Marks(const std::vector<engine::Ref<engine::GameObject>>& objs) const {
    std::string s;
    for (const auto& o : objs) s += o->ActiveSelf() ? "x" : "o";
    return s;
  }

  game::GameInfo* info = nullptr;
  game::Popup_ChangeClothes* panel = nullptr;
};

TEST_F(ClothesChoiceTest, OnlyTheKindsTheMachineReachedCanBeChosen) {
  info->MyData.ClothesLv_machine1 = 1;
  // Machines and kinds count from 1 here, while the panel's lists count from 0, so kindButtons[1]
  // below is the button of kind 2.
  info->SetClothesKind_Machine(1, 1);
  panel->OnOpen(1);
  EXPECT_EQ(Marks(panel->dimmedObjList), "oxx") << "kinds 2 and 3 are covered at clothes level 1";
  EXPECT_EQ(Marks(panel->selectObjList), "xoo");
  Click(panel->kindButtons[1].Get());
  EXPECT_EQ(info->GetClothesKind_Machine(1), 1) << "a covered kind is not taken";

  info->MyData.ClothesLv_machine1 = 2;
  // The level was changed directly in the data, so the panel is opened again to bring its covers
  // up to date before the click.
  panel->OnOpen(1);
  EXPECT_EQ(Marks(panel->dimmedObjList), "oox");
  Click(panel->kindButtons[1].Get());
  EXPECT_EQ(info->GetClothesKind_Machine(1), 2);
  EXPECT_EQ(Marks(panel->selectObjList), "oxo");
}

}  // namespace
