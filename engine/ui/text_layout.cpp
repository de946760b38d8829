// Text layout: tags, wrapping, alignment.
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {

bool IsCjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

// Punctuation that must not start a line (closing marks and full stops).
bool NoLineStart(uint32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF0C || c == 0xFF1F || c == 0xFF1A || c == 0x300D ||
         c == 0x300F || c == '!' || c == '?' || c == ',' || c == '.';
}

// Reads a size tag at `s`; returns its length, 0 when it is not one.
size_t SizeTag(std::string_view s, float base, float& size, bool& closing) {
  if (s.rfind("</size>", 0) == 0) {
    closing = true;
    return 7;
  }
  if (s.rfind("<size=", 0) != 0) return 0;
  size_t end = s.find('>');
  if (end == std::string_view::npos) return 0;
  std::string_view v = s.substr(6, end - 6);
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return 0;
  size = percent ? base * n / 100.0f : n;
  closing = false;
  return end + 1;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, float baseSize, bool richText) {
  std::vector<StyledChar> out;
  std::vector<float> stack{baseSize};
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      float size = 0;
      bool closing = false;
      size_t n = SizeTag(text.substr(i), baseSize, size, closing);
      if (n) {
        if (closing) {
          if (stack.size() > 1) stack.pop_back();
        } else {
          stack.push_back(size);
        }
        i += n;
        continue;
      }
    }
    // One code point.
    size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    for (uint32_t cp : DecodeUtf8(text.substr(i, j - i))) out.push_back({cp, stack.back()});
    i = j;
  }
  return out;
}

void LayoutText(std::string_view text, const TextSettings& st, TextLayout& out) {
  out.quads.clear();
  out.lines.clear();
  out.size = Vec2(0);
  if (!st.font) return;
  const Font& f = *st.font;
  std::vector<StyledChar> chars = ParseRichText(text, st.fontSize, st.richText);

  struct Placed {
    uint32_t cp;
    float size, x, advance;
  };
  std::vector<std::vector<Placed>> lines(1);
  float x = 0;
  int breakAt = -1;  // index in the current line after which it may break
  for (const StyledChar& c : chars) {
    auto& line = lines.back();
    if (c.cp == '\n') {
      lines.emplace_back();
      x = 0;
      breakAt = -1;
      continue;
    }
    const Glyph* g = f.Find(c.cp);
    float adv = g ? g->advance * c.size / f.pixelSize : 0;
    bool space = c.cp == ' ';
    if (st.wrap && !space && x + adv > st.extents.x && !line.empty()) {
      // Break at the last opportunity, or here when the word is longer than the line.
      bool cjkHere = IsCjk(c.cp) && !NoLineStart(c.cp);
      size_t cut = (cjkHere || breakAt < 0) ? line.size() : size_t(breakAt + 1);
      // A closing mark takes the character before it along to the new line.
      if (NoLineStart(c.cp) && cut == line.size() && line.size() > 1) cut = line.size() - 1;
      std::vector<Placed> moved(line.begin() + long(cut), line.end());
      line.resize(cut);
      while (!line.empty() && line.back().cp == ' ') line.pop_back();
      lines.emplace_back();
      auto& next = lines.back();
      x = 0;
      for (Placed p : moved) {
        if (next.empty() && p.cp == ' ') continue;
        p.x = x;
        x += p.advance;
        next.push_back(p);
      }
      breakAt = -1;
    }
    auto& cur = lines.back();
    if (cur.empty() && space && lines.size() > 1 && st.wrap) continue;  // no leading space on a wrapped line
    cur.push_back({c.cp, c.size, x, adv});
    x += adv;
    if (space || IsCjk(c.cp)) breakAt = int(cur.size()) - 1;
  }

  // Vertical metrics per line, from the largest size on it.
  float total = 0;
  std::vector<float> ascents;
  for (auto& line : lines) {
    float size = st.fontSize;
    if (!line.empty()) {
      size = 0;
      for (auto& p : line) size = std::max(size, p.size);
    }
    TextLine tl;
    float w = 0;
    for (auto& p : line) w = std::max(w, p.x + p.advance);
    // Trailing spaces do not count towards the width that aligns the line.
    for (auto it = line.rbegin(); it != line.rend() && it->cp == ' '; ++it) w = it->x;
    tl.width = w;
    tl.height = f.lineHeight * size / f.pixelSize * st.lineSpacing;
    ascents.push_back(f.ascender * size / f.pixelSize);
    total += tl.height;
    out.lines.push_back(tl);
    out.size.x = std::max(out.size.x, w);
  }
  out.size.y = total;

  int a = static_cast<int>(st.alignment);
  float hx = float(a % 3) * 0.5f;      // 0 left, 0.5 centre, 1 right
  float vy = float(2 - a / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
  // The block's top, measured up from the rect's bottom.
  float top = (st.extents.y + total) * 0.5f + (st.extents.y - total) * (vy - 0.5f);
  float y = top;
  for (size_t li = 0; li < lines.size(); ++li) {
    TextLine& tl = out.lines[li];
    float baseline = y - ascents[li];
    float ox = (st.extents.x - tl.width) * hx;
    tl.first = int(out.quads.size());
    for (const Placed& p : lines[li]) {
      const Glyph* g = f.Find(p.cp);
      if (!g || p.cp == ' ') continue;
      out.quads.push_back({g, {ox + p.x, baseline}, p.size / f.pixelSize});
    }
    tl.count = int(out.quads.size()) - tl.first;
    y -= tl.height;
  }
}

float BestFitSize(std::string_view text, TextSettings st, float minSize, float maxSize) {
  TextLayout layout;
  for (float s = std::floor(maxSize); s > minSize; s -= 1.0f) {
    st.fontSize = s;
    LayoutText(text, st, layout);
    if (layout.size.y <= st.extents.y + 0.01f && layout.size.x <= st.extents.x + 0.01f) return s;
  }
  return minSize;
}

}  // namespace engine
