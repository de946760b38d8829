// subset_fonts: bakes the game's font atlas, assets/fonts/ui_font.png and
// assets/fonts/ui_font.json, with only the characters our texts use: every
// file under assets/strings/ plus printable ASCII. Latin comes from a bold
// sans face; Chinese, Japanese and Korean from the bold Noto Sans CJK
// (Debian's fonts-noto-cjk), to sit beside the bold Latin. A Han character
// takes the shape of the language whose lines use it: simplified Chinese
// first, then traditional, then Japanese (so 直 or 角 written only in
// Japanese lines look Japanese); kana from the Japanese face, hangul from
// the Korean one.
//   subset_fonts <assets folder> [latin.ttf] [cjk.ttc]
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/png.h"
#include "engine/ui/font.h"

namespace {

// The faces, in the order the baker tries them for a character no language
// claims; the collection holds JP, KR, SC, TC, HK in that order.
enum Face { kLatin = 0, kSimplified, kTraditional, kJapanese, kKorean };

// The face a string table's language column asks for, or -1.
int FaceOfLanguage(const std::string& language) {
  static const std::map<std::string, int> kFaces = {{"ChineseSimplified", kSimplified},
                                                    {"ChineseTraditional", kTraditional},
                                                    {"Japanese", kJapanese},
                                                    {"Korean", kKorean}};
  auto it = kFaces.find(language);
  return it == kFaces.end() ? -1 : it->second;
}

// The language column of a "key,language,text" line, or "".
std::string LanguageOf(const std::string& line) {
  const size_t a = line.find(',');
  if (a == std::string::npos) return {};
  const size_t b = line.find(',', a + 1);
  return b == std::string::npos ? std::string() : line.substr(a + 1, b - a - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: subset_fonts <assets folder> [latin.ttf] [cjk.ttc]\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path root = argv[1];
  std::string latin = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string cjk = argc > 3 ? argv[3] : "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

  std::set<uint32_t> chars;
  for (uint32_t c = 32; c < 127; ++c) chars.insert(c);
  for (uint32_t c : {0x2026u, 0x2013u, 0x00D7u, 0x00B7u}) chars.insert(c);  // … – × ·
  // Which CJK faces' languages use each character.
  std::map<uint32_t, std::set<int>> usedBy;
  std::error_code ec;
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(root / "strings", ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      const int face = FaceOfLanguage(LanguageOf(line));
      for (uint32_t c : engine::DecodeUtf8(line)) {
        if (c < 32 || c == 0xFFFD || c == 0xFEFF) continue;
        chars.insert(c);
        if (face >= 0) usedBy[c].insert(face);
      }
    }
    ++files;
  }
  auto preferred = [&usedBy](uint32_t c) {
    auto it = usedBy.find(c);
    if (c < 0x2E80 || it == usedBy.end()) return -1;  // Latin, or no CJK line uses it
    return *it->second.begin();                       // the first of SC, TC, JP, KR
  };
  std::vector<engine::FontFace> faces = {{latin, 0, 0}, {cjk, 2, 0}, {cjk, 3, 0}, {cjk, 0, 0}, {cjk, 1, 0}};
  auto font = engine::FontBaker::Bake(faces, std::vector<uint32_t>(chars.begin(), chars.end()), 48, preferred);
  if (!font) return 1;
  size_t missing = 0;
  for (uint32_t c : chars)
    if (!font->Has(c)) {
      std::fprintf(stderr, "subset_fonts: no face has U+%04X\n", c);
      ++missing;
    }
  fs::create_directories(root / "fonts");
  // The atlas is white with the coverage in its alpha: grey and alpha hold
  // all of it.
  if (!engine::WritePngGrayAlpha((root / "fonts/ui_font.png").string(), font->texture->Width(), font->texture->Height(),
                                 font->texture->Rgba()))
    return 1;
  std::ofstream out(root / "fonts/ui_font.json");
  out << font->MetricsJson() << "\n";
  std::printf("subset_fonts: %zu characters from %d string files in a %dx%d atlas (%zu missing)\n", chars.size(), files,
              font->texture->Width(), font->texture->Height(), missing);
  return out ? 0 : 1;
}
