// PNG: a minimal writer (uncompressed deflate blocks) for looking at generated art and for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "visuals/art/image.hpp"

namespace art {

/// Encodes the image as an RGBA8 PNG file in memory.
std::vector<uint8_t> EncodePng(const Image& image);

/// Writes the image as a PNG file; false when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace art
