// PNG reading and writing through stb.
#include "engine/render/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The cast comes first so that the whole product is computed in size_t, not int. A longer buffer
  // passes, and its extra bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    log::Error("Render", "cannot write '{}': {}x{} picture with {} bytes", path, width, height, rgba.size());
    return false;
  }
  std::error_code ec;
  std::filesystem::path p(path);
  // A bare file name has no parent and skips this. With `ec` a failure here does not throw; it
  // shows up as the failed write below.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::Error("Render", "cannot write the picture to '{}'", path);
    return false;
  }
  return true;
}

bool WritePngGrayAlpha(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) {
    log::Error("Render", "cannot write '{}': {}x{} picture with {} bytes", path, width, height, rgba.size());
    return false;
  }
  std::vector<uint8_t> la(size_t(width) * height * 2);
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
    // Green and blue are dropped: pixel 2 takes bytes 8 and 11 of `rgba` into bytes 4 and 5 of
    // `la`.
    la[i * 2] = rgba[i * 4];
    la[i * 2 + 1] = rgba[i * 4 + 3];
  }
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), width, height, 2, la.data(), width * 2)) {
    log::Error("Render", "cannot write the picture to '{}'", path);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  int channels = 0;
  // Asking for 4 channels makes stb expand whatever the file holds, so a grey and alpha file comes
  // back with its grey in R, G and B. `channels` only receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  // Unlike the writers this logs nothing, and `rgba` keeps its old contents.
  if (!data) return false;
  rgba.assign(data, data + size_t(width) * height * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
