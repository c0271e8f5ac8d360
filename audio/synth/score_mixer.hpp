// Score mixer: a score's notes mixed in time order with their sends, echo and reverb, a block at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/synth/dsp.hpp"
#include "audio/synth/score.hpp"

namespace synth {

/// Turns a score into its mixed samples before levelling, from the first sample to the last, in blocks of any
/// size. Each note is rendered on its own into a buffer no longer than the note; the dry and send buses are
/// rings as long as the longest note, so the memory held is a few notes, not the piece. With more than one
/// thread, workers render notes a little ahead of the mix; the sums, and so the bytes, do not depend on the
/// thread count or the block sizes. The score must outlive the mixer.
class ScoreMixer {
  public:
    explicit ScoreMixer(const Score& score, int threads = 1);
    ~ScoreMixer();
    ScoreMixer(const ScoreMixer&) = delete;
    ScoreMixer& operator=(const ScoreMixer&) = delete;

    /// Samples in the piece.
    [[nodiscard]] size_t Length() const { return length_; }
    /// Samples already mixed.
    [[nodiscard]] size_t Position() const { return done_; }
    /// Writes the next samples into out[0 .. n) and returns how many (fewer only at the end).
    size_t Mix(float* out, size_t n);

  private:
    struct NoteJob {
        const ScorePart* part = nullptr;
        const NoteEvent* note = nullptr;
        size_t lo = 0, hi = 0;  // samples of the piece the note sounds in
        uint32_t seed = 0;
        std::vector<float> samples;
        bool ready = false;
    };
    void PlanJobs(const Score& score);
    void StartWorkers(int threads);
    void Worker();
    NoteJob& Take(size_t index);
    void Release(NoteJob& job);
    void Finish(size_t upTo, float* out);
    void Add(const NoteJob& job);

    size_t length_ = 0;
    std::vector<NoteJob> jobs_;
    size_t nextJob_ = 0;        // the first job not yet mixed
    std::vector<float> spare_;  // the note buffer of a mixer without workers
    size_t ring_ = 1, delayRing_ = 1;
    std::vector<float> dry_, reverbBus_, delayBus_;
    Reverb reverb_;
    Delay echo_;
    OnePole dc_;
    size_t done_ = 0;      // samples of the piece mixed and handed out
    size_t outStart_ = 0;  // the piece's sample at out[0] of the current Mix call

    // Workers (none with one thread): they render jobs in order, at most `window_` ahead of the mix.
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable cv_;
    size_t handed_ = 0;  // the next job a worker takes
    size_t window_ = 0;
    bool stop_ = false;
};

}  // namespace synth
