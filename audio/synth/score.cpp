// Score: one dry bus and two send buses; the limiter works on the sum so loud passages bend instead of clip.
#include "audio/synth/score.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/synth/dsp.hpp"

namespace synth {

namespace {

// Gives a buffer's memory back: `v = {}` picks the initializer-list assignment, which keeps the capacity,
// and every part of a track would stay allocated until the whole track is mixed.
void Release(std::vector<float>& v) {
    std::vector<float>().swap(v);
}

// One part's stretch of the piece, rendered on its own and then mixed in part order.
struct PartJob {
    const ScorePart* part = nullptr;
    size_t lo = 0, hi = 0;  // samples of the piece the part sounds in
    uint32_t seed = 0;      // noise seed of its first note
    std::vector<float> samples;
    bool ready = false;

    void Render() {
        samples.assign(hi - lo, 0.0f);
        uint32_t s = seed;
        for (const NoteEvent& note : part->notes) RenderNote(part->instrument, note, 1.0f, samples, s++, lo);
    }
};

std::vector<PartJob> PlanJobs(const Score& score, size_t n) {
    std::vector<PartJob> jobs;
    uint32_t seed = 1;
    for (const ScorePart& p : score.parts) {
        size_t lo = n, hi = 0;
        for (const NoteEvent& note : p.notes) {
            lo = std::min(lo, static_cast<size_t>(std::max(0, SamplesOf(note.start))));
            hi = std::max(hi, static_cast<size_t>(
                                  std::max(0, SamplesOf(note.start + note.length + TailOf(p.instrument)))));
        }
        hi = std::min(hi, n);
        if (lo < hi) jobs.push_back(PartJob{&p, lo, hi, seed, {}, false});
        seed += static_cast<uint32_t>(p.notes.size());
    }
    return jobs;
}

// Workers render parts ahead of the mixer, at most `threads` parts at a time so memory stays bounded; the
// mixer adds them strictly in part order, which keeps the sums, and so the bytes, independent of the thread
// count.
template <class Mix>
void RenderJobs(std::vector<PartJob>& jobs, int threads, Mix&& mix) {
    if (threads <= 1) {
        for (PartJob& j : jobs) {
            j.Render();
            mix(j);
            Release(j.samples);
        }
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    size_t next = 0, mixed = 0;
    const size_t window = static_cast<size_t>(threads);
    auto worker = [&] {
        for (;;) {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return next >= jobs.size() || next < mixed + window; });
            if (next >= jobs.size()) return;
            PartJob& j = jobs[next++];
            lock.unlock();
            j.Render();
            lock.lock();
            j.ready = true;
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (PartJob& j : jobs) {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&j] { return j.ready; });
        }
        mix(j);
        Release(j.samples);
        std::lock_guard lock(m);
        ++mixed;
        cv.notify_all();
    }
    for (std::thread& t : pool) t.join();
}

}  // namespace

ClipData RenderScore(const Score& score, int threads) {
    const size_t n = static_cast<size_t>(std::max(0, SamplesOf(score.seconds)));
    std::vector<float> dry(n, 0.0f), reverbBus(n, 0.0f), delayBus(n, 0.0f);
    std::vector<PartJob> jobs = PlanJobs(score, n);
    const int want = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    RenderJobs(jobs, std::clamp(want, 1, std::min(6, static_cast<int>(std::max<size_t>(jobs.size(), 1)))),
               [&](const PartJob& j) {
                   const ScorePart& p = *j.part;
                   for (size_t i = j.lo; i < j.hi; ++i) {
                       const float x = j.samples[i - j.lo] * p.gain;
                       dry[i] += x;
                       reverbBus[i] += x * p.reverbSend;
                       delayBus[i] += x * p.delaySend;
                   }
               });
    Reverb reverb(score.reverbSize, 0.45f);
    Delay echo(static_cast<float>(score.echoSeconds), 0.35f, 1.0f);
    OnePole dc;
    dc.SetCutoff(20.0f);
    // The echo feeds the reverb a little, so it is worked out first; the reverb then runs in place.
    for (size_t i = 0; i < n; ++i) {
        const float echoed = echo.Process(delayBus[i]) - delayBus[i];
        delayBus[i] = echoed;
        reverbBus[i] += echoed * 0.3f;
    }
    reverb.ProcessBlock(reverbBus.data(), reverbBus.data(), n);
    ClipData clip{score.name, kSampleRate, std::move(dry)};
    for (size_t i = 0; i < n; ++i) {
        clip.samples[i] = dc.High(clip.samples[i] + 0.9f * reverbBus[i] + delayBus[i] * 0.6f);
    }
    Release(reverbBus);
    Release(delayBus);
    // Bring the body to a common loudness, round off what sticks out, then set the peak.
    const float rms = Rms(clip.samples);
    if (rms > 1e-6f) {
        const float k = 0.18f / rms;
        for (float& v : clip.samples) v *= k;
    }
    SoftLimit(clip.samples, 0.6f);
    Normalise(clip.samples, kMusicPeak);
    FadeEdges(clip.samples, SamplesOf(0.01), SamplesOf(1.5));
    return clip;
}

}  // namespace synth
