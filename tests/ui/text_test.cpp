// Text: rich-text size tags, measuring, wrapping (Latin and CJK),
// alignment, best fit, number formats and the shipped font.
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

using namespace engine;

namespace {

// A font with simple metrics: at 48 px Latin letters advance 24, CJK 48.
Font MonoFont() {
  Font f;
  f.pixelSize = 48;
  f.ascender = 40;
  f.descender = -8;
  f.lineHeight = 60;
  for (uint32_t c = 32; c < 127; ++c) f.glyphs[c] = Glyph{0, 0, 20, 30, 2, 30, 24};
  for (uint32_t c : DecodeUtf8("海滨服装店今天卖出了很多衣服。ビーチ해변옷가게"))
    f.glyphs[c] = Glyph{0, 0, 44, 44, 2, 40, 48};
  return f;
}

TEST(TextTest, SizeTagsScaleTheirRunAndNest) {
  struct Case {
    const char* text;
    std::vector<float> sizes;  // per visible character
  } cases[] = {
      {"12<size=85%>K</size>", {40, 40, 34}},
      {"a<size=20>b<size=50%>c</size>d</size>e", {40, 20, 20, 20, 40}},  // percent of the text's size
      {"<size=x>a", {40, 40, 40, 40, 40, 40, 40, 40, 40}},               // not a tag: shown as it stands
      {"a</size>b", {40, 40}},                                           // a stray close is dropped
      {"<size=30>ab", {30, 30}},                                         // an open tag runs to the end
  };
  for (const Case& c : cases) {
    auto chars = ParseRichText(c.text, 40, true);
    ASSERT_EQ(chars.size(), c.sizes.size()) << c.text;
    for (size_t i = 0; i < chars.size(); ++i) EXPECT_FLOAT_EQ(chars[i].size, c.sizes[i]) << c.text << " #" << i;
  }
  EXPECT_EQ(ParseRichText("<size=20>a</size>", 40, false).size(), 17u) << "tags are text when rich text is off";
}

TEST(TextTest, WrapsLatinAtSpacesAndCjkAnywhere) {
  Font f = MonoFont();
  struct Case {
    const char* text;
    float width;
    std::vector<int> glyphsPerLine;
  } cases[] = {
      // 24 per letter: 10 letters per 240.
      {"beach shop is open", 240, {9, 6}},  // "beach shop" (9 glyphs) / "is open"
      {"abcdefghijklmnop", 240, {10, 6}},   // a word longer than the line is cut
      {"one\ntwo", 1000, {3, 3}},
      {"海滨服装店今天卖出了很多衣服", 240, {5, 5, 4}},  // 48 per character, no spaces
      {"ビーチ beach", 240, {3, 5}},
      {"今天卖出了。", 240, {4, 2}},  // the full stop does not start a line
  };
  for (const Case& c : cases) {
    TextSettings st;
    st.font = &f;
    st.fontSize = 48;
    st.extents = {c.width, 500};
    TextLayout l;
    LayoutText(c.text, st, l);
    ASSERT_EQ(l.lines.size(), c.glyphsPerLine.size()) << c.text;
    for (size_t i = 0; i < l.lines.size(); ++i) {
      EXPECT_EQ(l.lines[i].count, c.glyphsPerLine[i]) << c.text << " line " << i;
      EXPECT_LE(l.lines[i].width, c.width + 1e-3f) << c.text << " line " << i;
    }
    EXPECT_FLOAT_EQ(l.size.y, 60.0f * float(l.lines.size())) << c.text;
  }
  // Without wrapping the line runs past the rect.
  TextSettings st;
  st.font = &f;
  st.fontSize = 24;
  st.extents = {100, 100};
  st.wrap = false;
  TextLayout l;
  LayoutText("beach shop is open", st, l);
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_FLOAT_EQ(l.size.x, 18 * 12.0f);
}

TEST(TextTest, AlignmentPlacesLinesInTheRect) {
  Font f = MonoFont();
  struct Case {
    TextAnchor a;
    float x, baseline;  // of the first glyph's pen
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 200 - 40},
      {TextAnchor::MiddleCenter, 64, 100 + 30 - 40},
      {TextAnchor::LowerRight, 128, 60 - 40},
      {TextAnchor::UpperRight, 128, 160},
  };
  for (const Case& c : cases) {
    TextSettings st;
    st.font = &f;
    st.fontSize = 48;
    st.extents = {200, 200};
    st.alignment = c.a;
    TextLayout l;
    LayoutText("abc", st, l);  // 72 wide, 60 tall
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_FLOAT_EQ(l.quads[0].pen.x, c.x) << int(c.a);
    EXPECT_FLOAT_EQ(l.quads[0].pen.y, c.baseline) << int(c.a);
  }
}

