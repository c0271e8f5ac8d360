// Score: one dry bus and two send buses; the limiter works on the sum so loud passages bend instead of clip.
#include "audio/synth/score.hpp"

#include <algorithm>

#include "audio/synth/dsp.hpp"

namespace synth {

ClipData RenderScore(const Score& score) {
    const size_t n = static_cast<size_t>(std::max(0, SamplesOf(score.seconds)));
    std::vector<float> dry(n, 0.0f), reverbBus(n, 0.0f), delayBus(n, 0.0f), part(n, 0.0f);
    uint32_t seed = 1;
    for (const ScorePart& p : score.parts) {
        // Only the stretch this part sounds in is cleared, rendered and mixed.
        size_t lo = n, hi = 0;
        for (const NoteEvent& note : p.notes) {
            lo = std::min(lo, static_cast<size_t>(std::max(0, SamplesOf(note.start))));
            hi = std::max(hi, static_cast<size_t>(
                                  std::max(0, SamplesOf(note.start + note.length + TailOf(p.instrument)))));
        }
        hi = std::min(hi, n);
        if (lo >= hi) continue;
        std::fill(part.begin() + static_cast<std::ptrdiff_t>(lo),
                  part.begin() + static_cast<std::ptrdiff_t>(hi), 0.0f);
        for (const NoteEvent& note : p.notes) RenderNote(p.instrument, note, 1.0f, part, seed++);
        for (size_t i = lo; i < hi; ++i) {
            const float x = part[i] * p.gain;
            dry[i] += x;
            reverbBus[i] += x * p.reverbSend;
            delayBus[i] += x * p.delaySend;
        }
    }
    Reverb reverb(score.reverbSize, 0.45f);
    Delay echo(static_cast<float>(score.echoSeconds), 0.35f, 1.0f);
    OnePole dc;
    dc.SetCutoff(20.0f);
    ClipData clip{score.name, kSampleRate, std::move(dry)};
    for (size_t i = 0; i < n; ++i) {
        const float echoed = echo.Process(delayBus[i]) - delayBus[i];
        clip.samples[i] =
            dc.High(clip.samples[i] + 0.9f * reverb.Process(reverbBus[i] + echoed * 0.3f) + echoed * 0.6f);
    }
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
