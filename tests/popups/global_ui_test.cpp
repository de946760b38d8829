// The persistent UI root: the shipped screen file, the operations that open
// its popups, the hub's requests, the back key, and the generator that
// writes the file.
#include "game/ui/global_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/application.h"
#include "engine/scene/prefabs.h"
#include "game/data/global_setting.h"
#include "game/hub/global_event.h"
#include "game/ui/msg_box.h"
#include "popups/popup_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace popup_testing;
namespace fs = std::filesystem;

// Exercises the persistent UI root, in all but one fixture test through the screen that Spawn
// loads. The tests look popups up by kind with First, drive them by direct calls, hub requests or
// the Escape key, and read widget state after letting simulated time run. One test builds a bare
// root by hand to try a derived popup class. The last test stands outside the fixture, because it
// only runs the generator program and compares files.
class GlobalUiTest : public PopupTest {
 protected:
  // Prefabs go first, while the state the base fixture takes down is still there.
  void TearDown() override {
    engine::Prefabs::Clear();
    PopupTest::TearDown();
  }
};

// A popup of the game's own derived from the two-line popup.
class FancyCommon : public engine::ComponentT<FancyCommon, game::UiPopup_Common> {};

TEST_F(GlobalUiTest, TheShippedScreenMakesAPersistentRootWithItsPopups) {
  game::GlobalUi* ui = game::GlobalUi::Spawn();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(game::GlobalUi::Spawn(), ui) << "one root for the whole run";
  EXPECT_TRUE(ui->gameObject().GetScene()->IsPersistent());
  // First hands back the base popup type. The cast gives null both for a missing popup and for one
  // of another class, and the assertion below catches either.
  auto* common = dynamic_cast<game::UiPopup_Common*>(ui->First(game::PopupKind::Common));
  auto* toast = dynamic_cast<game::UiPopup_Toast*>(ui->First(game::PopupKind::Toast));
  ASSERT_TRUE(common && toast);
  EXPECT_TRUE(common->dimmer && common->panel && common->title && common->subtitle && common->btnConfirm);
  EXPECT_TRUE(toast->layoutroot && toast->uitoast && !toast->uitoast->gameObject().ActiveSelf());
  ASSERT_NE(game::MsgBox::Instance(), nullptr);
  EXPECT_FALSE(game::MsgBox::Instance()->IsShowing());

  int ok = 0;
  ui->OpenPopup("Notice", "Buy the shirt?", [&] { ++ok; });
  // Lets the opening run its course before the texts are read and the button is pressed.
  RunFor(0.4);
  EXPECT_EQ(common->title->text, "Notice");
  EXPECT_EQ(common->subtitle->text, "Buy the shirt?");
  Click(common->btnConfirm.Get());
  // The callback has run as soon as the click returns. The panel goes off only after the closing
  // time that follows.
  EXPECT_EQ(ok, 1);
  RunFor(0.4);
  EXPECT_FALSE(common->panel->gameObject().ActiveSelf());
}

TEST_F(GlobalUiTest, HubRequestsReachTheRootWhileItLives) {
  game::GlobalEvent* hub = game::GlobalEvent::I();
  game::GlobalUi* ui = game::GlobalUi::Spawn();
  ASSERT_NE(ui, nullptr);
  // The cast yields the address of the root's GlobalPopups part, which is the pointer the port
  // holds.
  ASSERT_EQ(game::Port<game::GlobalPopups>::Find(), static_cast<game::GlobalPopups*>(ui));
  game::Port<game::GlobalPopups>::Get().ShowToast("Store cleared!", 4.0f);
  auto* toast = dynamic_cast<game::UiPopup_Toast*>(ui->First(game::PopupKind::Toast));
  std::vector<game::UiToastMessage*> msgs;
  toast->gameObject().GetComponentsInChildren(msgs);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0]->Value(), "Store cleared!");
  EXPECT_FLOAT_EQ(msgs[0]->lifeTime, 4.0f);

  // The settings popup is not in this screen: asking for it does nothing
  // and says nothing.
  engine::log::Capture log;
  hub->OpenPopupSetting();
  EXPECT_TRUE(log.Lines().empty());
  // The shop is: the hub's request opens it.
  hub->OpenPopupShop();
  EXPECT_TRUE(ui->First(game::PopupKind::Shop)->_isopened);

  // Destroyed at once rather than at the end of a frame, since the next line already expects the
  // port to be empty.
  GameObject::DestroyImmediate(&ui->gameObject());
  EXPECT_FALSE(game::Port<game::GlobalPopups>::Has()) << "the root's registration goes with it";
}

