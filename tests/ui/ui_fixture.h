// A screen-space canvas on a fresh Runtime, and helpers to add elements.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "support/runtime_fixture.h"

namespace ui_test {

// Gives each UI test a 720 × 1280 screen with one root canvas, then lets the test hang elements
// under it and aim pointer events at them. SetUp must run before the helpers, because they
// dereference the canvas pointers it fills in. Tests place elements in canvas units and pass
// points through Window to get the pixels that input expects.
class UiTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Screen::Get().SetSize(720, 1280);
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  // A null parent means the canvas itself. With equal anchors, size is the element's own size;
  // where they differ, it is added to the span between them, so anchors {0, 1} and {1, 1} with
  // size {0, 300} give the parent's full width and a height of 300.
  engine::RectTransform* Add(const std::string& name, engine::Transform* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 pos) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent : &canvasObject->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
  }
  // Both anchors sit at the parent's bottom-left corner and the pivot is the middle, so center is
  // measured from that corner: center {100, 50} with size {40, 20} covers x 80 to 120 and y 40 to
  // 60.
  engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vec2 center, engine::Vec2 size) {
    auto* rt = Add(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, size, center);
    return rt->gameObject().AddComponent<engine::Image>();
  }
  // Window pixels (top-left origin) of a canvas point.
  engine::Vec2 Window(engine::Vec2 canvasPoint) const { return canvas->CanvasToWindow(canvasPoint); }

  // Both stay null until SetUp; the fixture itself does not delete them.
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