TEST(TextTest, BestFitShrinksUntilTheTextFits) {
  Font f = MonoFont();
  TextSettings st;
  st.font = &f;
  st.extents = {240, 60};
  // 12 letters at size s are 12·s/2 wide; one line of 60·s/48 tall must fit 60.
  EXPECT_FLOAT_EQ(BestFitSize("abcdefghijkl", st, 10, 48), 40);
  st.wrap = false;
  EXPECT_FLOAT_EQ(BestFitSize("abcdefghijklmnopqrstuvwxyz", st, 10, 48), 18);
  EXPECT_FLOAT_EQ(BestFitSize("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", st, 10, 48), 10)
      << "the smallest size when nothing fits";
}

TEST(TextTest, NumberFormats) {
  struct Case {
    double v;
    const char* format;
    const char* text;
  } cases[] = {
      {1234567, "N0", "1,234,567"}, {-1234.5, "N1", "-1,234.5"}, {999, "N0", "999"},   {0.004, "N2", "0.00"},
      {2.5, "F2", "2.50"},          {1.5, "G", "1.5"},           {2.340, "G", "2.34"}, {1e21, "G", "1e+21"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.v, c.format), c.text) << c.v << " " << c.format;
}

TEST(TextTest, ShippedFontCoversEverySampleLine) {
  if (const char* a = std::getenv("COASTIQUE_ASSETS")) Resources::SetRoot(a);
  auto font = Font::Load("fonts/ui_font");
  ASSERT_TRUE(font);
  auto text = Resources::LoadText("strings/ui_sample.csv");
  ASSERT_TRUE(text);
  for (uint32_t c : DecodeUtf8(*text)) {
    if (c < 32) continue;
    EXPECT_TRUE(font->Has(c)) << "U+" << std::hex << c;
  }
  // CJK glyphs are about square (a full em), Latin ones narrower.
  EXPECT_NEAR(font->Find(0x6D77)->advance, font->pixelSize, font->pixelSize * 0.05f);
  EXPECT_LT(font->Find('a')->advance, font->pixelSize * 0.75f);
  // The atlas keeps the coverage alone, one byte a pixel, and the glyphs'
  // coverage came along from the picture.
  ASSERT_TRUE(font->texture);
  EXPECT_EQ(font->texture->PixelFormat(), Texture::Format::Coverage);
  EXPECT_EQ(font->texture->Pixels().size(), size_t(font->texture->Width()) * font->texture->Height());
  size_t covered = 0;
  for (uint8_t c : font->texture->Pixels()) covered += c > 128;
  EXPECT_GT(covered, font->texture->Pixels().size() / 50);
}

TEST(TextTest, BrokenFontTableIsReported) {
  Font f;
  EXPECT_FALSE(f.ReadMetrics("{\"glyphs\": [[65, 0, 0]]}"));
  EXPECT_FALSE(f.ReadMetrics("not json"));
  log::Capture capture;
  EXPECT_EQ(Font::Load("fonts/no_such_font"), nullptr);
  EXPECT_TRUE(capture.Contains("no_such_font"));
}

}  // namespace
