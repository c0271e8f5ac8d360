// PNG: compressed RGBA8 files through libpng, for screenshots, icons and looking at generated art.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "visuals/art/image.hpp"

namespace art {

/// Encodes the image as a compressed PNG in memory, 8-bit RGB when every pixel is opaque and RGBA otherwise;
/// empty for an image with no pixels.
std::vector<uint8_t> EncodePng(const Image& image);

/// Writes the image as a PNG file; false when it has no pixels or the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

/// Decodes a PNG of any colour type to RGBA8; false (and `error` says why) for a file that is not a PNG,
/// is damaged, or is larger than kMaxPngSide on a side.
bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string& error);

/// Reads and decodes a PNG file.
bool ReadPng(const std::string& path, Image& out, std::string& error);

/// The largest width or height DecodePng accepts, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxPngSide = 16384;

}  // namespace art
