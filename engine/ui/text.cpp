// Text drawing and number formats.
#include "engine/ui/text.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

// Turns a text's settings into positioned glyph quads and formats numbers for display. Populate
// asks Layout for the quads, and Layout reruns LayoutText only when a remembered input differs, so
// unchanged text costs a comparison per draw. The default font is fetched on first need and then
// kept in the font member.
const Font* Text::FontInUse() {
  if (!font) font = Fonts::Get().Default();
  return font.get();
}

const TextLayout& Text::Layout() {
  const Font* f = FontInUse();
  RectTransform* rt = Rect();
  // Without a rect the extents are huge, so ordinary lines do not wrap.
  Vec2 ext = rt ? rt->Rect().Size() : Vec2(1e6f);
  if (f == laidFont_ && text == laidText_ && ext == laidExtents_ && fontSize == laidSize_ && wrap == laidWrap_ &&
      bestFit == laidBest_ && alignment == laidAlign_)
    return layout_;
  laidFont_ = f;
  laidText_ = text;
  laidExtents_ = ext;
  laidSize_ = fontSize;
  laidWrap_ = wrap;
  laidBest_ = bestFit;
  laidAlign_ = alignment;
  TextSettings st;
  st.font = f;
  st.fontSize = fontSize;
  st.extents = ext;
  st.wrap = wrap;
  st.richText = richText;
  st.alignment = alignment;
  st.lineSpacing = lineSpacing;
  // With maxSize 60 and minSize 12 this may lay the text out 48 times, one reason the result is
  // kept.
  if (bestFit) st.fontSize = BestFitSize(text, st, minSize, maxSize);
  appliedSize_ = st.fontSize;
  LayoutText(text, st, layout_);
  return layout_;
}

Vec2 Text::PreferredSize() {
  TextSettings st;
  st.font = FontInUse();
  st.fontSize = fontSize;
  // With wrapping off, only newlines break lines, so the rect plays no part.
  st.wrap = false;
  st.richText = richText;
  TextLayout l;
  LayoutText(text, st, l);
  return l.size;
}

void Text::Populate(UiDrawContext& ctx, const RectTransform& rt) {
  // An empty text needs no font: the atlas is not read for nothing (the
  // splash's first frame draws no text at all).
  if (text.empty()) return;
  const Font* f = FontInUse();
  if (!f || !f->texture) return;
  const TextLayout& l = Layout();
  ctx.mesh->Use(f->texture.get(), ctx.clipped, ctx.clip);
  const float tw = float(f->texture->Width()), th = float(f->texture->Height());
  Vec2 origin = rt.Rect().Min();
  auto emit = [&](Vec2 offset, Vec4 c) {
    c.w *= ctx.alpha;
    if (c.w <= 0) return;
    for (const TextQuad& q : l.quads) {
      const Glyph& g = *q.glyph;
      if (g.w == 0 || g.h == 0) continue;
      // The pen is on the baseline; bearingY reaches the glyph's top, so subtracting its height
      // gives the bottom edge.
      Vec2 p0 = origin + offset + q.pen + Vec2(g.bearingX, g.bearingY - float(g.h)) * q.scale;
      Vec2 p1 = p0 + Vec2(float(g.w), float(g.h)) * q.scale;
      // Texture rows run downwards, so the quad's bottom takes the larger v.
      Vec2 u0(float(g.x) / tw, float(g.y + g.h) / th), u1(float(g.x + g.w) / tw, float(g.y) / th);
      ctx.mesh->AddQuad(ctx.ToScreen(p0), ctx.ToScreen({p1.x, p0.y}), ctx.ToScreen(p1), ctx.ToScreen({p0.x, p1.y}), u0,
                        {u1.x, u0.y}, u1, {u0.x, u1.y}, c);
    }
  };
  // Later quads cover earlier ones: shadow, outline, then face.
  if (shadowOffset != Vec2(0)) emit(shadowOffset, shadowColor);
  if (outlineWidth > 0) {
    // Eight offset copies under the face make an even outline at this size.
    const float d = outlineWidth, k = d * 0.7071f;
    // The 0.7071 factor puts diagonal copies at the same distance as straight ones.
    const Vec2 offs[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (Vec2 o : offs) emit(o, outlineColor);
  }
  emit(Vec2(0), color);
}

std::string FormatNumber(double v, std::string_view format) {
  if (!std::isfinite(v)) return "0";
  char kind = format.empty() ? 'G' : format[0];
  // -1 means no digits were given; otherwise they are clamped, so "F20" gives 10 decimals.
  int digits = format.size() > 1 ? std::max(0, std::min(10, std::atoi(std::string(format.substr(1)).c_str()))) : -1;
  if (kind == 'F' || kind == 'f') return fmt::format("{:.{}f}", v, digits < 0 ? 2 : digits);
  if (kind == 'N' || kind == 'n') {
    std::string s = fmt::format("{:.{}f}", std::abs(v), digits < 0 ? 2 : digits);
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot), frac = dot == std::string::npos ? "" : s.substr(dot);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      // For 1234567, commas go in with 6 and 3 digits left: 1,234,567.
      if (i && (whole.size() - i) % 3 == 0) grouped += ',';
      grouped += whole[i];
    }
    // A value that rounds to zero loses its sign: -0.001 as "N2" gives 0.00.
    bool negative = v < 0 && s.find_first_not_of("0.,") != std::string::npos;
    return (negative ? "-" : "") + grouped + frac;
  }
  // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3.
  std::string s = fmt::format("{:.15g}", v);
  return s == "-0" ? "0" : s;
}

}  // namespace engine
