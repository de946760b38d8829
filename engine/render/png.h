// PNG files of pictures the renderer made (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Rows from the top, RGBA. False (with a log line) when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG as RGBA rows from the top; false when it is not one.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
