// zr::UIList: a scroll list that lays its cells out once in a grid of three
// columns on a 640-wide content. The placement is a pure function so that
// it can be checked without a screen; the component makes the cells under
// its content object.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"

namespace zr {

struct UIListLayout {
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float gap = 0;                    // space between columns and between rows
  std::vector<engine::Vec2> cells;  // local position of cell i
  float contentHeight = 0;
};

class UIList : public engine::ComponentT<UIList> {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kContentWidth = 640.0f;
  static constexpr float kPadding = 34.0f;

  // Where `count` cells of `cellWidth` × `cellHeight` go.
  static UIListLayout Layout(int count, float cellWidth, float cellHeight);

  engine::Ref<engine::GameObject> prefab;      // the cell template
  engine::Ref<engine::GameObject> scrollRect;  // the scroll view around the content
  engine::Ref<engine::Transform> content;      // the parent of the cells (else this object)
  // The template's rectangle (width, height), as laid out on the canvas.
  engine::Vec2 cellSize{0.0f, 0.0f};
  bool bMakeList = false;
  float paddingLeft = kPadding;
  float paddingRight = kPadding;
  float paddingTop = kPadding;
  float paddingBottom = kPadding;
  // The height the content needs for its rows.
  float contentHeight = 0;

  // Builds the grid once; does nothing when built already or without a
  // template.
  void MakeList(int count);
  const std::vector<engine::Ref<engine::GameObject>>& Cells() const { return cells_; }

  void RemapRefs(const engine::RefRemap& m) override {
    Component::RemapRefs(m);
    m.Apply(prefab);
    m.Apply(scrollRect);
    m.Apply(content);
    for (auto& c : cells_) m.Apply(c);
  }

 protected:
  // Called for every new cell, numbered from 1; derived lists fill it in.
  virtual void OnInstantiateNode(int number, engine::GameObject& cell) {
    (void)number;
    (void)cell;
  }

 private:
  std::vector<engine::Ref<engine::GameObject>> cells_;
};

}  // namespace zr
