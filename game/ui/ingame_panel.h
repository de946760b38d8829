// A plain in-game panel that UIManager switches on and off: a dimmed screen,
// a card with a title, an information line, a close button and an optional
// action button. The panels' own contents (upgrades, staff, missions, the
// special orders, notices, gifts, rotation items, the clothes choice) are
// built on this card.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The one-time notices.
enum class NoticeType : int32_t { VIP_Room = 0, FreeGem = 1, ClearGem1 = 2, ClearGem2 = 3 };

class IngamePanel : public engine::ComponentT<IngamePanel> {
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Button> closeButton;
  // Hidden until a panel offers an action (collecting an order's reward).
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::Text> actionText;

  bool IsOpen() const { return gameObject().ActiveInHierarchy(); }
  void Open(const std::string& title, const std::string& info);
  void Close();
  void SetInfo(const std::string& info);
  // Shows the action button with `label`; an empty label hides it.
  void SetAction(const std::string& label);
  bool HasAction() const;
};

}  // namespace game
