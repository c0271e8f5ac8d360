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
#include "engine/threads.hpp"

namespace synth {
class ScoreMeasure;
class ScoreStream;
}  // namespace synth

/// The order tracks of one rotation are prepared in, so that measuring a track never overlaps the rendering
/// of another: the next one is measured once a stream of the one before has stopped rendering (in its last
/// seconds or the gap after it), and a track asked for before it is ready goes first.
class MusicTurns {
  public:
    explicit MusicTurns(int tracks);
    /// A stream of `track` has stopped rendering (it reached the end or was closed).
    void Done(int track);
    /// `track` was wanted before it was ready.
    void Ask(int track);
    /// Waits until a track should be prepared and returns it, or -1 once stopped. `ready(t)` says whether
    /// track t is prepared already.
    template <class Ready>
    int Next(Ready&& ready);
    /// Next without waiting: -1 when no track is due yet (or once stopped).
    template <class Ready>
    int TryNext(Ready&& ready);
    /// Wakes and ends Next for good.
    void Stop();

  private:
    template <class Ready>
    int Pick(Ready&& ready);

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<bool> done_, asked_;
    bool stop_ = false;
};

template <class Ready>
int MusicTurns::Pick(Ready&& ready) {
    const int n = static_cast<int>(done_.size());
    int pick = -1;
    for (int t = 0; t < n && pick < 0; ++t) {
        if (asked_[static_cast<size_t>(t)] && !ready(t)) pick = t;
        asked_[static_cast<size_t>(t)] = false;
    }
    for (int t = 0; t < n && pick < 0; ++t) {
        if (done_[static_cast<size_t>(t)] && !ready((t + 1) % n)) pick = (t + 1) % n;
        done_[static_cast<size_t>(t)] = false;
    }
    return pick;
}

template <class Ready>
int MusicTurns::Next(Ready&& ready) {
    std::unique_lock lock(mutex_);
    int pick = -1;
    cv_.wait(lock, [&] {
        if (stop_) return true;
        pick = Pick(ready);
        return pick >= 0;
    });
    return stop_ ? -1 : pick;
}

template <class Ready>
int MusicTurns::TryNext(Ready&& ready) {
    const std::lock_guard lock(mutex_);
    return stop_ ? -1 : Pick(ready);
}

/// The streams of one music track. Prepare() measures the track's levels and keeps its first half second,
/// so that a stream opened at the start has samples at once and the device never waits for the first block.
/// Until then the source is not ready.
class MusicTrackSource : public engine::AudioStreamSource {
  public:
    /// Samples of the opening kept by Prepare (half a second).
    static constexpr size_t kHeadSamples = 22050;

    /// `turns` (optional) hears when this track, number `index` of the rotation, is asked for or streamed.
    explicit MusicTrackSource(synth::Score score, std::shared_ptr<MusicTurns> turns = nullptr, int index = 0);
    ~MusicTrackSource() override;
    /// Samples in the track.
    [[nodiscard]] size_t length() const { return length_; }
    /// Seconds in the track.
    [[nodiscard]] double seconds() const;
    /// Mixes the track once to learn its levels, on up to `threads` threads; any thread, once.
    void Prepare(int threads);
    /// Prepare a step at a time, on the thread that reads the streams: mixes at least `samples` more and
    /// returns true once ready. Not to be mixed with Prepare on another thread.
    bool PrepareStep(size_t samples);

    [[nodiscard]] bool ready() const override { return ready_.load(std::memory_order_acquire); }
    /// nullptr while not ready, and then the track counts as asked for.
    std::unique_ptr<engine::AudioStream> open(size_t start) override;

  private:
    const synth::Score score_;
    const size_t length_;
    const std::shared_ptr<MusicTurns> turns_;
    const int index_;
    synth::ScoreLevels levels_;
    std::shared_ptr<const std::vector<float>> head_;
    std::unique_ptr<synth::ScoreMeasure> measure_;  // PrepareStep's, while it measures
    std::atomic<bool> ready_{false};
};

/// One playing of a track: the opening comes from the source's head, the rest from a thread that renders
/// blocks into a queue of about a second and waits while it is full; or, with no thread to render on, from
/// the reader's own calls, as much as each asks for.
class MusicTrackStream : public engine::AudioStream {
  public:
    /// Samples rendered ahead of the reader at most.
    static constexpr size_t kAheadSamples = 44100;
    /// Samples the thread renders at a time.
    static constexpr size_t kBlockSamples = 4096;

    /// `turns` hears (as track `index`) when the thread has stopped rendering.
    MusicTrackStream(const synth::Score& score, const synth::ScoreLevels& levels,
                     std::shared_ptr<const std::vector<float>> head, size_t start,
                     std::shared_ptr<MusicTurns> turns = nullptr, int index = 0,
                     bool background = engine::kThreadsAvailable);
    ~MusicTrackStream() override;
    MusicTrackStream(const MusicTrackStream&) = delete;
    MusicTrackStream& operator=(const MusicTrackStream&) = delete;

    size_t read(float* out, size_t n) override;
    [[nodiscard]] bool ended() const override { return next_ >= length_; }

  private:
    void Render(std::unique_ptr<synth::ScoreStream> stream, size_t from);
    size_t ReadInline(float* out, size_t n);
    void StoppedRendering();

    const std::shared_ptr<const std::vector<float>> head_;
    const size_t length_;
    size_t next_;  // the next sample read

    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<float> queue_;  // a ring of kAheadSamples
    size_t queueStart_ = 0, queued_ = 0;
    bool stop_ = false;
    std::thread thread_;

    // Without a thread: the renderer itself, the samples it still has to skip to reach the start, and who
    // hears when it stops.
    std::unique_ptr<synth::ScoreStream> inline_;
    size_t skip_ = 0;
    std::shared_ptr<MusicTurns> turns_;
    int index_ = 0;
};
