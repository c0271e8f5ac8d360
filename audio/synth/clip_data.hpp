// Clip data: a named mono float sound at a sample rate, as the synth and the WAV reader produce it.
#pragma once

#include <string>
#include <vector>

namespace synth {

/// Sample rate of everything the synth makes.
inline constexpr int kSampleRate = 44100;

/// A mono sound, samples -1 ... 1.
struct ClipData {
    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;

    /// Length in seconds.
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
    }
};

}  // namespace synth
