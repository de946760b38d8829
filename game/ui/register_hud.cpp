// The registry entries of the HUD and its manager, the popup framework, the
// shared UI root and the widgets, so that screen files can place and wire
// them; with the enumerations their fields use.
#include "game/ui/register_hud.h"

#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "game/ui/ui_currency.h"
#include "game/ui/widgets/rect_transform_move.h"
#include "game/ui/widgets/timed_fades.h"

namespace game {

// Makes the UI's enumerations and components known to the registry by name, so that screen files
// can refer to them. It registers the easing, renderer and path enumerations, then calls one bind
// function after another for the popups, the widgets and the HUD. Each bind function lives beside
// its component and lists that component's fields, so this function knows only the order of the
// calls and the enumerations.
void RegisterHudComponents() {
  using engine::Ease;
  using engine::Registry;
  // Each string is the spelling a screen file uses for the value. An easing added to the engine's
  // enumeration has no name here until it gets its own pair.
  Registry::Enum<Ease>("Ease", {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},
                                {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                                {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                                {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                                {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                                {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                                {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                                {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
                                {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                                {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                                {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                                {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                                {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                                {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                                {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
                                {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
                                {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
                                {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash}});
  Registry::Enum<RendererType>("RendererType", {{"CANVAS", RendererType::CANVAS},
                                                {"SPRITERENDERER", RendererType::SPRITERENDERER},
                                                {"PARTICLE_ALPHA_BLENDED", RendererType::PARTICLE_ALPHA_BLENDED}});
  // "Linear" is also an Ease name; the two do not mix, as each list belongs to its own enumeration
  // type.
  Registry::Enum<PathType>("PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});

  // The popup framework and the shared root.
  BindUiDimmer();
  BindUiPopup();
  BindUiPopupCommon();
  BindUiPopupToast();
  BindUiToastMessage();
  BindGlobalUi();
  BindMsgBox();

  // Widgets.
  BindUiWiggle();
  BindUiWiggleX();
  BindUiWiggleScale();
  BindClickEvent();
  BindToggleEvent();
  BindButtonSetting();
  // One call covers several components here: the rotation, order and mission popups are bound
  // together.
  BindEventPopups();
  BindScrollRectEnsureVisible();
  BindUiBalloon();
  BindEffectFlash();
  BindFadeIn();
  BindFadeOut();
  BindFadeInOut();
  BindBlink();
  BindRotateAni();
  BindActionRadial();
  BindRectTransformMove();

  // The HUD and its manager.
  Registry::Enum<UiCurrency::CurrencyType>("CurrencyType", {{"Money", UiCurrency::CurrencyType::Money},
                                                            {"Jewel", UiCurrency::CurrencyType::Jewel},
                                                            {"Point", UiCurrency::CurrencyType::Point}});
  // CurrencyType is nested in UiCurrency but registered under its bare name, just ahead of the
  // component it belongs to.
  BindUiIntAnimate();
  BindUiCurrency();
  BindPointUI();
  BindSpeechUI();
  BindSignLabel();
  BindSignLabels();
  BindWorldMarker();
  BindWorldFollow();
  BindIndicator();
  BindOrderUI();
  BindCounterOrderUI();
  BindIngamePanel();
  // A function's name need not match the registered one: this registers "Popup_upgrade", with a
  // small u, and screen files must use that spelling.
  BindPopupUpgrade();
  BindPopupHR();
  // Popup_Robot is registered without fields, so a screen file can place it but has nothing to
  // wire.
  BindPopupRobot();
  BindWorldMarkerLabels();
  BindUIManager();
  BindLocalizedText();
  BindSkinStatusRow();
  BindSkinMenuItem();
  BindSkinUI();
  BindGoodsPurchasable();
  BindScrollviewGoodsCell();
  BindScrollviewGoodsControl();
  BindUiPopupShop();
  BindUiPopupCurrency();
  BindPopupChangeClothes();
  BindUiPopupSetting();
  // A new component needs three things: a bind function in its .cpp, a declaration in
  // register_hud.h and a call in this list. Leaving out the call still compiles, but the component
  // is then not registered from here.
  BindPopupNotice();
}

}  // namespace game
