// Popup_Notice: the pictures of the one-time notices on the notice panel —
// the VIP room opened, the free jewel gift, and the store-clear jewels
// (before the reward: the first button; with it: the second button and the
// sparkle). UIManager opens the panel with the notice's words and hands out
// the reward on its button (ConfirmNotice); this shows which notice it is.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/ui/ingame_panel.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Popup_Notice : public engine::ComponentT<Popup_Notice> {
 public:
  using NoticeType = game::NoticeType;
  // The jewels of the store clear, as its picture says.
  static constexpr int kClearGemJewels = 100;

  engine::Ref<engine::GameObject> vipRoomObj;
  engine::Ref<engine::Text> vipRoomTxt;
  engine::Ref<engine::GameObject> freeGemObj;
  engine::Ref<engine::Text> freeGemTxt;
  engine::Ref<engine::Text> freeGemTxt2;
  engine::Ref<engine::GameObject> clearGemObj;
  engine::Ref<engine::Text> clearGemTxt;
  engine::Ref<engine::GameObject> clearGemBtnObj1;
  engine::Ref<engine::GameObject> clearGemBtnObj2;
  engine::Ref<engine::GameObject> fx;
  NoticeType myType = NoticeType::VIP_Room;
  std::function<void()> fucExecuted;

  // Shows the group of `type` (the other two hidden) with its words; the
  // title and the line are the panel's, not used here.
  void Open(NoticeType type, const std::string& title = {}, const std::string& info = {});
  // The effect off and the groups hidden.
  void Close();
};

}  // namespace game
