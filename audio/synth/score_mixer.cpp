// Score mixer: notes in start order, each mixed once every sample before its start is final.
#include "audio/synth/score_mixer.hpp"

#include <algorithm>

namespace synth {

ScoreMixer::ScoreMixer(const Score& score, int threads)
    : length_(static_cast<size_t>(std::max(0, SamplesOf(score.seconds)))),
      reverb_(score.reverbSize, 0.45f),
      echo_(static_cast<float>(score.echoSeconds), 0.35f, 1.0f) {
    dc_.SetCutoff(20.0f);
    PlanJobs(score);
    // A sample leaves the rings, through the echo and the reverb into the output, once no note still to come
    // can reach it; so they need only be as long as the longest note that feeds them (the echo is fed by
    // fewer parts, mostly short notes).
    for (const NoteJob& j : jobs_) {
        ring_ = std::max(ring_, j.hi - j.lo);
        if (j.part->delaySend != 0.0f) delayRing_ = std::max(delayRing_, j.hi - j.lo);
    }
    dry_.assign(ring_, 0.0f);
    reverbBus_.assign(ring_, 0.0f);
    delayBus_.assign(delayRing_, 0.0f);
    StartWorkers(std::min(threads, static_cast<int>(jobs_.size())));
}

ScoreMixer::~ScoreMixer() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void ScoreMixer::PlanJobs(const Score& score) {
    uint32_t seed = 1;
    for (const ScorePart& p : score.parts) {
        for (const NoteEvent& note : p.notes) {
            const size_t lo = static_cast<size_t>(std::max(0, SamplesOf(note.start)));
            const size_t hi = std::min(
                length_,
                static_cast<size_t>(std::max(0, SamplesOf(note.start + note.length + TailOf(p.instrument)))));
            if (lo < hi) jobs_.push_back(NoteJob{&p, &note, lo, hi, seed, {}, false});
            ++seed;
        }
    }
    // Stable, so notes starting together keep part order and the sums do not depend on the sort.
    std::stable_sort(jobs_.begin(), jobs_.end(),
                     [](const NoteJob& a, const NoteJob& b) { return a.lo < b.lo; });
}

void ScoreMixer::StartWorkers(int threads) {
    if (threads <= 1) return;
    // Notes are short, so a few per thread keep the workers busy for little memory.
    window_ = static_cast<size_t>(threads) * 8;
    for (int t = 0; t < threads; ++t) pool_.emplace_back([this] { Worker(); });
}

void ScoreMixer::Worker() {
    for (;;) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stop_ || handed_ >= jobs_.size() || handed_ < nextJob_ + window_; });
        if (stop_ || handed_ >= jobs_.size()) return;
        NoteJob& j = jobs_[handed_++];
        lock.unlock();
        j.samples.assign(j.hi - j.lo, 0.0f);
        RenderNote(j.part->instrument, *j.note, 1.0f, j.samples, j.seed, j.lo);
        lock.lock();
        j.ready = true;
        cv_.notify_all();
    }
}

ScoreMixer::NoteJob& ScoreMixer::Take(size_t index) {
    NoteJob& j = jobs_[index];
    if (pool_.empty()) {
        // On one thread every note renders into the same buffer, which stops growing at the longest note.
        j.samples.swap(spare_);
        j.samples.assign(j.hi - j.lo, 0.0f);
        RenderNote(j.part->instrument, *j.note, 1.0f, j.samples, j.seed, j.lo);
        return j;
    }
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&j] { return j.ready; });
    return j;
}

void ScoreMixer::Release(NoteJob& job) {
    if (pool_.empty()) {
        spare_.swap(job.samples);
        ++nextJob_;
        return;
    }
    std::vector<float>().swap(job.samples);
    {
        const std::lock_guard lock(mutex_);
        ++nextJob_;
    }
    cv_.notify_all();
}

void ScoreMixer::Finish(size_t upTo, float* out) {
    // The echo feeds the reverb a little, so it is worked out first.
    for (; done_ < upTo; ++done_) {
        const size_t r = done_ % ring_, d = done_ % delayRing_;
        const float echoed = echo_.Process(delayBus_[d]) - delayBus_[d];
        const float wet = reverb_.Process(reverbBus_[r] + echoed * 0.3f);
        out[done_ - outStart_] = dc_.High(dry_[r] + 0.9f * wet + echoed * 0.6f);
        dry_[r] = 0.0f;
        reverbBus_[r] = 0.0f;
        delayBus_[d] = 0.0f;
    }
}

void ScoreMixer::Add(const NoteJob& job) {
    const ScorePart& p = *job.part;
    size_t r = job.lo % ring_;
    for (size_t i = 0; i < job.samples.size(); ++i) {
        const float x = job.samples[i] * p.gain;
        dry_[r] += x;
        reverbBus_[r] += x * p.reverbSend;
        if (++r == ring_) r = 0;
    }
    // Adding nothing to the echo's bus would change no sum, so parts that send none skip it.
    if (p.delaySend == 0.0f) return;
    size_t d = job.lo % delayRing_;
    for (size_t i = 0; i < job.samples.size(); ++i) {
        delayBus_[d] += job.samples[i] * p.gain * p.delaySend;
        if (++d == delayRing_) d = 0;
    }
}

size_t ScoreMixer::Mix(float* out, size_t n) {
    const size_t end = std::min(length_, done_ + std::min(n, length_ - done_));
    outStart_ = done_;
    // nextJob_ only moves on this thread; workers merely read it under the lock.
    while (nextJob_ < jobs_.size() && jobs_[nextJob_].lo < end) {
        NoteJob& j = Take(nextJob_);
        Finish(j.lo, out);
        Add(j);
        Release(j);
    }
    Finish(end, out);
    return end - outStart_;
}

}  // namespace synth
