// Music streams: a music track made while it plays, a block ahead of the sound device on a thread of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/synth/score.hpp"
#include "engine/audio_stream.hpp"

namespace synth {
class ScoreStream;
}

/// The streams of one music track. Prepare() measures the track's levels and keeps its first half second,
/// so that a stream opened at the start has samples at once and the device never waits for the first block.
/// Until then the source is not ready.
class MusicTrackSource : public engine::AudioStreamSource {
  public:
    /// Samples of the opening kept by Prepare (half a second).
    static constexpr size_t kHeadSamples = 22050;

    explicit MusicTrackSource(synth::Score score);
    /// Samples in the track.
    [[nodiscard]] size_t length() const { return length_; }
    /// Seconds in the track.
    [[nodiscard]] double seconds() const;
    /// Mixes the track once to learn its levels, on up to `threads` threads; any thread, once.
    void Prepare(int threads);

    [[nodiscard]] bool ready() const override { return ready_.load(std::memory_order_acquire); }
    std::unique_ptr<engine::AudioStream> open(size_t start) override;

  private:
    const synth::Score score_;
    const size_t length_;
    synth::ScoreLevels levels_;
    std::shared_ptr<const std::vector<float>> head_;
    std::atomic<bool> ready_{false};
};

/// One playing of a track: the opening comes from the source's head, the rest from a thread that renders
/// blocks into a queue of about a second and waits while it is full.
class MusicTrackStream : public engine::AudioStream {
  public:
    /// Samples rendered ahead of the reader at most.
    static constexpr size_t kAheadSamples = 44100;
    /// Samples the thread renders at a time.
    static constexpr size_t kBlockSamples = 4096;

    MusicTrackStream(const synth::Score& score, const synth::ScoreLevels& levels,
                     std::shared_ptr<const std::vector<float>> head, size_t start);
    ~MusicTrackStream() override;
    MusicTrackStream(const MusicTrackStream&) = delete;
    MusicTrackStream& operator=(const MusicTrackStream&) = delete;

    size_t read(float* out, size_t n) override;
    [[nodiscard]] bool ended() const override { return next_ >= length_; }

  private:
    void Render(std::unique_ptr<synth::ScoreStream> stream, size_t from);

    const std::shared_ptr<const std::vector<float>> head_;
    const size_t length_;
    size_t next_;  // the next sample read

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<float> queue_;  // a ring of kAheadSamples
    size_t queueStart_ = 0, queued_ = 0;
    bool stop_ = false;
    std::thread thread_;
};
