// Tests of the WAV reader and writer: formats we accept, damaged files we refuse, and never reading past the
// end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "audio/synth/wav.hpp"

namespace {

// A WAV file image built by hand, so each field can be set wrong on purpose.
struct WavBuilder {
    // The defaults describe 16-bit mono PCM at 22050 Hz, so a test sets just the field it wants to
    // vary. Build copies these values out without checking them, which lets impossible ones such
    // as 0 channels reach the decoder.
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::vector<uint8_t> data;
    std::vector<uint8_t> extraChunk;  // inserted before "data"
    // Any negative value means "use data.size()". The signed 64-bit type leaves the whole uint32
    // range, 0 included, free as a size to claim.
    int64_t dataSizeOverride = -1;
    bool withFormat = true, withData = true;

    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is pushed as
    // 22 56 00 00.
    static void U32(std::vector<uint8_t>& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    static void U16(std::vector<uint8_t>& o, uint16_t v) {
        o.push_back(static_cast<uint8_t>(v));
        o.push_back(static_cast<uint8_t>(v >> 8));
    }
    // The body is put together first because the RIFF size counts everything after the size field,
    // "WAVE" included. With the defaults and 2 data bytes the body is 4 + 24 + 10 = 38 bytes and
    // the file 46.
    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
        if (withFormat) {
            body.insert(body.end(), {'f', 'm', 't', ' '});
            // 16 is the length of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
            U32(body, 16);
            U16(body, format);
            U16(body, channels);
            U32(body, rate);
            // Bytes per second, then bytes per frame: the defaults give 22050 * 1 * 16 / 8 = 44100
            // and 2.
            U32(body, rate * channels * bits / 8);
            U16(body, static_cast<uint16_t>(channels * bits / 8));
            U16(body, bits);
        }
        body.insert(body.end(), extraChunk.begin(), extraChunk.end());
        if (withData) {
            body.insert(body.end(), {'d', 'a', 't', 'a'});
            // The override changes only the size the chunk claims. The bytes appended are still
            // those of data, and the RIFF size is still counted from the real body.
            U32(body, dataSizeOverride >= 0 ? static_cast<uint32_t>(dataSizeOverride)
                                            : static_cast<uint32_t>(data.size()));
            body.insert(body.end(), data.begin(), data.end());
        }
        std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
        U32(out, static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
};

TEST(Wav, WrittenClipsReadBackAt16BitPrecision) {
    synth::ClipData clip{"x", 44100, {}};
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.9f);
    clip.samples.push_back(3.0f);  // out of range: clamped when written
    const auto bytes = synth::EncodeWav(clip);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44; each mono sample
    // then takes 2 bytes.
    EXPECT_EQ(bytes.size(), 44u + 2u * clip.samples.size());
    std::string error;
    const auto back = synth::DecodeWav(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 44100);
    ASSERT_EQ(back->samples.size(), clip.samples.size());
    // The tolerance is two 16-bit steps, about 0.00006. The loop stops at 1000 to leave out the
    // clamped sample, whose source value of 3.0 can't come back.
    for (size_t i = 0; i < 1000; ++i) ASSERT_NEAR(back->samples[i], clip.samples[i], 2.0f / 32768.0f);
    // Full scale in 16 bits is 32767, which may read back as 32767 / 32768 = 0.99997, hence the
    // small tolerance.
    EXPECT_NEAR(back->samples.back(), 1.0f, 1e-4f);
}

TEST(Wav, ReadsEverySampleSizeAndAveragesChannels) {
    struct Case {
        uint16_t format, bits;
        std::vector<uint8_t> frame;  // one stereo frame: left, right
        float expected;
    };
    float half = 0.5f, quarter = -0.25f;
    std::vector<uint8_t> f32(8);
    // The floats are copied as they lie in memory, which is the file's byte order on a
    // little-endian machine.
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &quarter, 4);
    // Each expected value is the mean of the two channels. 8-bit samples are unsigned around 128,
    // so 192 gives (192 - 128) / 128 = 0.5 and 64 gives -0.5. In the 24-bit row 0xC00000 is
    // negative, so a reader that forgot to extend the sign would miss 0.0.
    const Case cases[] = {
        {1, 8, {192, 64}, 0.0f},                          // +0.5 and -0.5
        {1, 16, {0x00, 0x40, 0x00, 0x40}, 0.5f},          // 16384 twice
        {1, 24, {0, 0, 0x40, 0, 0, 0xC0}, 0.0f},          // +0.5 and -0.5
        {1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0x20}, 0.375f},  // 0.5 and 0.25
        {3, 32, f32, 0.125f},
    };
    for (const Case& c : cases) {
        WavBuilder w;
        w.format = c.format;
        w.bits = c.bits;
        w.channels = 2;
        w.data = c.frame;
        std::string error;
        const auto clip = synth::DecodeWav(w.Build(), &error);
        ASSERT_TRUE(clip) << c.bits << ": " << error;
        ASSERT_EQ(clip->samples.size(), 1u) << c.bits;
        EXPECT_NEAR(clip->samples[0], c.expected, 1e-4f) << c.bits;
        EXPECT_EQ(clip->sampleRate, 22050);
    }
}

