// Glyph atlases: loading and baking with FreeType.
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png.h"

namespace engine {

// The result points into the glyphs map; adding glyphs leaves it valid, but erasing that glyph or
// destroying the font does not.
const Glyph* Font::Find(uint32_t cp) const {
  if (auto it = glyphs.find(cp); it != glyphs.end()) return &it->second;
  if (auto it = glyphs.find('?'); it != glyphs.end()) return &it->second;
  return nullptr;
}

// The code points are sorted because an unordered map has no fixed order; this way the same font
// gives the same text each time.
std::string Font::MetricsJson() const {
  nlohmann::json j;
  j["pixelSize"] = pixelSize;
  j["ascender"] = ascender;
  j["descender"] = descender;
  j["lineHeight"] = lineHeight;
  nlohmann::json g = nlohmann::json::array();
  std::vector<uint32_t> keys;
  for (auto& [cp, gl] : glyphs) keys.push_back(cp);
  std::sort(keys.begin(), keys.end());
  for (uint32_t cp : keys) {
    const Glyph& gl = glyphs.at(cp);
    // ReadMetrics picks these eight numbers by position, so a change of order or count here needs
    // the same change there.
    g.push_back({cp, gl.x, gl.y, gl.w, gl.h, gl.bearingX, gl.bearingY, gl.advance});
  }
  j["glyphs"] = g;
  return j.dump();
}

bool Font::ReadMetrics(const std::string& text) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next line tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("glyphs") || !j["glyphs"].is_array()) return false;
  pixelSize = j.value("pixelSize", 48.0f);
  // Missing line metrics follow from pixelSize, so it has to be read first: a size of 48 gives
  // 43.2, -12 and 57.6.
  ascender = j.value("ascender", pixelSize * 0.9f);
  descender = j.value("descender", -pixelSize * 0.25f);
  lineHeight = j.value("lineHeight", pixelSize * 1.2f);
  for (const auto& g : j["glyphs"]) {
    // One bad row fails the whole table. Rows read before it stay in the map, so a caller drops
    // the font on false, as Load does.
    if (!g.is_array() || g.size() != 8) return false;
    for (const auto& v : g)
      if (!v.is_number()) return false;
    Glyph gl{g[1].get<int>(),   g[2].get<int>(),   g[3].get<int>(),  g[4].get<int>(),
             g[5].get<float>(), g[6].get<float>(), g[7].get<float>()};
    glyphs[g[0].get<uint32_t>()] = gl;
  }
  return pixelSize > 0;
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
  auto text = Resources::LoadText(name + ".json");
  if (!text) {
    log::Error("UI", "font '{}' is missing", name);
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  if (!font->ReadMetrics(*text)) {
    log::Error("UI", "font '{}' has a broken glyph table", name);
    return nullptr;
  }
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::filesystem::path pic = Resources::Resolve(name + ".png");
  if (pic.empty() || !ReadPng(pic.string(), w, h, rgba)) {
    log::Error("UI", "font '{}' has no glyph picture", name);
    return nullptr;
  }
  // The atlas is white with the coverage in its alpha: the alpha is all
  // that is kept.
  auto tex = std::make_shared<Texture>(w, h, name, Texture::Format::Coverage);
  std::vector<uint8_t>& cover = tex->MutablePixels();
  // RGBA holds four bytes a pixel with the alpha last, so pixel 2 takes its coverage from
  // rgba[11].
  for (size_t i = 0; i < cover.size(); ++i) cover[i] = rgba[i * 4 + 3];
  font->texture = tex;
  // The table and the picture are separate files and may disagree. A glyph may end exactly on the
  // edge: x 60 with w 4 passes in a picture 64 wide.
  for (auto& [cp, g] : font->glyphs)
    if (g.x < 0 || g.y < 0 || g.x + g.w > tex->Width() || g.y + g.h > tex->Height()) {
      log::Error("UI", "font '{}': glyph U+{:04X} lies outside its picture", name, cp);
      return nullptr;
    }
  return font;
}

