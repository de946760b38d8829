// MsgBox: the modal yes/no box. Show sets the texts it has and the two
// answers; the box pops when it shows and again as it closes, and each
// answer runs once.
//   MsgBox::Instance()->Show("Leave the store?", [] { Leave(); }, {});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/singletons.h"
#include "game/ui/button_bindings.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class MsgBox : public engine::ComponentT<MsgBox, MonoSingleton<MsgBox>> {
 public:
  static constexpr float kPopScale = 1.1f;
  static constexpr float kPopSeconds = 0.1f;

  engine::Ref<engine::GameObject> panel;
  std::function<void()> onYes;
  std::function<void()> onNo;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textYes;
  engine::Ref<engine::Text> textNo;
  engine::Ref<engine::Image> box;  // the box that pops
  engine::Ref<engine::Button> btnYes;
  engine::Ref<engine::Button> btnNo;

  void Show();
  void Show(const std::string& msg, std::function<void()> yes, std::function<void()> no);
  void Show(const std::string& title, const std::string& msg, std::function<void()> yes, std::function<void()> no);
  // A font size above 0 and non-empty button labels replace the box's own.
  void Show(const std::string& msg, float fSize, const std::string& tYes, const std::string& tNo,
            std::function<void()> yes, std::function<void()> no);
  void SetCallback(std::function<void()> callback) { onYes = std::move(callback); }

  // The yes button: closes, then runs the yes answer once.
  void OnYes();
  // The no button: runs the no answer once, then closes.
  void OnNo();
  void OnClose(std::function<void()> callback);

  bool IsShowing() const;

 protected:
  virtual void ShowAnimation();
  virtual void CloseAnimation(std::function<void()> callback);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _seq.Kill(); }

 private:
  void Pop(std::function<void()> then);
  // What waits for the running close: a second close joins it rather than
  // cutting it short and losing the first one's answer.
  bool closing_ = false;
  std::vector<std::function<void()>> afterClose_;
  void FinishClose(bool hide);
  engine::Sequence _seq;
  ButtonBindings buttons_;
};

}  // namespace game
