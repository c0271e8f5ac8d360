// AudioClip: a named sound: its length and (optionally) its mono samples or the streams that make them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Sample rate of all clip data.
inline constexpr int kAudioSampleRate = 44100;

class AudioStreamSource;

/// A sound to play. `samples` may be empty (a silent placeholder that still lasts `length` seconds); a clip
/// without samples but with a `stream` is made while it plays.
struct AudioClip {
    std::string name;
    float length = 0.f;                                 // seconds
    std::shared_ptr<const std::vector<float>> samples;  // mono, kAudioSampleRate, -1..1
    std::shared_ptr<AudioStreamSource> stream;
};

}  // namespace engine
