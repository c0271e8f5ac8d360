// Voice lines: the game must still run without its voice files, so every load has a synthesised answer.
#include "audio/synth/voice_lines.hpp"

#include <algorithm>
#include <cmath>

#include "audio/synth/dsp.hpp"
#include "audio/synth/effect_clips.hpp"
#include "audio/synth/wav.hpp"

namespace synth {

namespace {

// Provides the table of voice lines and loads one by clip name, making a synthesised clip when its
// file gives no samples. LoadVoiceClip looks the name up in the table, reads the WAV from the
// given directory and brings it to the synth rate with Resample. If the read fails or holds no
// samples, MakeVoiceFallback builds a pattern by adding Beep tones into a silent buffer. The clip
// names in the table and those tested in MakeVoiceFallback must match, or a missing file yields an
// empty clip.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A beep: square-ish tone with a soft envelope, added at `start`.
void Beep(std::vector<float>& s, float start, float length, float hz, float hzEnd, float amp) {
    const size_t i0 = static_cast<size_t>(SamplesOf(start));
    const size_t n = static_cast<size_t>(SamplesOf(length));
    Oscillator osc(Wave::kSquare);
    OnePole lp;
    lp.SetCutoff(3000.0f);
    for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // Attack takes the first 1/40 of the beep and release the last 1/20: for 0.16 s that is 4
        // ms up and 8 ms down. The envelope starts at zero, so overlapping beeps join without a
        // step.
        const float env = std::min({1.0f, u * 40.0f, (1.0f - u) * 20.0f});
        s[i0 + i] += amp * env * lp.Low(osc.Next(hz + (hzEnd - hz) * u, 0.4f));
    }
}

}  // namespace

const std::vector<VoiceLine>& VoiceLines() {
    static const std::vector<VoiceLine> lines = {
        {"audioClipVoiceAlienDetected", "alien_detected.wav", "Alien detected."},
        {"audioClipVoiceComplete", "level_complete.wav", "Level complete."},
        {"audioClipVoiceMalfunction", "malfunction.wav", "Malfunction."},
    };
    return lines;
}

// No trailing slash, since LoadVoiceClip adds its own before the file name.
std::string VoiceDirectory(const std::string& sourceRoot) {
    return sourceRoot + "/audio/voices";
}

ClipData Resample(const ClipData& clip, int rate) {
    if (rate <= 0 || clip.sampleRate <= 0 || clip.sampleRate == rate || clip.samples.empty()) {
        ClipData same = clip;
        // With no samples there is nothing to convert, so only the rate label changes.
        if (rate > 0 && clip.samples.empty()) same.sampleRate = rate;
        return same;
    }
    const double step = static_cast<double>(clip.sampleRate) / rate;
    const size_t n = static_cast<size_t>(static_cast<double>(clip.samples.size()) / step);
    ClipData out{clip.name, rate, std::vector<float>(n)};
    for (size_t i = 0; i < n; ++i) {
        const double p = static_cast<double>(i) * step;
        const size_t k = static_cast<size_t>(p);
        const float t = static_cast<float>(p - static_cast<double>(k));
        // The last source sample has no right neighbour and is held. Going from 4 samples at 22050
        // Hz to 44100, step is 0.5 and output 7 sits at 3.5, so b falls back to sample 3.
        const float a = clip.samples[k], b = k + 1 < clip.samples.size() ? clip.samples[k + 1] : a;
        out.samples[i] = a + (b - a) * t;
    }
    return out;
}

ClipData MakeVoiceFallback(std::string_view clipName) {
    ClipData clip{std::string(clipName), kSampleRate, {}};
    if (clipName == "audioClipVoiceAlienDetected") {
        clip.samples.assign(static_cast<size_t>(SamplesOf(0.9)), 0.0f);
        for (int i = 0; i < 4; ++i) {
            Beep(clip.samples, 0.2f * static_cast<float>(i), 0.16f, i % 2 ? 660.0f : 880.0f,
                 i % 2 ? 620.0f : 940.0f, 0.5f);
        }
    } else if (clipName == "audioClipVoiceComplete") {
        clip.samples.assign(static_cast<size_t>(SamplesOf(1.0)), 0.0f);
        static constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int i = 0; i < 4; ++i) {
            Beep(clip.samples, 0.12f * static_cast<float>(i), i == 3 ? 0.5f : 0.14f, kNotes[i], kNotes[i],
                 0.5f);
        }
    } else if (clipName == "audioClipVoiceMalfunction") {
        clip.samples.assign(static_cast<size_t>(SamplesOf(1.1)), 0.0f);
        for (int i = 0; i < 3; ++i) {
            // Each tone starts half an octave below the last, at 440, 311 and 220 Hz, and sags to
            // 85% of its pitch.
            const float hz = 440.0f / std::exp2(static_cast<float>(i) * 0.5f);
            Beep(clip.samples, 0.3f * static_cast<float>(i), 0.28f, hz, hz * 0.85f, 0.5f);
        }
        // A buzz under the tones says "broken" rather than "notice".
        Noise noise(7);
        for (size_t i = 0; i < clip.samples.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
            clip.samples[i] += 0.12f * std::sin(kTwoPi * 50.0f * t) * noise.Next();
        }
    } else {
        return clip;
    }
    // Normalising follows the fades, so the peak is measured on the samples as they will be
    // played.
    FadeEdges(clip.samples, SamplesOf(0.002), SamplesOf(0.02));
    Normalise(clip.samples, kEffectPeak);
    return clip;
}

ClipData LoadVoiceClip(std::string_view clipName, const std::string& directory, bool* usedFallback) {
    const auto& lines = VoiceLines();
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [clipName](const VoiceLine& l) { return l.clipName == clipName; });
    // Set before any early return, so an unknown name also reports true; only a decoded file
    // clears it.
    if (usedFallback) *usedFallback = true;
    if (it == lines.end()) return ClipData{std::string(clipName), kSampleRate, {}};
    std::optional<ClipData> wav = ReadWav(directory + "/" + std::string(it->fileName));
    if (!wav || wav->samples.empty()) return MakeVoiceFallback(clipName);
    ClipData clip = Resample(*wav, kSampleRate);
    clip.name = std::string(clipName);
    if (usedFallback) *usedFallback = false;
    return clip;
}

}  // namespace synth
