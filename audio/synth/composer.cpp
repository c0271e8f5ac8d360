// Composer: melodies are two-bar motifs of scale steps whose strong beats snap to the bar's chord, so one
// motif fits every chord it meets; repeating it, varying it and closing on the tonic gives each tune a shape.
#include "audio/synth/composer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace synth {

namespace {

// Turns a song plan into a score of timed notes. Writer's constructor draws two motifs from the
// seed and sets up a part per role; Write then goes through the sections bar by bar, and WriteBar
// calls the writers for bass, arpeggio, melody and drums, which append through Add. Notes are
// scale degrees until Pitch makes them MIDI numbers. melodyDegree_ carries the tune from one call
// to the next, so bars must be written in order. Chance comes from the seed alone, so the same
// plan gives the same score.
struct Hit {
    int step, length;  // sixteenths within a two-bar motif
};

// Rhythm templates: steady, syncopated, broad, busy.
const std::array<std::vector<Hit>, 4> kRhythms = {{
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}, {16, 4}, {20, 4}, {24, 8}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 8}, {16, 3}, {19, 3}, {22, 2}, {24, 8}},
    {{0, 8}, {8, 4}, {12, 4}, {16, 12}, {28, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}, {16, 2}, {18, 2}, {20, 4}, {24, 4}, {28, 4}},
}};

class Dice {
  public:
    // Neighbouring seeds are spread apart, and seed 0 starts from 12345: a state of zero would
    // stay zero through the shifts below.
    explicit Dice(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    // Gives 0 to n - 1; n must be positive. The remainder is taken unsigned, so it cannot be
    // negative.
    int Pick(int n) {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<int>(s_ % static_cast<uint32_t>(n));
    }

  private:
    uint32_t s_;
};

struct Motif {
    std::vector<Hit> rhythm;
    std::vector<int> contour;  // scale steps from the previous note
};

// The contour has one entry per hit and begins with 0, so a motif starts from the degree where the
// tune stands. Values repeated in kSteps are likelier: 1 and -1 fill three of the twelve places
// each, 3 and -3 one each.
Motif MakeMotif(int rhythm, uint32_t seed) {
    static constexpr int kSteps[] = {1, -1, 2, -2, 1, -1, 0, 3, -3, 1, 2, -1};
    Dice dice(seed);
    Motif m{kRhythms[static_cast<size_t>(std::clamp(rhythm, 0, 3))], {}};
    for (size_t i = 0; i < m.rhythm.size(); ++i) m.contour.push_back(i == 0 ? 0 : kSteps[dice.Pick(12)]);
    return m;
}

// Rounds down for a positive b, where plain division rounds toward zero: -1 by 7 gives -1, not 0.
// Pitch needs this for degrees below the tonic.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

class Writer {
  public:
    // Tunes start around degree 7, an octave above the root. A root of 48 puts that at 60 and
    // high_ stays 0; a root of 45 gives only 57, so high_ is 1 and lifts it to 69.
    explicit Writer(const SongPlan& plan)
        : plan_(plan), bar_(BarSeconds(plan.bpm)), step_(bar_ / 16.0), high_(plan.root + 12 >= 60 ? 0 : 1) {
        tunes_[0] = MakeMotif(plan.rhythmA, plan.seed * 7u + 1u);
        tunes_[1] = MakeMotif(plan.rhythmB, plan.seed * 7u + 2u);
        // Must keep the order of the Role enum, whose values index parts_.
        const std::pair<const char*, Instrument> roles[] = {{"pad", plan.pad},
                                                            {"bass", Instrument::kBass},
                                                            {"arp", plan.arp},
                                                            {"lead", plan.lead},
                                                            {"counter", plan.counter},
                                                            {"kick", Instrument::kKick},
                                                            {"snare", Instrument::kSnare},
                                                            {"hat", Instrument::kHat},
                                                            {"open hat", Instrument::kOpenHat},
                                                            {"drum", Instrument::kTom},
                                                            {"crash", Instrument::kCrash},
                                                            {"riser", Instrument::kRiser}};
        for (const auto& [role, instrument] : roles)
            parts_.push_back(ScorePart{role, instrument, 0.3f, 0.2f, 0.0f, {}});
        // Levels and sends per role.
        Set(kPad, 0.16f, 0.45f, 0.0f);
        Set(kBass, 0.34f, 0.05f, 0.0f);
        Set(kArp, 0.14f, 0.3f, 0.35f);
        Set(kLead, plan.leadGain, 0.3f, 0.3f);
        Set(kCounter, 0.2f, 0.5f, 0.2f);
        Set(kKick, 0.42f, 0.03f, 0.0f);
        Set(kSnare, 0.42f, 0.2f, 0.0f);
        Set(kHat, 0.15f, 0.05f, 0.0f);
        Set(kOpenHat, 0.1f, 0.1f, 0.0f);
        Set(kTom, 0.36f, 0.35f, 0.0f);
        Set(kCrash, 0.22f, 0.3f, 0.0f);
        Set(kRiser, 0.2f, 0.4f, 0.0f);
    }

