// subset_fonts: bakes the game's font atlas, assets/fonts/ui_font.png and
// assets/fonts/ui_font.json, with only the characters our texts use: every
// file under assets/strings/ plus printable ASCII. Latin comes from a bold
// sans face; Chinese, Japanese and Korean from Noto Sans CJK (Debian's
// fonts-noto-cjk), thickened to sit beside the bold Latin.
//   subset_fonts <assets folder> [latin.ttf] [cjk.ttc]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/render/png.h"
#include "engine/ui/font.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: subset_fonts <assets folder> [latin.ttf] [cjk.ttc]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path root = argv[1];
  std::string latin = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string cjk = argc > 3 ? argv[3] : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

  std::set<uint32_t> chars;
  for (uint32_t c = 32; c < 127; ++c) chars.insert(c);
  for (uint32_t c : {0x2026u, 0x2013u, 0x00D7u, 0x00B7u}) chars.insert(c);  // … – × ·
  std::error_code ec;
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(root / "strings", ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    for (uint32_t c : engine::DecodeUtf8(ss.str()))
      if (c >= 32 && c != 0xFFFD && c != 0xFEFF) chars.insert(c);
    ++files;
  }
  // Noto Sans CJK collections hold JP, KR, SC, TC, HK in that order; the
  // simplified face goes first, the others fill what it lacks.
  std::vector<engine::FontFace> faces = {{latin, 0, 0}, {cjk, 2, 40}, {cjk, 3, 40}, {cjk, 0, 40}, {cjk, 1, 40}};
  auto font = engine::FontBaker::Bake(faces, std::vector<uint32_t>(chars.begin(), chars.end()), 48);
  if (!font) return 1;
  size_t missing = 0;
  for (uint32_t c : chars)
    if (!font->Has(c)) {
      std::fprintf(stderr, "subset_fonts: no face has U+%04X\n", c);
      ++missing;
    }
  fs::create_directories(root / "fonts");
  if (!engine::WritePng((root / "fonts/ui_font.png").string(), font->texture->Width(), font->texture->Height(),
                        font->texture->Pixels()))
    return 1;
  std::ofstream out(root / "fonts/ui_font.json");
  out << font->MetricsJson() << "\n";
  std::printf("subset_fonts: %zu characters from %d string files in a %dx%d atlas (%zu missing)\n", chars.size(), files,
              font->texture->Width(), font->texture->Height(), missing);
  return out ? 0 : 1;
}
