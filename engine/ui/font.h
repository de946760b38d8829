// Fonts for the interface: a glyph atlas (coverage in the alpha of a white
// RGBA picture) with each glyph's metrics at the atlas's pixel size, drawn
// at any size by scaling. The game's atlas, "fonts/ui_font.png" and
// "fonts/ui_font.json", is baked by tools/subset_fonts from a bold Latin face
// and Noto Sans CJK, only for the characters the string tables use, so the
// shipped font stays small. FontBaker does the baking with FreeType, so a
// test or a tool can bake any TrueType/OpenType face.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"

namespace engine {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;    // in the atlas, pixels from the top left
  float bearingX = 0, bearingY = 0;  // from the pen to the bitmap's left and top edges
  float advance = 0;
};

class Font {
 public:
  // The atlas's pixel size and line metrics at that size.
  float pixelSize = 48;
  float ascender = 44, descender = -12, lineHeight = 58;
  std::shared_ptr<Texture> texture;
  std::unordered_map<uint32_t, Glyph> glyphs;

  // The glyph of a code point, or of '?' (then of nothing) when the font
  // lacks it.
  const Glyph* Find(uint32_t codepoint) const;
  bool Has(uint32_t codepoint) const { return glyphs.count(codepoint) != 0; }

  // Reads a baked font: "<name>.json" and "<name>.png" under the assets
  // folder. Null, with a log line, when either is missing or broken.
  static std::shared_ptr<Font> Load(const std::string& name);
  std::string MetricsJson() const;
  bool ReadMetrics(const std::string& json);
};

struct FontFace {
  std::string path;
  int faceIndex = 0;   // inside a collection (.ttc)
  float embolden = 0;  // extra stroke, in 1/64 pixel units of the size
};

class FontBaker {
 public:
  // Rasterises `codepoints` at `pixelSize` from the first face that has
  // each; `preferredFace`, when given, names a face (an index into `faces`)
  // to try first for a code point, or -1 for none (a Han character used only
  // by Japanese lines takes the Japanese face's shape). Null, with a log
  // line, when no face could be opened.
  static std::shared_ptr<Font> Bake(const std::vector<FontFace>& faces, const std::vector<uint32_t>& codepoints,
                                    int pixelSize, const std::function<int(uint32_t)>& preferredFace = {});
};

// The game's font, loaded once per world.
class Fonts final : public Service {
 public:
  static Fonts& Get() { return Runtime::Current().Get<Fonts>(); }
  std::shared_ptr<Font> Default();
  void SetDefault(std::shared_ptr<Font> f) {
    default_ = std::move(f);
    tried_ = true;
  }

 private:
  std::shared_ptr<Font> default_;
  bool tried_ = false;
};

// UTF-8 → code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace engine
