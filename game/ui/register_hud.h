// The registry entries of the HUD and its manager, the popup framework and
// the widgets. Each component is bound at the end of its own .cpp;
// RegisterHudComponents calls them in turn.
#pragma once

namespace game {

void RegisterHudComponents();

void BindUiDimmer();                 // ui_popup.cpp
void BindUiPopup();                  // ui_popup.cpp
void BindUiPopupCommon();            // ui_popup_common.cpp
void BindUiPopupToast();             // ui_popup_toast.cpp
void BindUiToastMessage();           // ui_popup_toast.cpp
void BindGlobalUi();                 // global_ui.cpp
void BindMsgBox();                   // msg_box.cpp
void BindUiWiggle();                 // widgets/ui_wiggle.cpp
void BindUiWiggleX();                // widgets/ui_wiggle.cpp
void BindUiWiggleScale();            // widgets/ui_wiggle.cpp
void BindClickEvent();               // widgets/click_event.cpp
void BindToggleEvent();              // widgets/toggle_event.cpp
void BindButtonSetting();            // widgets/button_setting.cpp
void BindEventPopups();              // event_popups.cpp: Popup_Rotation, Popup_Order, Popup_Mission(Item)
void BindScrollRectEnsureVisible();  // widgets/scroll_rect_ensure_visible.cpp
void BindUiBalloon();                // widgets/ui_balloon.cpp
void BindEffectFlash();              // widgets/effect_flash.cpp
void BindFadeIn();                   // widgets/timed_fades.cpp
void BindFadeOut();                  // widgets/timed_fades.cpp
void BindFadeInOut();                // widgets/timed_fades.cpp
void BindBlink();                    // widgets/blink.cpp
void BindRotateAni();                // widgets/rotate_ani.cpp
void BindActionRadial();             // widgets/action_radial.cpp
void BindRectTransformMove();        // widgets/rect_transform_move.cpp
void BindUiIntAnimate();             // ui_int_animate.cpp
void BindUiCurrency();               // ui_currency.cpp
void BindPointUI();                  // point_ui.cpp
void BindSpeechUI();                 // speech_ui.cpp
void BindSignLabel();                // sign_labels.cpp
void BindSignLabels();               // sign_labels.cpp
void BindWorldMarker();              // world_marker.cpp
void BindWorldFollow();              // world_follow.cpp
void BindIndicator();                // indicator.cpp
void BindOrderUI();                  // order_ui.cpp
void BindCounterOrderUI();           // order_ui.cpp
void BindIngamePanel();              // ingame_panel.cpp
void BindPopupUpgrade();             // popup_upgrade.cpp
void BindPopupHR();                  // popup_hr.cpp
void BindPopupRobot();               // popup_robot.cpp
void BindWorldMarkerLabels();        // world_marker.cpp
void BindUIManager();                // ui_manager.cpp
void BindLocalizedText();            // localized_text.cpp
void BindSkinStatusRow();            // skin_ui.cpp
void BindSkinMenuItem();             // skin_ui.cpp
void BindSkinUI();                   // skin_ui.cpp
void BindGoodsPurchasable();         // ui_popup_shop.cpp
void BindScrollviewGoodsCell();      // ui_popup_shop.cpp
void BindScrollviewGoodsControl();   // ui_popup_shop.cpp
void BindUiPopupShop();              // ui_popup_shop.cpp
void BindUiPopupCurrency();          // ui_popup_shop.cpp
void BindPopupChangeClothes();       // popup_change_clothes.cpp
void BindUiPopupSetting();           // ui_popup_setting.cpp
void BindPopupNotice();              // popup_notice.cpp

}  // namespace game
