// The widgets whose logic can go wrong: the sliding toggle, the radial
// countdown, the greyed button, centring a scroll list, the screen flash,
// click feedback and the flying icon's path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/scroll_rect.h"
#include "game/ui/widgets/action_radial.h"
#include "game/ui/widgets/button_setting.h"
#include "game/ui/widgets/click_event.h"
#include "game/ui/widgets/effect_flash.h"
#include "game/ui/widgets/rect_transform_move.h"
#include "game/ui/widgets/scroll_rect_ensure_visible.h"
#include "game/ui/widgets/toggle_event.h"
#include "popups/popup_fixture.h"

namespace {

using namespace popup_testing;
using engine::Vec4;

// Tries each widget alone on the fixture's canvas, with its fields wired by hand and no screen
// file involved. The timed tests start an effect, run simulated time to a point just before or
// after a change of phase, and compare what the widget shows there. The greyed button and the
// scroll list run through small case tables instead. Waits within a test add up, so changing one
// shifts every later check in that run.
class WidgetTest : public PopupTest {};

TEST_F(WidgetTest, ToggleSlidesToEachStateAndAnnouncesItAfterTheSlide) {
  RectTransform* track = Element("Track", &canvasGo->transform(), {120, 60});
  auto* bg = track->gameObject().AddComponent<engine::Image>();
  RectTransform* knob = Element("Knob", &track->transform(), {50, 50}, {30, 0});
  // Anchored at the left end of the track, so the 30 above is the knob's distance from that end.
  knob->anchorMin = knob->anchorMax = {0, 0.5f};
  auto* toggle = track->gameObject().AddComponent<game::ToggleEvent>();
  toggle->rectBg = track;
  toggle->rectHandle = knob;
  std::vector<bool> heard;
  toggle->ontogglechanged.Subscribe([&](bool on) { heard.push_back(on); });

  enum Action { SetOn, SetOff, Flip, Tap };
  struct Step {
    Action action;
    bool on;
  };
  // Setting the value it already has still slides and still announces.
  const Step steps[] = {{SetOn, true}, {SetOn, true}, {Flip, false}, {Tap, true}, {SetOff, false}};
  for (const Step& s : steps) {
    // Emptied for each step, so the comparison at the end also catches an announcement made twice.
    heard.clear();
    switch (s.action) {
      case SetOn:
        toggle->SetIsOn(true);
        break;
      case SetOff:
        toggle->SetIsOn(false);
        break;
      case Flip:
        toggle->Toggle();
        break;
      case Tap:
        toggle->OnPointerClick({});
        break;
    }
    // The state flips at once, before any time has run. Only the look and the announcement lag
    // behind.
    EXPECT_EQ(toggle->IsOn(), s.on);
    // One slide and 0.05 s more: the knob has arrived, but nothing may have been announced. The
    // second wait ends at twice the duration plus 0.05 s, by when exactly one announcement must be
    // in.
    RunFor(toggle->duration + 0.05);
    // The offset changes sign because the anchors move too: 30 is measured from minmax0 and -30
    // from minmax1.
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, s.on ? -30.0f : 30.0f);
    EXPECT_EQ(knob->anchorMin, s.on ? toggle->minmax1 : toggle->minmax0);
    EXPECT_EQ(knob->anchorMax, s.on ? toggle->minmax1 : toggle->minmax0);
    EXPECT_EQ(bg->color, s.on ? toggle->on : toggle->off);
    EXPECT_TRUE(heard.empty()) << "announced before the slide settled";
    RunFor(toggle->duration);
    EXPECT_EQ(heard, std::vector<bool>{s.on});
  }
  // The resting offset must survive all five slides. Taken afresh from the knob while on, it would
  // be -30.
  EXPECT_FLOAT_EQ(toggle->originX, 30.0f);
}

