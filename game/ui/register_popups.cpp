// The registry entries of the popup framework, the shared UI root and the
// widgets, so that screen files can place and wire them.
#include "game/ui/register_popups.h"

#include "engine/scene/registry.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ui/global_ui.h"
#include "game/ui/msg_box.h"
#include "game/ui/ui_popup.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"
#include "game/ui/widgets/action_radial.h"
#include "game/ui/widgets/blink.h"
#include "game/ui/widgets/button_setting.h"
#include "game/ui/widgets/click_event.h"
#include "game/ui/widgets/effect_flash.h"
#include "game/ui/widgets/rect_transform_move.h"
#include "game/ui/widgets/rotate_ani.h"
#include "game/ui/widgets/scroll_rect_ensure_visible.h"
#include "game/ui/widgets/timed_fades.h"
#include "game/ui/widgets/toggle_event.h"
#include "game/ui/widgets/ui_balloon.h"
#include "game/ui/widgets/ui_wiggle.h"

namespace game {

namespace {

// The fields every framework popup has.
template <class P>
engine::Binder<P> PopupFields(const char* name) {
  // Registers P under `name` with the four members it shares with UiPopup and returns the binder,
  // so the caller can chain further Field calls for its own members. The member pointers are those
  // of UiPopup, which works for UiPopup itself and for classes derived from it. A field added here
  // reaches the three popup types below at once; a field that belongs to one popup goes on that
  // popup's own chain.
  return engine::Registry::Component<P>(name)
      .Field("dimmer", &UiPopup::dimmer)
      .Field("panel", &UiPopup::panel)
      .Field("btnConfirm", &UiPopup::btnConfirm)
      .Field("btnClose", &UiPopup::btnClose);
}

}  // namespace

// Registers the enums first, then the popup framework with the shared root, then the widgets.
// RegisterHudComponents calls this before its own entries, so a program that registers the HUD has
// these types as well. Each entry ties a string to a member pointer: renaming a member breaks the
// build here, but changing a string does not, and data written with the old string then finds no
// match.
void RegisterPopupComponents() {
  using engine::Ease;
  using engine::Registry;
  // Lists the names by which data can choose an ease, Unset included. A value added to Ease stays
  // without a name until it gets a pair here, and the spelling on the left is what data has to
  // use.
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
  // FadeInOut is the fade widget that registers a rendererType field; FadeIn and FadeOut have no
  // such entry, so data cannot choose a renderer for them.
  Registry::Enum<RendererType>("RendererType", {{"CANVAS", RendererType::CANVAS},
                                                {"SPRITERENDERER", RendererType::SPRITERENDERER},
                                                {"PARTICLE_ALPHA_BLENDED", RendererType::PARTICLE_ALPHA_BLENDED}});
  // "Linear" is also a name in the Ease table. The two do not clash, since each table is
  // registered for its own type and under its own type name.
  Registry::Enum<PathType>("PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});

  // The popup framework and the shared root.
  Registry::Component<UiDimmer>("UiDimmer")
      .Field("image", &UiDimmer::image)
      .Field("alpha", &UiDimmer::alpha)
      .Field("durationIn", &UiDimmer::durationIn)
      .Field("easeIn", &UiDimmer::easeIn)
      .Field("durationOut", &UiDimmer::durationOut)
      .Field("easeOut", &UiDimmer::easeOut);
  // The base popup gets an entry of its own with no extra fields, so a plain UiPopup can be placed
  // without a derived class.
  PopupFields<UiPopup>("UiPopup");
  // With title and subtitle added to the shared four, this popup has six fields.
  PopupFields<UiPopup_Common>("UiPopup_Common")
      .Field("title", &UiPopup_Common::title)
      .Field("subtitle", &UiPopup_Common::subtitle);
  // The toast popup is the holder of the messages; the look and timing of a message are fields of
  // UiToastMessage, registered separately below.
  PopupFields<UiPopup_Toast>("UiPopup_Toast")
      .Field("layoutroot", &UiPopup_Toast::layoutroot)
      .Field("uitoast", &UiPopup_Toast::uitoast);
  // Registered directly and not through PopupFields, so a message has no dimmer, panel or popup
  // buttons of its own.
  Registry::Component<UiToastMessage>("UiToastMessage")
      .Field("canvas", &UiToastMessage::canvas)
      .Field("message", &UiToastMessage::message)
      .Field("smoothTime", &UiToastMessage::smoothTime)
      .Field("lifeTime", &UiToastMessage::lifeTime);
  Registry::Component<GlobalUi>("GlobalUi").Field("dev", &GlobalUi::dev).Field("popups", &GlobalUi::popups);
  // MsgBox does not go through PopupFields either: it lists its own panel, and its two choices are
  // btnYes and btnNo where the framework popups have btnConfirm and btnClose.
  Registry::Component<MsgBox>("MsgBox")
      .Field("panel", &MsgBox::panel)
      .Field("text", &MsgBox::text)
      .Field("textTitle", &MsgBox::textTitle)
      .Field("textYes", &MsgBox::textYes)
      .Field("textNo", &MsgBox::textNo)
      .Field("box", &MsgBox::box)
      .Field("btnYes", &MsgBox::btnYes)
      .Field("btnNo", &MsgBox::btnNo);

  // Widgets.
  Registry::Component<UiWiggle>("UiWiggle").Field("movY", &UiWiggle::movY).Field("duration", &UiWiggle::duration);
  // The sideways wiggle is a component of its own with movX in place of movY, so data made for
  // UiWiggle does not fit it unchanged.
  Registry::Component<UiWiggleX>("UiWiggleX").Field("movX", &UiWiggleX::movX).Field("duration", &UiWiggleX::duration);
  Registry::Component<UiWiggleScale>("UiWiggleScale")
      .Field("scale", &UiWiggleScale::scale)
      .Field("duration", &UiWiggleScale::duration)
      .Field("vibrato", &UiWiggleScale::vibrato)
      .Field("randomness", &UiWiggleScale::randomness);
  Registry::Component<ClickEvent>("ClickEvent").Field("target", &ClickEvent::target);
  Registry::Component<ToggleEvent>("ToggleEvent")
      .Field("rectBg", &ToggleEvent::rectBg)
      .Field("rectHandle", &ToggleEvent::rectHandle)
      .Field("duration", &ToggleEvent::duration)
      .Field("ease", &ToggleEvent::ease)
      .Field("on", &ToggleEvent::on)
      .Field("off", &ToggleEvent::off)
      .Field("minmax0", &ToggleEvent::minmax0)
      .Field("minmax1", &ToggleEvent::minmax1)
      .Field("ison", &ToggleEvent::ison)
      .Field("originX", &ToggleEvent::originX);
  Registry::Component<ButtonSetting>("ButtonSetting")
      .Field("btnTxt", &ButtonSetting::btnTxt)
      .Field("img", &ButtonSetting::img)
      .Field("imgDimmed", &ButtonSetting::imgDimmed);
  Registry::Component<ScrollRectEnsureVisible>("ScrollRectEnsureVisible")
      .Field("maskTransform", &ScrollRectEnsureVisible::maskTransform);
  // panel and openDelayMinMax are members of the base UiAbstract, which has no entry here, so they
  // have to be listed on UiBalloon itself. Another widget derived from UiAbstract would have to
  // repeat both lines.
  Registry::Component<UiBalloon>("UiBalloon")
      .Field("panel", &UiAbstract::panel)
      .Field("openDelayMinMax", &UiAbstract::openDelayMinMax)
      .Field("offset", &UiBalloon::offset)
      .Field("icon", &UiBalloon::icon);
  Registry::Component<EffectFlash>("EffectFlash").Field("panel", &EffectFlash::panel);
  // The three fades share the names alpha, repeat and duration, yet each entry binds the members
  // of its own class. A field added to one of them is therefore not known to the other two.
  Registry::Component<FadeIn>("FadeIn")
      .Field("alpha", &FadeIn::alpha)
      .Field("repeat", &FadeIn::repeat)
      .Field("duration", &FadeIn::duration);
  Registry::Component<FadeOut>("FadeOut")
      .Field("alpha", &FadeOut::alpha)
      .Field("repeat", &FadeOut::repeat)
      .Field("duration", &FadeOut::duration);
  Registry::Component<FadeInOut>("FadeInOut")
      .Field("rendererType", &FadeInOut::rendererType)
      .Field("alpha", &FadeInOut::alpha)
      .Field("repeat", &FadeInOut::repeat)
      .Field("duration", &FadeInOut::duration);
  Registry::Component<Blink>("Blink").Field("image", &Blink::image).Field("duration", &Blink::duration);
  Registry::Component<RotateAni>("RotateAni")
      .Field("rotateX", &RotateAni::rotateX)
      .Field("rotateY", &RotateAni::rotateY)
      .Field("rotateZ", &RotateAni::rotateZ)
      .Field("duration", &RotateAni::duration);
  Registry::Component<ActionRadial>("ActionRadial")
      .Field("duration", &ActionRadial::duration)
      .Field("image", &ActionRadial::image);
  Registry::Component<RectTransformMove>("RectTransformMove")
      .Field("parent", &RectTransformMove::parent)
      .Field("fromPrefab", &RectTransformMove::fromPrefab)
      .Field("from", &RectTransformMove::from)
      .Field("to", &RectTransformMove::to)
      .Field("durationfactor", &RectTransformMove::durationfactor)
      .Field("startfactor", &RectTransformMove::startfactor)
      .Field("rotationfactor", &RectTransformMove::rotationfactor)
      .Field("pathtype", &RectTransformMove::pathtype)
      .Field("moveEase", &RectTransformMove::moveEase);
}

}  // namespace game