TEST_F(GlobalUiTest, TheBackKeyAsksBeforeQuitting) {
  game::GlobalUi* ui = game::GlobalUi::Spawn();
  ASSERT_NE(ui, nullptr);
  auto* common = dynamic_cast<game::UiPopup_Common*>(ui->First(game::PopupKind::Common));
  // One frame sees the key down. BeginFrame then starts a new input frame before the release, so
  // press and release do not fall into the same one.
  engine::Input::Get().SetKey(engine::Key::Escape, true);
  RunFrames(1);
  engine::Input::Get().BeginFrame();
  engine::Input::Get().SetKey(engine::Key::Escape, false);
  RunFor(0.3);
  EXPECT_TRUE(common->panel->gameObject().ActiveSelf());
  EXPECT_EQ(common->title->text, "Notice");
  EXPECT_EQ(common->subtitle->text, "Do you want to leave the game?");
  // Escape alone must only ask. The quit request appears after the confirm click below.
  EXPECT_FALSE(engine::Application::Get().QuitRequested());
  Click(common->btnConfirm.Get());
  EXPECT_TRUE(engine::Application::Get().QuitRequested());
}

TEST_F(GlobalUiTest, OpenPopupFindsAClassDerivedFromTheTwoLinePopup) {
  GameObject* go = GameObject::Create("GlobalUi");
  // The object stays off until popups is filled, so the root wakes with its list complete.
  go->SetActive(false);
  auto* ui = go->AddComponent<game::GlobalUi>();
  auto* fancy = go->AddComponent<FancyCommon>();
  ui->popups.push_back(fancy);
  go->SetActive(true);
  // A lookup by exact type would miss FancyCommon. It also has no dimmer, panel or texts here, so
  // opening has to cope with empty references.
  ui->OpenPopup("A", "B");
  EXPECT_TRUE(fancy->_isopened);
}

TEST_F(GlobalUiTest, TheDeveloperBadgeShowsInDevBuildsOnly) {
  game::GlobalSetting* setting = game::GlobalSetting::I();
  ASSERT_NE(setting, nullptr);
  const game::BuildType kept = setting->buildtype;
  for (game::BuildType type : {game::BuildType::dev, game::BuildType::production}) {
    setting->buildtype = type;
    game::GlobalUi* ui = game::GlobalUi::Spawn();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->dev);
    EXPECT_EQ(ui->dev->ActiveSelf(), type == game::BuildType::dev);
    // Spawn returns a root that is still alive, so without this the production pass would get the
    // dev root back with its badge already decided.
    GameObject::DestroyImmediate(&ui->gameObject());
  }
  setting->buildtype = kept;
}

TEST(GlobalUiScreenFile, TheGeneratorWritesTheCommittedFileByteForByte) {
  const fs::path src = COASTIQUE_SOURCE_ASSETS;
  const testing_support::TempFolder folder("globalui");
  ASSERT_TRUE(folder);
  const fs::path& out = folder.path();
  // The ui folder is left out on purpose: a GlobalUi.json found in the copy afterwards can only
  // come from the generator.
  for (const char* dir : {"strings", "textures", "settings"})
    fs::copy(src / dir, out / dir, fs::copy_options::recursive);
  // The quotes keep paths with spaces in one piece for the shell. Only standard output is dropped,
  // so errors still show.
  const std::string cmd = std::string("\"") + COASTIQUE_MAKE_GLOBAL_UI + "\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
  // string, so the check for emptiness below stops two missing files from passing as equal.
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  const std::string made = read(out / "ui/GlobalUi.json");
  EXPECT_FALSE(made.empty());
  EXPECT_EQ(made, read(src / "ui/GlobalUi.json")) << "run make_global_ui on assets/ and commit the result";
}

}  // namespace
