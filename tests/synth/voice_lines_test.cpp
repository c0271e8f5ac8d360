// Tests of the voice lines: the committed recordings load at the synth rate, and the game keeps a voice when
// they are missing or damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "audio/synth/dsp.hpp"
#include "audio/synth/voice_lines.hpp"

namespace {

const std::string kVoices = synth::VoiceDirectory(ASTRO_SOURCE_DIR);

TEST(VoiceLines, CommittedRecordingsLoadWithSensibleLengths) {
    ASSERT_EQ(synth::VoiceLines().size(), 3u);
    for (const synth::VoiceLine& line : synth::VoiceLines()) {
        SCOPED_TRACE(line.fileName);
        const std::filesystem::path file = std::filesystem::path(kVoices) / line.fileName;
        // Fatal, because file_size throws on a missing file.
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_LT(std::filesystem::file_size(file), 100u * 1024u);
        // Starts as the opposite of the expected result, so the check also proves that the loader
        // writes the flag. The next test starts it at false for the same reason.
        bool fallback = true;
        const synth::ClipData clip = synth::LoadVoiceClip(line.clipName, kVoices, &fallback);
        EXPECT_FALSE(fallback);
        EXPECT_EQ(clip.name, line.clipName);
        EXPECT_EQ(clip.sampleRate, synth::kSampleRate);
        EXPECT_GT(clip.Seconds(), 0.5);
        EXPECT_LT(clip.Seconds(), 3.0);
        EXPECT_GT(synth::Rms(clip.samples), 0.02f);
        EXPECT_LE(synth::Peak(clip.samples), 1.0f);
        EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
    }
}

TEST(VoiceLines, MissingOrDamagedFilesFallBackToBeeps) {
    // The random suffix keeps concurrent runs from sharing a directory, and so from deleting each
    // other's files in remove_all.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("astro_voice_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, which flushes the bytes to the file before any clip
        // is loaded.
        std::ofstream bad(dir / "malfunction.wav", std::ios::binary);
        bad << "RIFF\x10\0\0\0WAVEjunk";
    }
    for (const synth::VoiceLine& line : synth::VoiceLines()) {
        bool fallback = false;
        const synth::ClipData clip = synth::LoadVoiceClip(line.clipName, dir.string(), &fallback);
        EXPECT_TRUE(fallback) << line.clipName;
        EXPECT_EQ(clip.name, line.clipName);
        EXPECT_EQ(clip.samples, synth::MakeVoiceFallback(line.clipName).samples);
        EXPECT_GT(clip.Seconds(), 0.5);
        EXPECT_LE(synth::Peak(clip.samples), 1.0f);
        EXPECT_EQ(clip.samples.front(), 0.0f);
        EXPECT_EQ(clip.samples.back(), 0.0f);
    }
    std::filesystem::remove_all(dir);
    // The three stand-ins are told apart by ear, so they differ.
    EXPECT_NE(synth::MakeVoiceFallback("audioClipVoiceComplete").samples,
              synth::MakeVoiceFallback("audioClipVoiceMalfunction").samples);
    // A name outside the known lines gets an empty clip rather than beeps, even with the real
    // directory, yet still reports a fallback.
    bool fallback = false;
    EXPECT_TRUE(synth::LoadVoiceClip("audioClipVoiceHello", kVoices, &fallback).samples.empty());
    EXPECT_TRUE(fallback);
}

TEST(Resample, KeepsDurationAndShape) {
    synth::ClipData slow{"s", 22050, {}};
    // One second of a sine at about 70 Hz (0.02 * 22050 / 2 pi), slow enough that neighbouring
    // samples differ by at most about 0.02.
    for (int i = 0; i < 22050; ++i) slow.samples.push_back(std::sin(static_cast<float>(i) * 0.02f));
    const synth::ClipData fast = synth::Resample(slow, 44100);
    EXPECT_EQ(fast.sampleRate, 44100);
    EXPECT_NEAR(fast.Seconds(), slow.Seconds(), 1e-3);
    // Doubling the rate puts output sample 2i exactly on input sample i; the stride of 97
    // spot-checks the whole length.
    for (size_t i = 0; i + 1 < slow.samples.size(); i += 97)
        ASSERT_NEAR(fast.samples[2 * i], slow.samples[i], 1e-5f);
    // Output 201 falls at input position 100.5, so linear interpolation gives the mean of samples
    // 100 and 101.
    EXPECT_NEAR(fast.samples[201], 0.5f * (slow.samples[100] + slow.samples[101]), 1e-5f);
    // Resampling to the rate a clip already has must leave its samples exactly as they were.
    EXPECT_EQ(synth::Resample(slow, 22050).samples, slow.samples);
    EXPECT_TRUE(synth::Resample(synth::ClipData{}, 44100).samples.empty());
}

}  // namespace
