// The notice panel's pictures.
#include "game/ui/popup_notice.h"

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/ui/hud_text.h"
#include "game/ui/register_hud.h"

namespace game {

namespace {
// Switches the notice panel between its picture groups. Open hides every group and the effect,
// then shows the group of the given type and fills its texts, so a panel opened again for another
// type shows nothing of the last one. ShowObj and Say pass over a reference that resolves to null,
// so a field left unset in the screen file costs only its own picture or text.
void ShowObj(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
void Say(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* x = t.Get()) x->SetText(s);
}
}  // namespace

void Popup_Notice::Open(NoticeType type, const std::string&, const std::string&) {
  myType = type;
  // The two clear-gem buttons are not reset here, because both ClearGem cases set each of them.
  ShowObj(vipRoomObj, false);
  ShowObj(freeGemObj, false);
  ShowObj(clearGemObj, false);
  ShowObj(fx, false);
  switch (type) {
    case NoticeType::VIP_Room:
      ShowObj(fx, true);
      ShowObj(vipRoomObj, true);
      Say(vipRoomTxt, hud::Text("ui", "notice-vip-badge"));
      break;
    case NoticeType::FreeGem:
      ShowObj(freeGemObj, true);
      Say(freeGemTxt, hud::Text("ui", "free-gem-title"));
      Say(freeGemTxt2, hud::Text("ui", "3ea"));
      break;
    case NoticeType::ClearGem1:
    case NoticeType::ClearGem2: {
      // Both clear-gem types share one group, and this flag alone picks the button and the effect.
      const bool reward = type == NoticeType::ClearGem2;
      ShowObj(fx, reward);
      ShowObj(clearGemObj, true);
      // With kClearGemJewels at 100 the text reads "x100"; no jewels are handed out here.
      Say(clearGemTxt, "x" + std::to_string(kClearGemJewels));
      ShowObj(clearGemBtnObj1, !reward);
      ShowObj(clearGemBtnObj2, reward);
      break;
    }
  }
}

// myType and the texts stay as they were; the next Open sets what it needs.
void Popup_Notice::Close() {
  ShowObj(fx, false);
  ShowObj(vipRoomObj, false);
  ShowObj(freeGemObj, false);
  ShowObj(clearGemObj, false);
}

}  // namespace game

// ---- scene file binding

namespace game {

// Screen files address the fields by these strings, so a renamed member must keep its old string.
void BindPopupNotice() {
  engine::Registry::Component<Popup_Notice>("Popup_Notice")
      .Field("vipRoomObj", &Popup_Notice::vipRoomObj)
      .Field("vipRoomTxt", &Popup_Notice::vipRoomTxt)
      .Field("freeGemObj", &Popup_Notice::freeGemObj)
      .Field("freeGemTxt", &Popup_Notice::freeGemTxt)
      .Field("freeGemTxt2", &Popup_Notice::freeGemTxt2)
      .Field("clearGemObj", &Popup_Notice::clearGemObj)
      .Field("clearGemTxt", &Popup_Notice::clearGemTxt)
      .Field("clearGemBtnObj1", &Popup_Notice::clearGemBtnObj1)
      .Field("clearGemBtnObj2", &Popup_Notice::clearGemBtnObj2)
      .Field("fx", &Popup_Notice::fx);
}

}  // namespace game
