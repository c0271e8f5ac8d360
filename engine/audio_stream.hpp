// AudioStream: samples of a clip made while it plays, for sounds too long to hold whole (music).
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

/// One playing of a streamed clip, read from its start sample onwards. Reading never waits: samples that are
/// not made yet are simply not there. A stream may outlive the clip and the source that opened it.
class AudioStream {
  public:
    virtual ~AudioStream() = default;
    /// Copies up to n next samples (mono, kAudioSampleRate, -1..1) into out; returns how many were ready.
    virtual size_t read(float* out, size_t n) = 0;
    /// True once every sample up to the clip's end has been read.
    [[nodiscard]] virtual bool ended() const = 0;
};

/// What makes the streams of one clip.
class AudioStreamSource {
  public:
    virtual ~AudioStreamSource() = default;
    /// True when a stream can be opened now (a source may need time to prepare).
    [[nodiscard]] virtual bool ready() const = 0;
    /// A new stream from sample `start` of the clip; nullptr while not ready.
    virtual std::unique_ptr<AudioStream> open(size_t start) = 0;
};

}  // namespace engine