// Works in three passes: rasterise each distinct code point, give each bitmap a place, then copy
// them into one texture. A code point that no open face can draw is left out, so Find answers it
// with '?' if that was baked.
std::shared_ptr<Font> FontBaker::Bake(const std::vector<FontFace>& faces, const std::vector<uint32_t>& codepoints,
                                      int pixelSize, const std::function<int(uint32_t)>& preferredFace) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) {
    log::Error("UI", "FreeType does not start");
    return nullptr;
  }
  std::vector<std::pair<FT_Face, float>> open;
  // A face that fails to open keeps -1 and shifts the later ones: without faces[0], faces[1] sits
  // at open[0].
  std::vector<int> openIndex(faces.size(), -1);  // faces[i] → its place in `open`
  for (size_t i = 0; i < faces.size(); ++i) {
    const FontFace& f = faces[i];
    FT_Face face;
    if (FT_New_Face(lib, f.path.c_str(), f.faceIndex, &face)) {
      log::Warn("UI", "font face '{}' cannot be opened", f.path);
      continue;
    }
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    openIndex[i] = int(open.size());
    open.push_back({face, f.embolden});
  }
  if (open.empty()) {
    FT_Done_FreeType(lib);
    log::Error("UI", "no font face could be opened");
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->pixelSize = float(pixelSize);
  FT_Face first = open.front().first;
  // FreeType gives these in 1/64 pixel, so 2816 means 44. They come from the first face that
  // opened, whichever face draws a glyph.
  font->ascender = float(first->size->metrics.ascender) / 64.0f;
  font->descender = float(first->size->metrics.descender) / 64.0f;
  font->lineHeight = float(first->size->metrics.height) / 64.0f;

  struct Bitmap {
    uint32_t cp;
    Glyph g;
    std::vector<uint8_t> cover;
  };
  std::vector<Bitmap> bitmaps;
  std::vector<uint32_t> cps = codepoints;
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
  std::vector<std::pair<FT_Face, float>> order;
  for (uint32_t cp : cps) {
    // Copied afresh for each code point, because the rotation below reorders it.
    order = open;
    const int want = preferredFace ? preferredFace(cp) : -1;
    // Moves the preferred face to the front and keeps the others in order: place 2 turns A B C
    // into C A B. A preferred face that did not open changes nothing.
    if (want >= 0 && size_t(want) < faces.size() && openIndex[size_t(want)] >= 0)
      std::rotate(order.begin(), order.begin() + openIndex[size_t(want)], order.begin() + openIndex[size_t(want)] + 1);
    for (auto& [face, embolden] : order) {
      FT_UInt index = FT_Get_Char_Index(face, cp);
      if (!index && cp != ' ') continue;
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) continue;
      // Emboldening changes the outline, so it must come before rendering turns the outline into
      // pixels.
      if (embolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline, FT_Pos(embolden));
      if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) continue;
      FT_GlyphSlot s = face->glyph;
      Bitmap b;
      b.cp = cp;
      b.g.w = int(s->bitmap.width);
      b.g.h = int(s->bitmap.rows);
      b.g.bearingX = float(s->bitmap_left);
      b.g.bearingY = float(s->bitmap_top);
      // Both parts are in 1/64 pixel: an advance of 1600 with embolden 32 gives 25.5.
      b.g.advance = float(s->advance.x) / 64.0f + embolden / 64.0f;
      // The face's glyph slot is reused by the next load, so the pixels are copied out now. Source
      // rows are pitch bytes apart, which may differ from the width.
      b.cover.resize(size_t(b.g.w) * b.g.h);
      for (int y = 0; y < b.g.h; ++y)
        for (int x = 0; x < b.g.w; ++x) b.cover[size_t(y) * b.g.w + x] = s->bitmap.buffer[y * s->bitmap.pitch + x];
      bitmaps.push_back(std::move(b));
      break;
    }
  }
  // Shelf packing into a square-ish power-of-two picture.
  const int pad = 2;
  // Doubles until the square holds the padded area with 30% to spare: an area of 60000 asks for
  // 78000, more than 256 × 256, so the width becomes 512.
  int width = 256;
  double area = 0;
  for (auto& b : bitmaps) area += double(b.g.w + pad * 2) * (b.g.h + pad * 2);
  while (double(width) * width < area * 1.3) width *= 2;
  int x = pad, y = pad, shelf = 0;
  // Tallest first puts glyphs of similar height on one shelf, which wastes fewer rows.
  std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) { return a.g.h > b.g.h; });
  for (auto& b : bitmaps) {
    if (x + b.g.w + pad > width) {
      x = pad;
      y += shelf + pad * 2;
      shelf = 0;
    }
    b.g.x = x;
    b.g.y = y;
    x += b.g.w + pad * 2;
    shelf = std::max(shelf, b.g.h);
  }
  // Only the width is a power of two; the height ends at the last shelf (in
  // steps of 4 rows), which GLES 3 takes as it is.
  const int height = (y + shelf + pad + 3) / 4 * 4;
  font->texture = std::make_shared<Texture>(width, height, "font", Texture::Format::Coverage);
  std::vector<uint8_t>& px = font->texture->MutablePixels();
  // The gaps between glyphs are not written below, so they must start out empty.
  std::fill(px.begin(), px.end(), uint8_t(0));
  for (auto& b : bitmaps) {
    for (int yy = 0; yy < b.g.h; ++yy)
      for (int xx = 0; xx < b.g.w; ++xx) px[size_t(b.g.y + yy) * width + b.g.x + xx] = b.cover[size_t(yy) * b.g.w + xx];
    font->glyphs[b.cp] = b.g;
  }
  for (auto& [face, e] : open) FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return font;
}

std::shared_ptr<Font> Fonts::Default() {
  if (!tried_) {
    // Set before loading, so a failed load is not tried again on each call; null is returned until
    // SetDefault supplies a font.
    tried_ = true;
    default_ = Font::Load("fonts/ui_font");
  }
  return default_;
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a stray continuation byte.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + size_t(n) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so good text behind it survives: E2 41 42
    // gives U+FFFD, A, B.
    i += ok ? size_t(n) : 1;
  }
  return out;
}

// The inverse of the decoding above: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine
