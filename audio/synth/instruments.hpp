// Instruments: the synth voices music is played with; each renders one note into a mix buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

/// The voices of the music.
enum class Instrument {
    kPad,         ///< slow detuned saws, warm low-pass
    kStrings,     ///< brighter, quicker pad with vibrato
    kBass,        ///< saw and square with a plucky filter envelope and a sine under it
    kPluck,       ///< short square pluck for arpeggios
    kLead,        ///< saw lead with delayed vibrato
    kSquareLead,  ///< hollow square lead
    kBell,        ///< FM bell
    kKick,        ///< sine with a falling pitch
    kSnare,       ///< band-passed noise and a tone
    kHat,         ///< closed hi-hat
    kOpenHat,     ///< open hi-hat
    kTom,         ///< deep drum for cinematic hits
    kCrash,       ///< long cymbal wash
    kRiser,       ///< noise sweeping up over the note
};

/// One note: start and length in seconds, MIDI pitch (drums ignore it), velocity 0 ... 1.
struct NoteEvent {
    double start = 0.0;
    double length = 0.0;
    float pitch = 60.0f;
    float velocity = 1.0f;
};

/// Seconds a note sounds beyond its length (release or ring).
double TailOf(Instrument instrument);

/// Adds the note to `out` (at the synth rate) scaled by gain; out[0] is the sample `offset` of the piece,
/// which must not lie after the note's start. Samples past the end of `out` are dropped.
void RenderNote(Instrument instrument, const NoteEvent& note, float gain, std::vector<float>& out,
                uint32_t seed, size_t offset = 0);

}  // namespace synth
