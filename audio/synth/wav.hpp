// WAV: reading RIFF WAVE files (PCM 8/16/24/32-bit, float 32-bit, any channel count) into mono floats, and
// writing mono 16-bit files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/synth/clip_data.hpp"

namespace synth {

/// Decodes a WAV file image; several channels are averaged to one. On failure returns nothing and, when
/// `error` is given, a one-line reason.
std::optional<ClipData> DecodeWav(std::span<const uint8_t> bytes, std::string* error = nullptr);

/// Reads and decodes a WAV file; the clip is named after nothing (set it yourself).
std::optional<ClipData> ReadWav(const std::string& path, std::string* error = nullptr);

/// Encodes a clip as a mono 16-bit PCM WAV file image (samples clamped to -1 ... 1).
std::vector<uint8_t> EncodeWav(const ClipData& clip);

/// Writes a clip as a mono 16-bit PCM WAV file; false when the file cannot be written.
bool WriteWav(const ClipData& clip, const std::string& path);

}  // namespace synth