TEST(Wav, SkipsUnknownChunksIncludingOddSizedOnes) {
    WavBuilder w;
    // A reader that stepped over the stated 3 bytes alone would land on the pad byte and not
    // recognise "data" after it.
    w.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // 3 bytes plus the pad byte
    w.data = {0x00, 0x40};
    const auto clip = synth::DecodeWav(w.Build());
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples.size(), 1u);
    EXPECT_NEAR(clip->samples[0], 0.5f, 1e-4f);
}

TEST(Wav, ACutOffDataChunkKeepsOnlyTheBytesThere) {
    WavBuilder w;
    w.data = {0x00, 0x40, 0x00, 0x40, 0x00};  // two whole frames and a stray byte
    w.dataSizeOverride = 0x7FFFFFF0;          // claims far more than the file holds
    const auto clip = synth::DecodeWav(w.Build());
    ASSERT_TRUE(clip);
    // A 16-bit mono frame takes 2 bytes, so the 5 bytes present give 2 samples and the odd one is
    // dropped, whatever the claimed size.
    EXPECT_EQ(clip->samples.size(), 2u);
}

TEST(Wav, RefusesDamagedOrUnsupportedFilesWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // The builder is taken by value and built at once, so a case owns its bytes and later changes
    // to w can't reach it.
    auto add = [&cases](const char* what, WavBuilder w) { cases.push_back({what, w.Build()}); };
    cases.push_back({"empty", {}});
    cases.push_back({"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}});
    // A good file with one silent sample. The cases below copy it and spoil one thing each, so a
    // refusal can be traced to that one change.
    WavBuilder w;
    w.data = {0, 0};
    WavBuilder noFormat = w;
    noFormat.withFormat = false;
    add("no format", noFormat);
    WavBuilder noData = w;
    noData.withData = false;
    add("no data", noData);
    WavBuilder adpcm = w;
    adpcm.format = 2;
    add("compressed", adpcm);
    WavBuilder bits12 = w;
    bits12.bits = 12;
    add("12-bit", bits12);
    WavBuilder float64 = w;
    float64.format = 3;
    float64.bits = 64;
    add("double", float64);
    WavBuilder mute = w;
    // Zero channels also makes the frame size 0, which a decoder must catch before dividing by it.
    mute.channels = 0;
    add("no channels", mute);
    WavBuilder slow = w;
    slow.rate = 10;
    add("rate", slow);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(synth::DecodeWav(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Every prefix of a good file is either refused or read within its bytes (ASan would catch an overread).
    const std::vector<uint8_t> good = w.Build();
    // The full 46 bytes are left out, so n runs from 0 to 45. Each prefix gets a vector of its own
    // exact size, which puts the first byte past the cut outside the allocation.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        const auto clip = synth::DecodeWav(cut);
        if (clip) {
            // The good file holds a single sample, so no prefix can rightly give more.
            EXPECT_LE(clip->samples.size(), 1u);
        }
    }
}

TEST(Wav, FilesRoundTripAndMissingFilesReportIt) {
    // A name of its own, so test runs side by side never share the file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("astro_wav_test_" + std::to_string(std::random_device{}()) + ".wav"))
                                 .string();
    synth::ClipData clip{"t", 22050, {0.0f, 0.25f, -0.25f}};
    ASSERT_TRUE(synth::WriteWav(clip, path));
    const auto back = synth::ReadWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples.size(), 3u);
    EXPECT_EQ(back->sampleRate, 22050);
    std::remove(path.c_str());
    std::string error;
    // The file was just removed, so the path is known to be missing.
    EXPECT_FALSE(synth::ReadWav(path, &error));
    EXPECT_EQ(error, "cannot open file");
}

}  // namespace
