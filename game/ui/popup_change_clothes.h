// The clothes-choice panel of a production machine: one box per clothes
// kind of the store, the kind the machine makes marked, the kinds its
// clothes level has not reached covered. Choosing a kind sets the machine
// to make it and the stand to show it; the panel closes as soon as the
// player walks off.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Popup_ChangeClothes : public engine::ComponentT<Popup_ChangeClothes> {
 public:
  static constexpr int kKinds = 3;
  static constexpr float kNarrowScale = 0.82f;
  static constexpr int kNarrowWidth = 1080;

  std::vector<engine::Ref<engine::GameObject>> boxObjList;
  std::vector<engine::Ref<engine::GameObject>> selectObjList;
  std::vector<engine::Ref<engine::GameObject>> dimmedObjList;
  // The kind boxes' buttons, in kind order.
  std::vector<engine::Ref<engine::Button>> kindButtons;
  // Each box's picture, tinted by kind.
  std::vector<engine::Ref<engine::Image>> kindImages;
  int machineNumber = 1;
  int clothesKind = 1;

  Popup_ChangeClothes() = default;
  Popup_ChangeClothes(const Popup_ChangeClothes& other);

  void OnOpen(int machineNum1_2);
  void OnClose();
  // A kind box, 1-based.
  void OnConfirm(int selectNum);
  // The kinds the machine may make now (its clothes level), at least 1.
  int ReachedKinds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Mark();
  ButtonBindings buttons_;
  engine::Vec3 openedAt_{0};
  bool tracking_ = false;
};

}  // namespace game