    Score Write() {
        int bar = 0;
        for (const SectionPlan& s : plan_.sections) {
            // Each section starts its melody afresh: on degree 9 for tune 1, otherwise on 7.
            melodyDegree_ = 7 + (s.tune == 1 ? 2 : 0);
            // b counts within the section, bar through the whole song.
            for (int b = 0; b < s.bars; ++b, ++bar) WriteBar(s, b, bar);
        }
        Score score;
        score.name = plan_.name;
        // The extra three seconds leave room for notes held past the last bar, such as the closing
        // pad, which lasts two bars.
        score.seconds = static_cast<double>(bar) * bar_ + 3.0;
        score.echoSeconds = 0.75 * (bar_ / 4.0);  // a dotted eighth
        score.reverbSize = plan_.reverb;
        for (ScorePart& p : parts_) {
            // Parts without notes are left out. The others are moved from, so a Writer can write
            // only once.
            if (!p.notes.empty()) score.parts.push_back(std::move(p));
        }
        return score;
    }

  private:
    enum Role { kPad, kBass, kArp, kLead, kCounter, kKick, kSnare, kHat, kOpenHat, kTom, kCrash, kRiser };

    void Set(Role r, float gain, float reverb, float delay) {
        parts_[r].gain = gain;
        parts_[r].reverbSend = reverb;
        parts_[r].delaySend = delay;
    }

    // Start and length are in seconds. Drums, crash and riser pass pitch 0, and the drums and
    // crash length 0 as well.
    void Add(Role r, double start, double length, float pitch, float velocity) {
        parts_[r].notes.push_back(NoteEvent{start, length, pitch, velocity});
    }

    // MIDI pitch of a scale degree counted from the tonic (7 = an octave up), `octave` octaves above the
    // root.
    float Pitch(int degree, int octave) const {
        // Degree 9 splits into octave 1 and step 2, degree -1 into octave -1 and step 6, so the
        // index into the scale stays within 0 to 6.
        const int o = FloorDiv(degree, 7), d = degree - 7 * o;
        return static_cast<float>(plan_.root + 12 * (o + octave) + plan_.scale[static_cast<size_t>(d)]);
    }

    // The chord tone nearest to a degree (triad on the chord's root degree).
    static int Snap(int degree, int chord) {
        // Neighbouring chord tones are at most three degrees apart, so the window always holds
        // one. On a tie the lower wins: degree 8 over chord 0 goes to 7, not 9.
        int best = degree, bestDist = 99;
        for (int d = degree - 3; d <= degree + 3; ++d) {
            const int rel = ((d - chord) % 7 + 7) % 7;
            if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDist)
                best = d, bestDist = std::abs(d - degree);
        }
        return best;
    }

    static int ChordOf(const SectionPlan& s, int b) {
        // The chords repeat when the section is longer than their list; with no chords the tonic
        // is used throughout.
        return s.chords.empty() ? 0 : s.chords[static_cast<size_t>(b) % s.chords.size()];
    }

    void WriteBar(const SectionPlan& s, int b, int bar) {
        const double t0 = static_cast<double>(bar) * bar_;
        const int chord = ChordOf(s, b);
        const bool last = b == s.bars - 1;
        const bool ending = s.ending && last;
        if (s.pad) {
            for (int k = 0; k < 3; ++k) {
                // Voice each chord tone inside one octave above the tonic so chords move smoothly.
                int d = chord + 2 * k;
                while (Pitch(d, 1) > Pitch(0, 1) + 12.0f) d -= 7;
                while (Pitch(d, 1) < Pitch(0, 1) - 1.0f) d += 7;
                // In a rising scale chord 5 gives degrees 5, 7 and 9; 9 lies above the octave at 7
                // and drops to 2.
                Add(kPad, t0, ending ? bar_ * 2.0 : bar_, Pitch(d, 1), 0.8f);
            }
        }
        if (s.bass) WriteBass(t0, chord, ending);
        if (s.arp && !ending) WriteArp(t0, chord);
        if (s.counter) {
            Add(kCounter, t0, bar_ * 0.5, Pitch(chord + 2, high_ + 1), 0.7f);
            if (!ending) Add(kCounter, t0 + bar_ * 0.5, bar_ * 0.5, Pitch(chord + 4, high_ + 1), 0.6f);
        }
        // A melody call fills two bars, so it runs on even bars that have a follower. In a section
        // of five bars the calls come at 0 and 2, and bar 4 gets none.
        if (s.tune >= 0 && b % 2 == 0 && b + 1 < s.bars) WriteMelody(s, b, t0);
        if (ending && s.tune >= 0) Add(kLead, t0, bar_, Pitch(7, high_), 0.8f);
        if (s.crash && b == 0) {
            Add(kCrash, t0, 0.0, 0.0f, 1.0f);
            if (s.drums == 3 || s.drums == 2) Add(kTom, t0, 0.0, 0.0f, 1.0f);
        }
        if (ending) Add(kCrash, t0, 0.0, 0.0f, 0.8f);
        // The ending bar has no drums, so a fill asked for there is not played.
        if (s.drums > 0 && !ending) WriteDrums(s, t0, last && s.fill);
        if (s.riser && last) Add(kRiser, t0, bar_, 0.0f, 1.0f);
    }

