// Scene-file bindings of the UI components.
#include "engine/ui/register_ui.h"

#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_animation.h"

namespace engine {

namespace {

// Describes the UI types to the scene registry in a single call: enums first, then plain structs,
// then the components whose fields are made of them. Each registration yields a binder on which
// fields are chained, mostly as pointers straight to members, so setting such a field runs no
// component code. Sprite, texture, toggle state and dropdown value go through getter and setter
// pairs instead. The three layout groups share the helper below, a template because each group has
// its own binder type while the common members sit in their LayoutGroup base.
template <class G>
void GroupFields(Binder<G>& b) {
  b.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("alongAlignment", &LayoutGroup::alongAlignment)
      .Field("acrossAlignment", &LayoutGroup::acrossAlignment)
      .Field("fitContent", &LayoutGroup::fitContent);
}

}  // namespace

void RegisterUiComponents() {
  // The quoted names are what files hold and are separate from the C++ identifiers. An enumerator
  // can be renamed in code freely, but changing its string breaks files that already use it.
  Registry::Enum<ImageType>(
      "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  Registry::Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}});
  // Names are paired with values here, so the order of this table is free. The order of the enum
  // itself is not: LayoutText takes value % 3 as the column and value / 3 as the row. MiddleRight
  // is 5, which gives column 2 (right) and row 1 (middle).
  Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
  // The property decides how a key's four numbers are read: rotation and alpha take only x, while
  // colour takes all four.
  Registry::Enum<UiAnimProperty>("UiAnimProperty", {{"Position", UiAnimProperty::Position},
                                                    {"Size", UiAnimProperty::Size},
                                                    {"Scale", UiAnimProperty::Scale},
                                                    {"Rotation", UiAnimProperty::Rotation},
                                                    {"Alpha", UiAnimProperty::Alpha},
                                                    {"Color", UiAnimProperty::Color}});
  Registry::Struct<Padding>("Padding")
      .Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
  Registry::Struct<UiKey>("UiKey").Field("time", &UiKey::time).Field("value", &UiKey::value);
  // Keys are bound as the plain vector and nothing here sorts them, so a file must list them in
  // time order, as UiTrack expects.
  Registry::Struct<UiTrack>("UiTrack").Field("property", &UiTrack::property).Field("keys", &UiTrack::keys);
  // Clips nest: a clip holds tracks, a track holds keys, and each level is a struct registered
  // just above. The clip's name is the one that Play and playOnStart refer to.
  Registry::Struct<UiAnimationClip>("UiAnimationClip")
      .Field("name", &UiAnimationClip::name)
      .Field("duration", &UiAnimationClip::duration)
      .Field("loop", &UiAnimationClip::loop)
      .Field("tracks", &UiAnimationClip::tracks);

  Registry::Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition);
  Registry::Component<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  Registry::Component<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Registered without fields, so a file can name this component but has nothing to set on it.
  Registry::Component<RectMask>("RectMask");
  // Colour and raycastTarget are declared in Graphic, hence the base-class member pointers;
  // RawImage and Text bind the same two.
  Registry::Component<Image>("Image")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Property<std::string>(
          "sprite", [](const Image& i) { return i.sprite ? i.sprite->name : std::string(); },
          [](Image& i, std::string name) {
            // The getter reports a missing sprite as an empty name, so an empty name has to clear
            // the sprite for a saved value to read back the same. It is handled here and never
            // reaches SetSprite.
            if (name.empty())
              i.sprite = nullptr;
            else
              i.SetSprite(name);
          })
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
  // The texture is stored as an object but written by its name. The setter hands the name to
  // SetTexture as it is, an empty one included.
  Registry::Component<RawImage>("RawImage")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Property<std::string>(
          "texture", [](const RawImage& i) { return i.texture ? i.texture->Name() : std::string(); },
          [](RawImage& i, std::string name) { i.SetTexture(name); })
      .Field("uvRect", &RawImage::uvRect);
  // The font is not bound, so a text has the default font from FontInUse unless code assigns
  // another. Outline width and shadow offset both start at zero, so setting only their colours in
  // a file draws neither.
  Registry::Component<Text>("Text")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("maxSize", &Text::maxSize)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset);
  Registry::Component<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("pressedScale", &Button::pressedScale)
      .Field("punch", &Button::punch)
      .Field("punchSeconds", &Button::punchSeconds);
  // The state is private and goes through SetIsOn with notify false, so applying a file's value
  // does not call onValueChanged listeners as a user's tap would.
  Registry::Component<Toggle>("Toggle")
      .Field("interactable", &Toggle::interactable)
      .Field("checkmark", &Toggle::checkmark)
      .Property<bool>("isOn", &Toggle::IsOn, [](Toggle& t, bool on) { t.SetIsOn(on, false); });
  // The value is set through SetValue, with false as its second argument, rather than by writing a
  // member.
  Registry::Component<Dropdown>("Dropdown")
      .Field("options", &Dropdown::options)
      .Field("caption", &Dropdown::caption)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Field("fontSize", &Dropdown::fontSize)
      .Field("interactable", &Dropdown::interactable)
      .Property<int>("value", &Dropdown::Value, [](Dropdown& d, int v) { d.SetValue(v, false); });
  // Only settings are bound. Velocity and drag state stay private to the running view, and
  // onValueChanged listeners have to be added in code.
  Registry::Component<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("elastic", &ScrollRect::elastic)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("snapStep", &ScrollRect::snapStep);
  // A file gives the template and the measurements only; code must still supply bind and call
  // SetCount. The measurements fix where rows lie: with the defaults, PositionOf(3) is 10 + 3 *
  // (120 + 10) = 400.
  Registry::Component<RecyclingList>("RecyclingList")
      .Field("cellTemplate", &RecyclingList::cellTemplate)
      .Field("cellHeight", &RecyclingList::cellHeight)
      .Field("spacing", &RecyclingList::spacing)
      .Field("paddingTop", &RecyclingList::paddingTop)
      .Field("paddingBottom", &RecyclingList::paddingBottom);
  // The binder is kept in a variable because GroupFields takes it by non-const reference, which a
  // temporary cannot bind to. The group's own field is added afterwards.
  auto h = Registry::Component<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  GroupFields(h);
  h.Field("controlHeight", &HorizontalLayoutGroup::controlHeight);
  auto v = Registry::Component<VerticalLayoutGroup>("VerticalLayoutGroup");
  GroupFields(v);
  v.Field("controlWidth", &VerticalLayoutGroup::controlWidth);
  // The grid takes the shared fields too, then adds a cell size and a column count in place of the
  // control flag the other two groups have.
  auto g = Registry::Component<GridLayoutGroup>("GridLayoutGroup");
  GroupFields(g);
  g.Field("cellSize", &GridLayoutGroup::cellSize).Field("columns", &GridLayoutGroup::columns);
  Registry::Component<FloatingJoystick>("FloatingJoystick")
      .Field("radius", &FloatingJoystick::radius)
      .Field("deadZone", &FloatingJoystick::deadZone)
      .Field("activeHeight", &FloatingJoystick::activeHeight)
      .Field("base", &FloatingJoystick::base)
      .Field("knob", &FloatingJoystick::knob)
      .Field("showAtRest", &FloatingJoystick::showAtRest)
      .Field("restPosition", &FloatingJoystick::restPosition)
      .Field("restAlpha", &FloatingJoystick::restAlpha);
  // The clips use the structs registered above. Start plays playOnStart when it is not empty, so
  // it should match the name of a clip in the list; otherwise Play logs a line and returns false.
  Registry::Component<UiAnimator>("UiAnimator")
      .Field("clips", &UiAnimator::clips)
      .Field("unscaledTime", &UiAnimator::unscaledTime)
      .Field("playOnStart", &UiAnimator::playOnStart);
}

}  // namespace engine
