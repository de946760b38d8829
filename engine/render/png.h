// PNG files of pictures the renderer made (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Rows from the top, RGBA. False (with a log line) when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// The same picture kept as grey and alpha (R and A of `rgba`), half the
// size for a picture whose colour is one grey, such as a glyph atlas; it
// reads back as RGBA.
bool WritePngGrayAlpha(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG as RGBA rows from the top; false when it is not one.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