    void WriteBass(double t0, int chord, bool ending) {
        const float root = Pitch(chord, 0), fifth = Pitch(chord + 4, 0), octave = root + 12.0f;
        if (ending) return Add(kBass, t0, bar_ * 1.5, root, 0.9f);
        switch (plan_.bassStyle) {
            case 0:
                for (int i = 0; i < 8; ++i) {
                    // Eight notes of two sixteenths each, held for 1.6 so that they stay separate;
                    // the last jumps up an octave.
                    Add(kBass, t0 + i * 2 * step_, step_ * 1.6, i == 7 ? octave : root, i % 2 ? 0.7f : 0.95f);
                }
                break;
            case 1:
                Add(kBass, t0, bar_ * 0.45, root, 0.9f);
                Add(kBass, t0 + bar_ * 0.5, bar_ * 0.3, fifth, 0.75f);
                Add(kBass, t0 + bar_ * 0.875, bar_ * 0.1, octave, 0.6f);
                break;
            case 2: {
                static constexpr int kSteps[] = {0, 3, 6, 8, 11, 14};
                for (int i = 0; i < 6; ++i) {
                    const float p = i == 2 ? fifth : (i == 4 ? octave : root);
                    // The starts lie 3, 3 and 2 sixteenths apart in each half bar, and the accents
                    // fall on steps 0 and 8.
                    Add(kBass, t0 + kSteps[i] * step_, step_ * 2.2, p, i % 3 == 0 ? 0.95f : 0.75f);
                }
                break;
            }
            default:
                Add(kBass, t0, bar_ * 0.7, root, 0.9f);
                Add(kBass, t0 + bar_ * 0.75, bar_ * 0.2, fifth, 0.7f);
                break;
        }
    }

