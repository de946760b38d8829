// The shipped assets, the persistent UI root and an ads service that answers
// when told, for the tests of the skin screen, the shop and the collection.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "game/boot/register_game.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "game/hub/goods_profile.h"
#include "game/services/ads_service.h"
#include "game/ui/global_ui.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"
#include "support/game_state_fixture.h"

namespace skins_testing {

// Every rewarded ad waits until the test ends it, watched or not.
class HeldAds : public game::IAdsService {
 public:
  void ShowInterstitial(std::function<void()> onclose) override {
    if (onclose) onclose();
  }
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    pending.push_back({std::move(onsuccess), std::move(onclose)});
  }
  void Finish(bool watched) {
    ASSERT_FALSE(pending.empty()) << "no ad is showing";
    auto [success, close] = pending.back();
    pending.pop_back();
    if (watched && success) success();
    if (close) close();
  }
  std::vector<std::pair<std::function<void()>, std::function<void()>>> pending;
};

class SkinsTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({"skins", COASTIQUE_SOURCE_ASSETS});
    engine::Bootstrap();
    game::RegisterGameComponents();
    engine::Screen::Get().SetSize(720, 1280);
    ui = game::GlobalUi::Spawn();
    ASSERT_NE(ui, nullptr);
    game::GlobalEvent::I()->backends.ads = &ads;
  }
  void TearDown() override {
    game::GlobalEvent::I()->backends.ads = nullptr;
    game::GoodsProfile::ClearCache();
    GameStateTest::TearDown();
  }

  static game::GlobalData& Data() { return *game::GlobalData::I(); }
  static void Click(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->onClick.Raise();
  }
  static bool Shown(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

  game::UiPopup_Common& Question() { return *dynamic_cast<game::UiPopup_Common*>(ui->First(game::PopupKind::Common)); }
  // Answers yes to the open question.
  void SayYes() {
    RunFor(0.4);
    ASSERT_TRUE(Question()._isopened) << "nothing was asked";
    Click(Question().btnConfirm.Get());
    RunFor(0.4);
  }
  // The texts of the toasts shown now, oldest first.
  std::vector<std::string> Toasts() {
    std::vector<game::UiToastMessage*> msgs;
    ui->First(game::PopupKind::Toast)->gameObject().GetComponentsInChildren(msgs);
    std::vector<std::string> out;
    for (auto* m : msgs)
      if (m->gameObject().ActiveInHierarchy()) out.push_back(m->Value());
    return out;
  }

  game::GlobalUi* ui = nullptr;
  HeldAds ads;
};

}  // namespace skins_testing
