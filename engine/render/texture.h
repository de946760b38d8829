// Textures: RGBA8 pixels in memory, loaded from PNG files in the assets
// folder or drawn in code (the soft dots, sparkles and emoji faces of the
// effects). Like meshes they are shared, and their uid finds the GPU copy.
// A coverage texture (the glyph atlas) keeps one byte a pixel: white with
// that byte as its alpha, a quarter of the memory on both sides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture {
 public:
  enum class Format : uint8_t { Rgba, Coverage };
  Texture(int width, int height, std::string name = "", Format format = Format::Rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // "textures/<name>.png" under the assets folder, cached by name. Null
  // with one log line when the file is missing or not a readable image.
  static std::shared_ptr<const Texture> Load(const std::string& name);
  // Textures drawn in code: "white", "dot" (soft round spot), "ring",
  // "sparkle" (four-pointed star), "star", "heart", "smoke", and the emoji
  // faces "emoji_cool", "emoji_thumbs", "emoji_kiss", "emoji_sleep",
  // "emoji_angry", "emoji_like". Null for another name.
  static std::shared_ptr<const Texture> Builtin(std::string_view name);

  const std::string& Name() const { return name_; }
  uint64_t Uid() const { return uid_; }
  uint32_t Version() const { return version_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Format PixelFormat() const { return format_; }
  int BytesPerPixel() const { return format_ == Format::Coverage ? 1 : 4; }
  // Rows from the top, BytesPerPixel() bytes per pixel (RGBA with straight
  // alpha, or the coverage alone).
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // The pixels as RGBA whatever the format (a coverage texture is white).
  std::vector<uint8_t> Rgba() const;
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  Vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Vec4& rgba);

 private:
  std::string name_;
  uint64_t uid_;
  uint32_t version_ = 1;
  int width_, height_;
  Format format_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
