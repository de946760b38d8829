// Textures: the ones drawn in code exist and show something; files that are
// missing or not images give no texture and one clear log line.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png.h"
#include "support/temp_folder.h"

namespace {

// These tests check the three ways a texture comes about: drawn in code by name, made in memory in
// the Coverage format, and loaded from a PNG under the resource root. Names that cannot be served
// give an empty result, and a log capture opened just before the call checks that the log names
// the culprit. The file test moves the shared root to a temporary folder and puts the old one back
// at its end.
TEST(TextureTest, BuiltinsAreDrawnAndUnknownNamesAreRefused) {
  for (const char* name : {"white", "dot", "ring", "sparkle", "star", "heart", "smoke", "emoji_cool", "emoji_thumbs",
                           "emoji_kiss", "emoji_sleep", "emoji_angry", "emoji_like"}) {
    auto t = engine::Texture::Builtin(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t, engine::Texture::Builtin(name)) << name << " is drawn once";
    // Every picture but the plain white one has a see-through border.
    if (std::string(name) != "white") {
      EXPECT_LT(t->GetPixel(0, 0).w, 0.05f) << name;
    }
    size_t shown = 0, total = t->Pixels().size() / 4;
    // Alpha is every fourth byte from index 3, and pixels above 128 count as shown. More than a
    // twentieth must be: for a 64 by 64 picture, at least 205 of 4096.
    for (size_t i = 3; i < t->Pixels().size(); i += 4) shown += t->Pixels()[i] > 128;
    EXPECT_GT(shown, total / 20) << name << " shows something";
  }
  engine::log::Capture log;
  EXPECT_FALSE(engine::Texture::Builtin("emoji_nope"));
  EXPECT_TRUE(log.Contains("emoji_nope"));
}

TEST(TextureTest, ACoverageTextureKeepsOneBytePerPixelAndReadsAsWhite) {
  engine::Texture t(4, 2, "cover", engine::Texture::Format::Coverage);
  EXPECT_EQ(t.BytesPerPixel(), 1);
  EXPECT_EQ(t.Pixels().size(), 8u);
  t.SetPixel(1, 0, {0.2f, 0.3f, 0.4f, 0.0f});  // only the alpha is kept
  t.SetPixel(2, 1, {0, 0, 0, 1});
  EXPECT_EQ(t.GetPixel(1, 0), engine::Vec4(1, 1, 1, 0));
  EXPECT_EQ(t.GetPixel(2, 1), engine::Vec4(1, 1, 1, 1));
  const std::vector<uint8_t> rgba = t.Rgba();
  ASSERT_EQ(rgba.size(), 32u);
  // Rgba() lays the pixels out row by row with four bytes each: (1, 0) is pixel 1, and (2, 1) is
  // pixel 1 * 4 + 2 = 6.
  EXPECT_EQ(rgba[4 * 1 + 3], 0);
  EXPECT_EQ(rgba[4 * 1 + 0], 255);
  EXPECT_EQ(rgba[4 * 6 + 3], 255);
}

TEST(TextureTest, FilesLoadOrFailWithALogLine) {
  auto old = engine::Resources::Root();
  const testing_support::TempFolder folder("tex");
  ASSERT_TRUE(folder);
  const auto& dir = folder.path();
  std::filesystem::create_directories(dir / "textures");
  std::vector<uint8_t> px(4 * 3 * 2, 0);
  px[0] = 255;
  px[3] = 255;  // the top-left pixel is opaque red
  ASSERT_TRUE(engine::WritePng((dir / "textures" / "good.png").string(), 3, 2, px));
  std::ofstream(dir / "textures" / "broken.png") << "not a png at all";
  engine::Resources::SetRoot(dir);
  {
    auto good = engine::Texture::Load("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Width(), 3);
    EXPECT_EQ(good->Height(), 2);
    EXPECT_EQ(good->GetPixel(0, 0), engine::Vec4(1, 0, 0, 1));
    struct Case {
      const char* name;
      // For the broken file only the start of the message is compared, so the decoder's own
      // wording may change.
      const char* logged;
    } cases[] = {{"missing", "texture 'missing': no file"}, {"broken", "texture 'broken':"}};
    for (const Case& c : cases) {
      engine::log::Capture log;
      EXPECT_FALSE(engine::Texture::Load(c.name)) << c.name;
      EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
  }
  engine::Resources::SetRoot(old);
}

}  // namespace
