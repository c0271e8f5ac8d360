// Composer: turns a song plan (key, tempo, chord progressions, sections and their instruments) into a score,
// writing the melody, bass line, arpeggios and drums itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/synth/score.hpp"

namespace synth {

/// One section of a song: how long, which chords, and who plays.
struct SectionPlan {
    int bars = 8;
    std::vector<int> chords = {0};  ///< scale degrees 0 ... 6, one per bar, repeated
    int tune = -1;                  ///< melody: -1 none, 0 the main tune, 1 the second tune
    bool pad = true;
    bool bass = false;
    bool arp = false;
    bool counter = false;  ///< slow counter-line of chord tones above the melody
    int drums = 0;         ///< 0 none, 1 light, 2 full groove, 3 cinematic drums
    bool crash = false;    ///< cymbal (and a big drum with cinematic drums) on the first beat
    bool fill = false;     ///< snare fill over the second half of the last bar
    bool riser = false;    ///< noise riser over the last bar, into the next section
    bool ending = false;   ///< the last bar holds the tonic chord and lets it ring
};

/// A whole song.
struct SongPlan {
    std::string name;
    float bpm = 100.0f;
    int root = 50;                                      ///< MIDI note of the key's tonic (bass octave)
    std::array<int, 7> scale = {0, 2, 3, 5, 7, 8, 10};  ///< semitones of the seven degrees
    uint32_t seed = 1;                                  ///< melodies and their variations
    Instrument pad = Instrument::kPad;
    Instrument lead = Instrument::kLead;
    Instrument arp = Instrument::kPluck;
    Instrument counter = Instrument::kBell;
    int bassStyle = 0;             ///< 0 driving eighths, 1 root and fifth, 2 syncopated, 3 long notes
    int arpStyle = 0;              ///< 0 sixteenths up and down, 1 eighths up, 2 broken sixteenths
    int rhythmA = 0, rhythmB = 1;  ///< rhythm templates of the two tunes (0 ... 3)
    std::string kick = "x.......x.x.....";  ///< one bar of sixteenths, "x" hit, "o" soft hit
    std::string snare = "....x.......x...";
    std::string hat = "x.x.x.x.x.x.x.x.";
    float reverb = 0.75f;
    float leadGain = 0.34f;
    std::vector<SectionPlan> sections;
};

/// Seconds of one bar of four beats.
inline double BarSeconds(float bpm) {
    return 240.0 / static_cast<double>(bpm);
}

/// Writes the score of the plan; the same plan always gives the same score.
Score Compose(const SongPlan& plan);

}  // namespace synth
