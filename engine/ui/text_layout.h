// Laying out a line of text in a rectangle: rich-text size tags
// (<size=40>…</size> in canvas units, <size=80%>…</size> relative to the
// text's size), line breaks, wrapping at spaces — and between any two
// characters of Chinese, Japanese and Korean, which have no spaces — and the
// nine alignments. Pure maths over a font's metrics, so it is tested without
// drawing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  const Font* font = nullptr;
  float fontSize = 32;
  Vec2 extents{100, 100};  // the rect's size
  bool wrap = true;
  bool richText = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1.0f;
};

struct TextQuad {
  const Glyph* glyph;
  Vec2 pen;  // baseline point, from the rect's lower-left corner
  float scale;
};

struct TextLine {
  float width = 0, height = 0;
  int first = 0, count = 0;  // into quads
};

struct TextLayout {
  std::vector<TextQuad> quads;
  std::vector<TextLine> lines;
  Vec2 size{0};  // of the laid out block
};

// Characters a line may break before or after without a space.
bool IsCjk(uint32_t cp);

// The text with its tags parsed: one entry per code point, with its size.
struct StyledChar {
  uint32_t cp;
  float size;
};
std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, bool richText);

void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out);

// The largest size from maxSize down to minSize (whole units) at which the
// text fits its rect; minSize when none does.
float BestFitSize(std::string_view text, TextSettings settings, float minSize, float maxSize);

}  // namespace engine
