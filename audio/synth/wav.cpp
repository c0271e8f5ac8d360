// WAV: every length and offset from the file is checked against the bytes actually present, so a damaged or
// hostile file is refused (or cut to what is there) and never read past its end.
#include "audio/synth/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

// Converts between WAV file images and mono float clips. ReadWav loads a whole file and hands it
// to DecodeWav, which walks the chunks, noting the format and where the samples lie, and converts
// only after both are found and the format is accepted. WriteWav saves the image that EncodeWav
// builds. Multi-byte integers are assembled and split byte by byte, lowest first, so they do not
// depend on the machine's byte order.
constexpr size_t kMaxFileBytes = 64u << 20;  // far above any voice line; refuses absurd files early

uint32_t U32(const uint8_t* p) {
    // Widening before the shift matters: a byte of 0x80 or more moved up 24 bits would not fit a
    // signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::optional<ClipData> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

float SampleAt(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // The finite test is needed as well as the clamp, because clamp passes NaN through.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 255 gives
            // about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the sign bit lands in place, and
            // the shift down by 8 then extends it: FF FF FF becomes -1, not 16777215.
            int32_t v =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

std::optional<ClipData> DecodeWav(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() > kMaxFileBytes) return Fail(error, "file too large");
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    // The condition guarantees a whole chunk header, so the subtraction for avail cannot wrap. The
    // RIFF header's own size field is not consulted; the buffer's length decides where the walk
    // ends.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t declared = U32(chunk + 4);
        const size_t avail = bytes.size() - pos - 8;
        const size_t size = std::min(declared, avail);  // a cut-off last chunk keeps what is there
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach body byte 15, hence the minimum of 16.
            if (size < 16) return Fail(error, "format chunk too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 8 + 24);  // extensible: sub-format GUID
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only the position is kept here, so the data chunk may come before the format chunk.
            // A later data chunk replaces an earlier one.
            data = chunk + 8;
            dataBytes = size;
        }
        // A chunk claiming more than is left must be the last, and stepping by its declared size
        // would leave the buffer.
        if (declared > avail) break;
        pos += 8 + declared + (declared & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) return Fail(error, "unsupported encoding (only PCM and 32-bit float)");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return Fail(error, "unsupported sample size");
    }
    if (channels < 1 || channels > 16) return Fail(error, "bad channel count");
    if (rate < 1000 || rate > 384000) return Fail(error, "bad sample rate");

    // The checks above make this at least 1, so the division holds. An incomplete last frame is
    // dropped: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frameBytes = static_cast<size_t>(bits / 8) * static_cast<size_t>(channels);
    const size_t frames = dataBytes / frameBytes;
    ClipData clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.samples.assign(frames, 0.0f);
    const float scale = 1.0f / static_cast<float>(channels);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            sum += SampleAt(data + f * frameBytes + static_cast<size_t>(c) * static_cast<size_t>(bits / 8),
                            bits, isFloat);
        }
        clip.samples[f] = sum * scale;
    }
    return clip;
}

std::optional<ClipData> ReadWav(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot open file");
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    // tellg reports failure as -1, which must be caught before the cast to an unsigned size. The
    // limit is then checked before the buffer is allocated.
    if (size < 0) return Fail(error, "cannot read file");
    if (static_cast<size_t>(size) > kMaxFileBytes) return Fail(error, "file too large");
    f.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    f.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!f) return Fail(error, "cannot read file");
    return DecodeWav(bytes, error);
}

std::vector<uint8_t> EncodeWav(const ClipData& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 1000
    // samples the data takes 2000 bytes, this field is 2036 and the file 2044.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    // Format 1 is PCM, followed by one channel, the sample rate, bytes per second, bytes per frame
    // and bits per sample. A change of sample width or channel count must alter these together
    // with dataBytes.
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, static_cast<uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float v : clip.samples) {
        const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends within int16, as +1 times 32768 would not fit. The cast
        // to unsigned keeps the two's complement bits for PutU16.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

bool WriteWav(const ClipData& clip, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace synth