TEST_F(WidgetTest, RadialCountdownEmptiesThenHidesAndCallsBackOnce) {
  RectTransform* rt = Element("Radial", &canvasGo->transform());
  auto* radial = rt->gameObject().AddComponent<game::ActionRadial>();
  radial->image = rt->gameObject().AddComponent<engine::Image>();
  radial->duration = 2.0f;
  int done = 0;
  radial->Begin([&] { ++done; });
  RunFor(1.0);
  // One of two seconds has gone, so half the fill is left. The tolerance allows for time moving in
  // whole frames.
  EXPECT_NEAR(radial->image->fillAmount, 0.5f, 0.02f);
  EXPECT_TRUE(radial->fire);
  // Brings the total to 2.1 s, just past the duration of 2.
  RunFor(1.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(radial->fire);
  EXPECT_FALSE(rt->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(radial->image->fillAmount, 0.0f);

  // Stopped halfway it keeps its fill and never calls back.
  rt->gameObject().SetActive(true);
  radial->Begin([&] { ++done; });
  RunFor(0.5);
  radial->Stop();
  const float fill = radial->image->fillAmount;
  // Longer than the 1.5 s that were left, so a countdown still running would have ended and called
  // back.
  RunFor(3.0);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(radial->image->fillAmount, fill);
  EXPECT_TRUE(rt->gameObject().ActiveSelf());
  // Stopping must not leave the image at some in-between scale.
  EXPECT_FLOAT_EQ(radial->image->transform().LocalScale().x, 1.0f);
}

TEST_F(WidgetTest, GreyedButtonSwapsItsPartsAndLabelColour) {
  RectTransform* rt = Element("Button", &canvasGo->transform());
  auto* setting = rt->gameObject().AddComponent<game::ButtonSetting>();
  setting->btnTxt = Element("Label", &rt->transform())->gameObject().AddComponent<engine::Text>();
  GameObject* lit = &Element("Lit", &rt->transform())->gameObject();
  GameObject* dim = &Element("Dim", &rt->transform())->gameObject();
  setting->img.push_back(lit);
  setting->imgDimmed.push_back(dim);
  auto* face = rt->gameObject().AddComponent<engine::Image>();
  face->SetSprite("button_green");
  setting->face = face;
  setting->faceSprite = "button_green";
  setting->faceDimmed = "button_grey";
  // Sits on the same object as the setting, where a widget that also blocked taps would be likely
  // to reach it.
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  struct Case {
    bool interactable;
    Vec4 label;
    const char* face;
  };
  // Greyed, restored and greyed again. The second grey must be 0.5 once more, so the colour has to
  // be set and not multiplied onto the last one.
  for (const Case& c : {Case{false, Vec4(0.5f, 0.5f, 0.5f, 1), "button_grey"}, Case{true, Vec4(1), "button_green"},
                        Case{false, {0.5f, 0.5f, 0.5f, 1}, "button_grey"}}) {
    setting->InteractableSet(c.interactable);
    EXPECT_EQ(lit->ActiveSelf(), c.interactable);
    EXPECT_EQ(dim->ActiveSelf(), !c.interactable);
    EXPECT_EQ(setting->btnTxt->color, c.label);
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->name, c.face);
    EXPECT_TRUE(button->interactable) << "the look only; taps are the owner's business";
  }
}

TEST_F(WidgetTest, CentringAScrollListBringsTheItemToTheMiddleOrStaysPut) {
  struct Case {
    const char* name;
    bool horizontal;
    float contentLength;
    float itemAt;      // along the content from its start
    float wantOffset;  // item centre minus view centre after centring, along the axis
    bool stays;        // the content must not move
  };
  // The view is 400 long, so its centre lies 200 from its start. An item at 1000 needs the content
  // moved by 800, within the 1600 that 2000 of content allows. An item at 50 would need -150,
  // which is past the top, so it stays 150 above the centre.
  const Case cases[] = {
      {"vertical, middle item", false, 2000, 1000, 0, false},
      {"vertical, first item clamps to the top", false, 2000, 50, 150, false},
      {"vertical, content shorter than its view", false, 300, 250, 0, true},
      {"horizontal, middle item", true, 2000, 1300, 0, false},
      {"horizontal, content as wide as its view", true, 400, 350, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* list = Element("List", &canvasGo->transform(), {400, 400});
    auto* scroll = list->gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = c.horizontal;
    scroll->vertical = !c.horizontal;
    RectTransform* view = Stretched("Viewport", &list->transform());
    view->gameObject().AddComponent<engine::RectMask>();
    RectTransform* content = Element("Content", &view->transform());
    // Content starts at the view's top (vertical) or left edge (horizontal).
    content->anchorMin = content->anchorMax = c.horizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 1);
    // With the pivot on the anchor, an offset of zero puts the content's start flush with the
    // view's.
    content->pivot = content->anchorMin;
    content->sizeDelta = c.horizontal ? Vec2(c.contentLength, 400) : Vec2(400, c.contentLength);
    RectTransform* item = Element("Item", &content->transform(), {100, 100});
    item->anchorMin = item->anchorMax = content->pivot;
    // The item hangs from the content's start as well. Canvas y grows upwards, so going down the
    // list is negative.
    item->anchoredPosition = c.horizontal ? Vec2(c.itemAt, 0) : Vec2(0, -c.itemAt);
    scroll->content = content;
    scroll->viewport = view;
    auto* centre = list->gameObject().AddComponent<game::ScrollRectEnsureVisible>();
    // The test never sets maskTransform. This frame gives the component the chance to find the
    // masked view itself.
    RunFrames(1);
    EXPECT_EQ(centre->maskTransform.Get(), view);

    // Read after that first frame, so any settling by the scroll list is not taken for a move.
    const Vec2 before = content->anchoredPosition;
    centre->CenterOnItem(item);
    RunFrames(2);
    const int axis = c.horizontal ? 0 : 1;
    if (c.stays) {
      EXPECT_EQ(content->anchoredPosition, before);
    } else {
      // Item and view have different parents, so both points are brought into canvas space before
      // they are compared.
      const float off = item->LocalToCanvas(Vec2(0))[axis] - view->LocalToCanvas(view->Rect().Center())[axis];
      EXPECT_NEAR(off, c.wantOffset, 1.0f);
    }
    centre->CenterOnItem(nullptr);  // nothing to centre on: nothing happens
    GameObject::DestroyImmediate(&list->gameObject());
  }
}

TEST_F(WidgetTest, FlashBrightensForHalfItsTimeAndFadesForTheOtherHalf) {
  RectTransform* rt = Stretched("Flash", &canvasGo->transform());
  auto* flash = rt->gameObject().AddComponent<game::EffectFlash>();
  flash->panel = rt->gameObject().AddComponent<engine::Image>();
  flash->panel->color = Vec4(1, 1, 1, 0);
  flash->Show(1.0f);
  // The rise takes 0.5 s of the 1 s, so 0.25 s in the alpha is half way up.
  RunFor(0.25);
  EXPECT_NEAR(flash->panel->color.w, 0.5f, 0.06f);
  // Now at 0.52 s, just past the peak. A straight fade would give 0.96, inside the tolerance.
  RunFor(0.27);
  EXPECT_NEAR(flash->panel->color.w, 1.0f, 0.06f);
  // At 0.77 s a straight fade would be at 0.46, hence the wider tolerance.
  RunFor(0.25);
  EXPECT_NEAR(flash->panel->color.w, 0.5f, 0.08f);
  RunFor(0.35);
  EXPECT_FLOAT_EQ(flash->panel->color.w, 0.0f);
  EXPECT_EQ(flash->panel->color, Vec4(1, 1, 1, 0));
}

TEST_F(WidgetTest, ClickSquashesAndRaisesClickedOnlyAfterSpringingBack) {
  RectTransform* rt = Element("Icon", &canvasGo->transform());
  // A scale other than 1 shows that the squash is relative: y goes to 2 × 0.9 = 1.8 and x to 2 ×
  // 1.1 = 2.2.
  rt->transform().SetLocalScale(engine::Vec3(2.0f));
  auto* click = rt->gameObject().AddComponent<game::ClickEvent>();
  int clicked = 0;
  click->Clicked.Subscribe([&] { ++clicked; });
  click->OnPointerClick({});
  RunFor(0.1);
  EXPECT_NEAR(rt->transform().LocalScale().y, 1.8f, 0.02f);
  EXPECT_NEAR(rt->transform().LocalScale().x, 2.2f, 0.02f);
  // At 0.2 s the icon is still on its way back, so nothing may be raised. At 0.25 s it must have
  // been, once.
  RunFor(0.1);
  EXPECT_EQ(clicked, 0);
  RunFor(0.05);
  EXPECT_EQ(clicked, 1);
  // It returns to the scale it had before the click, not to 1.
  EXPECT_EQ(rt->transform().LocalScale(), engine::Vec3(2.0f));
}

TEST_F(WidgetTest, FlyingIconPathRunsThroughItsThreePoints) {
  const Vec2 pts[3] = {{0, 0}, {150, 200}, {400, -300}};
  for (game::PathType type : {game::PathType::Linear, game::PathType::CatmullRom}) {
    EXPECT_EQ(game::RectTransformMove::PathPoint(type, pts, 0.0f), pts[0]);
    // Each leg takes half of the range whatever its length: the first is 250 long and the second
    // about 559, yet 0.5 lands on the middle point.
    EXPECT_EQ(game::RectTransformMove::PathPoint(type, pts, 0.5f), pts[1]);
    EXPECT_EQ(game::RectTransformMove::PathPoint(type, pts, 1.0f), pts[2]);
  }
  // The curve bends through the middle point rather than cutting the corner.
  const Vec2 lin = game::RectTransformMove::PathPoint(game::PathType::Linear, pts, 0.25f);
  const Vec2 cr = game::RectTransformMove::PathPoint(game::PathType::CatmullRom, pts, 0.25f);
  EXPECT_NE(lin, cr);

  RectTransform* from = Element("From", &canvasGo->transform(), Vec2(80), {-200, -400});
  RectTransform* to = Element("To", &canvasGo->transform(), Vec2(80), {250, 500});
  auto* mover = canvasGo->AddComponent<game::RectTransformMove>();
  mover->from = from;
  mover->to = to;
  // Both values are the same, which pins the timing. The checks below count on a flight of about 1
  // s.
  mover->durationfactor = {1.0f, 1.0f};
  RectTransform* icon = Element("Icon", &canvasGo->transform(), Vec2(60));
  // The reference turns empty when the icon is destroyed, while the plain pointer would dangle.
  // Check it before icon is used again.
  engine::Ref<RectTransform> iconRef = icon;
  RunFrames(1);
  mover->MoveRectTransformWithParabola(icon);
  // The icon is placed at the start by the call itself, before any frame has run.
  EXPECT_EQ(icon->anchoredPosition, from->anchoredPosition);
  RunFor(0.9);
  ASSERT_TRUE(iconRef) << "still flying";
  EXPECT_NE(icon->anchoredPosition, to->anchoredPosition);
  // Brings the total to 1.02 s: the icon has reached its goal but must still exist.
  RunFor(0.12);
  ASSERT_TRUE(iconRef);
  EXPECT_NEAR(icon->anchoredPosition.x, to->anchoredPosition.x, 0.5f);
  EXPECT_NEAR(icon->anchoredPosition.y, to->anchoredPosition.y, 0.5f);
  RunFor(0.6);
  EXPECT_FALSE(iconRef) << "gone once it landed";
  // Whatever scaling the flight does to its two end points must have worn off by now.
  EXPECT_EQ(to->transform().LocalScale(), engine::Vec3(1.0f));
  EXPECT_EQ(from->transform().LocalScale(), engine::Vec3(1.0f));
}

}  // namespace
