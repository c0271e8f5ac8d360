// Score: one dry bus and two send buses; the limiter works on the sum so loud passages bend instead of clip.
#include "audio/synth/score.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/synth/dsp.hpp"

namespace synth {

namespace {

// One note, rendered on its own into a buffer no longer than the note and mixed in time order; the buses then
// only need to hold the notes still sounding instead of the whole piece.
struct NoteJob {
    const ScorePart* part = nullptr;
    const NoteEvent* note = nullptr;
    size_t lo = 0, hi = 0;  // samples of the piece the note sounds in
    uint32_t seed = 0;
    std::vector<float> samples;
    bool ready = false;

    void Render() {
        samples.assign(hi - lo, 0.0f);
        RenderNote(part->instrument, *note, 1.0f, samples, seed, lo);
    }
};

std::vector<NoteJob> PlanJobs(const Score& score, size_t n) {
    std::vector<NoteJob> jobs;
    uint32_t seed = 1;
    for (const ScorePart& p : score.parts) {
        for (const NoteEvent& note : p.notes) {
            const size_t lo = static_cast<size_t>(std::max(0, SamplesOf(note.start)));
            const size_t hi = std::min(
                n,
                static_cast<size_t>(std::max(0, SamplesOf(note.start + note.length + TailOf(p.instrument)))));
            if (lo < hi) jobs.push_back(NoteJob{&p, &note, lo, hi, seed, {}, false});
            ++seed;
        }
    }
    // Stable, so notes starting together keep part order and the sums do not depend on the sort.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const NoteJob& a, const NoteJob& b) { return a.lo < b.lo; });
    return jobs;
}

// Workers render notes ahead of the mixer, a bounded number at a time; the mixer takes them strictly in job
// order, which keeps the sums, and so the bytes, independent of the thread count.
template <class Mix>
void RenderJobs(std::vector<NoteJob>& jobs, int threads, Mix&& mix) {
    if (threads <= 1) {
        for (NoteJob& j : jobs) {
            j.Render();
            mix(j);
            std::vector<float>().swap(j.samples);
        }
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    size_t next = 0, mixed = 0;
    // Notes are short, so a few per thread keep the workers busy for little memory.
    const size_t window = static_cast<size_t>(threads) * 8;
    auto worker = [&] {
        for (;;) {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return next >= jobs.size() || next < mixed + window; });
            if (next >= jobs.size()) return;
            NoteJob& j = jobs[next++];
            lock.unlock();
            j.Render();
            lock.lock();
            j.ready = true;
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (NoteJob& j : jobs) {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&j] { return j.ready; });
        }
        mix(j);
        std::vector<float>().swap(j.samples);
        std::lock_guard lock(m);
        ++mixed;
        cv.notify_all();
    }
    for (std::thread& t : pool) t.join();
}

}  // namespace

ClipData RenderScore(const Score& score, int threads) {
    const size_t n = static_cast<size_t>(std::max(0, SamplesOf(score.seconds)));
    std::vector<NoteJob> jobs = PlanJobs(score, n);
    // The send buses are rings as long as the longest note: a sample leaves them, through the echo and the
    // reverb into the dry bus, once no note still to come can reach it.
    size_t ring = 1;
    for (const NoteJob& j : jobs) ring = std::max(ring, j.hi - j.lo);
    std::vector<float> reverbBus(ring, 0.0f), delayBus(ring, 0.0f);
    ClipData clip{score.name, kSampleRate, std::vector<float>(n, 0.0f)};
    std::vector<float>& dry = clip.samples;

    Reverb reverb(score.reverbSize, 0.45f);
    Delay echo(static_cast<float>(score.echoSeconds), 0.35f, 1.0f);
    OnePole dc;
    dc.SetCutoff(20.0f);
    size_t done = 0;
    // The echo feeds the reverb a little, so it is worked out first.
    auto finish = [&](size_t upTo) {
        for (; done < upTo; ++done) {
            const size_t r = done % ring;
            const float echoed = echo.Process(delayBus[r]) - delayBus[r];
            const float wet = reverb.Process(reverbBus[r] + echoed * 0.3f);
            dry[done] = dc.High(dry[done] + 0.9f * wet + echoed * 0.6f);
            reverbBus[r] = 0.0f;
            delayBus[r] = 0.0f;
        }
    };
    const int want = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    RenderJobs(jobs, std::clamp(want, 1, std::min(6, static_cast<int>(std::max<size_t>(jobs.size(), 1)))),
               [&](const NoteJob& j) {
                   finish(j.lo);
                   const ScorePart& p = *j.part;
                   size_t r = j.lo % ring;
                   for (size_t i = j.lo; i < j.hi; ++i) {
                       const float x = j.samples[i - j.lo] * p.gain;
                       dry[i] += x;
                       reverbBus[r] += x * p.reverbSend;
                       delayBus[r] += x * p.delaySend;
                       if (++r == ring) r = 0;
                   }
               });
    finish(n);
    std::vector<float>().swap(reverbBus);
    std::vector<float>().swap(delayBus);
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