    void WriteArp(double t0, int chord) {
        // Chord tones over two octaves.
        const int tones[6] = {chord, chord + 2, chord + 4, chord + 7, chord + 9, chord + 11};
        switch (plan_.arpStyle) {
            case 0: {
                // Climbs to the highest tone, comes down to the second, then makes a smaller turn
                // up to the fifth.
                static constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 3, 2, 1};
                for (int i = 0; i < 16; ++i)
                    Add(kArp, t0 + i * step_, step_ * 0.9, Pitch(tones[kOrder[i]], high_),
                        i % 4 ? 0.6f : 0.9f);
                break;
            }
            case 1:
                // Six tones under eight notes: the last two start again from the bottom.
                for (int i = 0; i < 8; ++i)
                    Add(kArp, t0 + i * 2 * step_, step_ * 1.8, Pitch(tones[i % 6], high_),
                        i % 2 ? 0.6f : 0.85f);
                break;
            default: {
                // Goes up two tones and back one, then starts over at the ninth note.
                static constexpr int kOrder[] = {0, 2, 1, 3, 2, 4, 3, 5, 0, 2, 1, 3, 2, 4, 3, 1};
                for (int i = 0; i < 16; ++i)
                    Add(kArp, t0 + i * step_, step_ * 0.9, Pitch(tones[kOrder[i]], high_),
                        i % 4 ? 0.55f : 0.85f);
                break;
            }
        }
    }

    void WriteMelody(const SectionPlan& s, int b, double t0) {
        const Motif& m = tunes_[static_cast<size_t>(s.tune)];
        // Bars 0, 2, 4 and 6 give phrases 0 to 3, and bar 8 begins again at 0.
        const int phrase = (b / 2) % 4;
        // The last pair of a section closes as well, whatever its phrase: in four bars, bar 2 is
        // phrase 1 and yet a cadence.
        const bool cadence = phrase == 3 || b + 2 >= s.bars;
        if (phrase == 2) melodyDegree_ += 2;  // the answer rises before the close
        for (size_t i = 0; i < m.rhythm.size(); ++i) {
            const Hit h = m.rhythm[i];
            // Hits are in order of step, so this drops the whole second bar, which the closing
            // note fills.
            if (cadence && h.step >= 16) break;
            const int chord = ChordOf(s, b + h.step / 16);
            // Each step counts from the note before it as finally placed, so snapping shifts the
            // rest of the motif too. Phrase 2 turns the contour upside down.
            int d = melodyDegree_ + m.contour[i] * (phrase == 2 ? -1 : 1);
            if (h.step % 8 == 0) d = Snap(d, chord);
            while (d > 15) d -= 2;
            while (d < 4) d += 2;
            // By now the degree has been brought into 4 to 15 in steps of two: 16 becomes 14 and 3
            // becomes 5.
            melodyDegree_ = d;
            const double len = (cadence && h.step + h.length > 16) ? 16 - h.step : h.length;
            Add(kLead, t0 + h.step * step_, len * step_ * 0.95, Pitch(d, high_),
                h.step % 8 == 0 ? 0.95f : 0.8f);
        }
        if (cadence) {
            // Close on the chord's root, nearest to where the tune is.
            const int chord = ChordOf(s, b + 1);
            int d = chord;
            while (d + 7 <= melodyDegree_ + 3) d += 7;
            // For chord 0 a tune at 9 closes on 7, as 14 is above 9 + 3; a tune at 11 closes on
            // 14.
            melodyDegree_ = d;
            Add(kLead, t0 + 16 * step_, 15 * step_, Pitch(d, high_), 0.9f);
        }
    }

    void WriteDrums(const SectionPlan& s, double t0, bool fill) {
        // A fill takes the second half of the bar; 16 is never reached and means no fill.
        const int fillFrom = fill ? 8 : 16;
        for (int i = 0; i < 16; ++i) {
            const double t = t0 + i * step_;
            if (i >= fillFrom) {
                // The roll swells from 0.35 at step 8 to 0.7 at step 15.
                Add(kSnare, t, 0.0, 0.0f, 0.35f + 0.05f * static_cast<float>(i - 8));
                continue;
            }
            auto hit = [&](const std::string& pattern) -> float {
                // A pattern shorter than the bar repeats, so eight characters play twice; an empty
                // one is silent.
                const char c = pattern.empty() ? '.' : pattern[static_cast<size_t>(i) % pattern.size()];
                return c == 'x' ? 1.0f : (c == 'o' ? 0.55f : 0.0f);
            };
            switch (s.drums) {
                case 1:
                    if (i == 0 || i == 8) Add(kKick, t, 0.0, 0.0f, 0.6f);
                    if (i % 4 == 2) Add(kHat, t, 0.0, 0.0f, 0.5f);
                    break;
                case 2:
                    if (const float v = hit(plan_.kick); v > 0) Add(kKick, t, 0.0, 0.0f, v);
                    if (const float v = hit(plan_.snare); v > 0) Add(kSnare, t, 0.0, 0.0f, v);
                    // Steps 6 and 14 go to the open hat. Hits off the beat are softened: an 'o' on
                    // step 3 gives 0.55 * 0.7 = 0.385.
                    if (const float v = hit(plan_.hat); v > 0)
                        Add(i % 8 == 6 ? kOpenHat : kHat, t, 0.0, 0.0f, v * (i % 4 ? 0.7f : 1.0f));
                    break;
                default:
                    // Cinematic: big drums on a broken pulse, a snare on three, a ticking hat.
                    if (i == 0 || i == 3 || i == 6 || i == 10) Add(kTom, t, 0.0, 0.0f, i == 0 ? 1.0f : 0.7f);
                    if (i == 8) Add(kSnare, t, 0.0, 0.0f, 0.8f);
                    if (i % 2 == 0) Add(kHat, t, 0.0, 0.0f, 0.4f);
                    break;
            }
        }
    }

    // Held by reference, so the plan must outlive the Writer; Compose uses it within a single
    // expression.
    const SongPlan& plan_;
    double bar_, step_;
    std::array<Motif, 2> tunes_;
    std::vector<ScorePart> parts_;
    int high_;  // octave of melody and arpeggios above the root, so they sit around middle C and above
    int melodyDegree_ = 7;
};

}  // namespace

Score Compose(const SongPlan& plan) {
    // An empty plan or a tempo of zero or less gives a score of no length and no parts, and never
    // reaches the bar length computation.
    if (plan.sections.empty() || plan.bpm <= 0.0f) return Score{plan.name, 0.0, 0.25, plan.reverb, {}};
    return Writer(plan).Write();
}

}  // namespace synth
