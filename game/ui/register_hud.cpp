// The registry entries of the HUD and its manager.
#include "game/ui/register_hud.h"

#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/point_ui.h"
#include "game/ui/register_popups.h"
#include "game/ui/sign_labels.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_manager.h"
#include "game/ui/world_follow.h"
#include "game/ui/world_marker.h"

namespace game {

void RegisterHudComponents() {
  RegisterPopupComponents();
  using engine::Registry;
  Registry::Enum<UiCurrency::CurrencyType>("CurrencyType", {{"Money", UiCurrency::CurrencyType::Money},
                                                            {"Jewel", UiCurrency::CurrencyType::Jewel},
                                                            {"Point", UiCurrency::CurrencyType::Point}});

  Registry::Component<UiIntAnimate>("UiIntAnimate")
      .Field("tmvalue", &UiIntAnimate::tmvalue)
      .Field("tmvalueAdded", &UiIntAnimate::tmvalueAdded);
  Registry::Component<UiCurrency>("UiCurrency")
      .Field("currencytype", &UiCurrency::currencytype)
      .Field("currency", &UiCurrency::currency);
  Registry::Component<PointUI>("PointUI")
      .Field("IconCur", &PointUI::IconCur)
      .Field("IconNext", &PointUI::IconNext)
      .Field("fillImage", &PointUI::fillImage)
      .Field("pointTxt", &PointUI::pointTxt)
      .Field("myFillImage", &PointUI::myFillImage)
      .Field("canvasGroup", &PointUI::canvasGroup);
  Registry::Component<SpeechUI>("SpeechUI").Field("txt", &SpeechUI::txt);
  Registry::Component<SignLabel>("SignLabel")
      .Field("price", &SignLabel::price)
      .Field("gauge", &SignLabel::gauge)
      .Field("employIcon", &SignLabel::employIcon)
      .Field("timeIcon", &SignLabel::timeIcon);
  Registry::Component<SignLabels>("SignLabels")
      .Field("labelTemplate", &SignLabels::labelTemplate)
      .Field("worldCamera", &SignLabels::worldCamera)
      .Field("refreshInterval", &SignLabels::refreshInterval)
      .Field("height", &SignLabels::height);

  Registry::Component<WorldMarker>("WorldMarker")
      .Field("text", &WorldMarker::text)
      .Field("icon", &WorldMarker::icon)
      .Field("color", &WorldMarker::color);
  Registry::Component<WorldFollow>("WorldFollow").Field("worldCamera", &WorldFollow::worldCamera);
  Registry::Component<Indicator>("Indicator")
      .Field("myArrow", &Indicator::myArrow)
      .Field("img_pink", &Indicator::img_pink)
      .Field("img_red", &Indicator::img_red)
      .Field("screenHalfHeight", &Indicator::screenHalfHeight)
      .Field("screenHalfWidth", &Indicator::screenHalfWidth)
      .Field("transform_pink", &Indicator::transform_pink)
      .Field("transform_my", &Indicator::transform_my)
      .Field("arrowType", &Indicator::arrowType)
      .Field("leftX", &Indicator::leftX)
      .Field("rightX", &Indicator::rightX)
      .Field("speed", &Indicator::speed)
      .Field("axis", &Indicator::axis);
  Registry::Component<OrderUI>("OrderUI")
      .Field("orderTxt", &OrderUI::orderTxt)
      .Field("OrderTimer", &OrderUI::OrderTimer)
      .Field("clothesImgsObj", &OrderUI::clothesImgsObj)
      .Field("clothesImgList", &OrderUI::clothesImgList);
  Registry::Component<CounterOrderUI>("CounterOrderUI")
      .Field("noRoomObj", &CounterOrderUI::noRoomObj)
      .Field("orderObj", &CounterOrderUI::orderObj)
      .Field("order_checkout", &CounterOrderUI::order_checkout)
      .Field("order_good", &CounterOrderUI::order_good);
  Registry::Component<IngamePanel>("IngamePanel")
      .Field("titleText", &IngamePanel::titleText)
      .Field("infoText", &IngamePanel::infoText)
      .Field("closeButton", &IngamePanel::closeButton)
      .Field("actionButton", &IngamePanel::actionButton)
      .Field("actionText", &IngamePanel::actionText);
  Registry::Component<WorldMarkerLabels>("WorldMarkerLabels")
      .Field("labelTemplate", &WorldMarkerLabels::labelTemplate)
      .Field("worldCamera", &WorldMarkerLabels::worldCamera);

  Registry::Component<UIManager>("UIManager")
      .Field("mainCamera", &UIManager::mainCamera)
      .Field("IngameObj", &UIManager::IngameObj)
      .Field("MoneyGoodsContainer", &UIManager::MoneyGoodsContainer)
      .Field("fx_canvas", &UIManager::fx_canvas)
      .Field("fx_upgrade", &UIManager::fx_upgrade)
      .Field("moneyToTrans", &UIManager::moneyToTrans)
      .Field("jewelToTrans", &UIManager::jewelToTrans)
      .Field("moneyTxtUI", &UIManager::moneyTxtUI)
      .Field("moneyTxtUI_txt", &UIManager::moneyTxtUI_txt)
      .Field("pointUI", &UIManager::pointUI)
      .Field("mapBtnObj", &UIManager::mapBtnObj)
      .Field("mapBtn_reddot", &UIManager::mapBtn_reddot)
      .Field("mapBtn_fx", &UIManager::mapBtn_fx)
      .Field("mapBtn_arrow", &UIManager::mapBtn_arrow)
      .Field("missionBtnObj", &UIManager::missionBtnObj)
      .Field("missionBtn_reddot", &UIManager::missionBtn_reddot)
      .Field("missionBtn_fx", &UIManager::missionBtn_fx)
      .Field("missionBtn_arrow", &UIManager::missionBtn_arrow)
      .Field("skinBtnObj", &UIManager::skinBtnObj)
      .Field("skinBtn_reddot", &UIManager::skinBtn_reddot)
      .Field("shopBtnObj", &UIManager::shopBtnObj)
      .Field("shopBtn_reddot", &UIManager::shopBtn_reddot)
      .Field("compassObj", &UIManager::compassObj)
      .Field("compassSpeech", &UIManager::compassSpeech)
      .Field("GuideTxtObj", &UIManager::GuideTxtObj)
      .Field("GuideTxt", &UIManager::GuideTxt)
      .Field("noticeTxtObj", &UIManager::noticeTxtObj)
      .Field("noticeTxtObj_txt", &UIManager::noticeTxtObj_txt)
      .Field("speechUI", &UIManager::speechUI)
      .Field("destinationObj", &UIManager::destinationObj)
      .Field("ArrowUI", &UIManager::ArrowUI)
      .Field("ArrowUI_red", &UIManager::ArrowUI_red)
      .Field("indicator", &UIManager::indicator)
      .Field("targetObj", &UIManager::targetObj)
      .Field("isArrowDir", &UIManager::isArrowDir)
      .Field("TimerRoller", &UIManager::TimerRoller)
      .Field("TimerRollerTxt", &UIManager::TimerRollerTxt)
      .Field("TimerRollerFill", &UIManager::TimerRollerFill)
      .Field("TimerCart", &UIManager::TimerCart)
      .Field("TimerCartTxt", &UIManager::TimerCartTxt)
      .Field("TimerCartFill", &UIManager::TimerCartFill)
      .Field("HR_Popup", &UIManager::HR_Popup)
      .Field("Upgrade_Popup", &UIManager::Upgrade_Popup)
      .Field("rotationPopup", &UIManager::rotationPopup)
      .Field("changeClothesPopup", &UIManager::changeClothesPopup)
      .Field("notice_Popup", &UIManager::notice_Popup)
      .Field("freeRewardPopup", &UIManager::freeRewardPopup)
      .Field("missionPopup", &UIManager::missionPopup)
      .Field("OrderPopup_U", &UIManager::OrderPopup_U)
      .Field("OrderPopup_D", &UIManager::OrderPopup_D)
      .Field("OrderUI", &UIManager::OrderUI)
      .Field("bubbleLayer", &UIManager::bubbleLayer)
      .Field("arrowLayer", &UIManager::arrowLayer)
      .Field("ResolveUI", &UIManager::ResolveUI)
      .Field("ResolveBar", &UIManager::ResolveBar)
      .Field("ClothesIconButton", &UIManager::ClothesIconButton)
      .Field("ClothesIconAnimations", &UIManager::ClothesIconAnimations)
      .Field("OP_PointStar", &UIManager::OP_PointStar)
      .Field("OP_GUI_Money", &UIManager::OP_GUI_Money)
      .Field("OP_GUI_JEWEL", &UIManager::OP_GUI_JEWEL)
      .Field("OP_MaxUI", &UIManager::OP_MaxUI)
      .Field("OP_CounterOrderUI", &UIManager::OP_CounterOrderUI)
      .Field("OP_2X_UI", &UIManager::OP_2X_UI)
      .Field("OP_3X_UI", &UIManager::OP_3X_UI)
      .Field("LivePrefab", &UIManager::LivePrefab)
      .Field("zoomOutTime", &UIManager::zoomOutTime);
}

}  // namespace game
