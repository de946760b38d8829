// A text graphic: bold rounded glyphs, aligned and wrapped in its rect,
// optionally shrunk to fit (best fit), with an outline or a drop shadow so
// it reads over the store. Layout is kept until the text, its size or its
// rect change, so a HUD of counters costs little per frame.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public ComponentT<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float minSize = 12, maxSize = 60;
  Vec4 outlineColor{0.23f, 0.18f, 0.16f, 1.0f};
  float outlineWidth = 0;  // canvas units; 0 draws no outline
  Vec4 shadowColor{0.23f, 0.18f, 0.16f, 0.5f};
  Vec2 shadowOffset{0};        // zero draws no shadow
  std::shared_ptr<Font> font;  // the game's font when empty

  void SetText(std::string s) { text = std::move(s); }
  // The laid out text for the current rect (computed when needed).
  const TextLayout& Layout();
  float AppliedSize() const { return appliedSize_; }
  // The size the text wants at its font size (no wrapping).
  Vec2 PreferredSize();

  void Populate(UiDrawContext& ctx, const RectTransform& rect) override;

 private:
  const Font* FontInUse();
  TextLayout layout_;
  std::string laidText_;
  Vec2 laidExtents_{-1};
  float laidSize_ = -1, appliedSize_ = 0;
  bool laidWrap_ = false, laidBest_ = false;
  TextAnchor laidAlign_ = TextAnchor::MiddleCenter;
  const Font* laidFont_ = nullptr;
};

// Numbers as texts: "N0" (thousands grouped: 1,234,567), "F2" (fixed
// decimals), "G" (general: up to 15 digits, trailing zeros dropped).
std::string FormatNumber(double value, std::string_view format);

}  // namespace engine
