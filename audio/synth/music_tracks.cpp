// Music tracks: every song runs intro, A, B, A, outro; they differ in key, mode, tempo, groove and voices so
// the rotation never sounds like one tune five times.
#include "audio/synth/music_tracks.hpp"

#include "audio/synth/score.hpp"
#include "audio/synth/score_render.hpp"

namespace synth {

namespace {

// Describes five songs as data and renders them on request. A builder function fills a SongPlan
// with key, voices, drum patterns and sections; MusicTrackPlan picks the builder by index, and
// MakeMusicTrack passes the plan through Compose and then RenderScore to get a clip. Builders set
// just the fields that matter to them, so the defaults of SongPlan and SectionPlan shape the sound
// as well. The index is the link between the parts: MusicTrackNames and the switch in
// MusicTrackPlan must list the songs in the same order.
constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};
// Differs from kAeolian in the last degree, 11 instead of 10. A triad in thirds on degree 4 is
// then 7, 11, 14, a major chord that pulls back to the tonic.
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kIonian = {0, 2, 4, 5, 7, 9, 11};
// kAeolian with the sixth degree raised from 8 to 9, which makes a triad in thirds on degree 3
// major: 5, 9, 12.
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

// Driving space rock in D minor: i VI III VII under a soaring saw lead.
SongPlan SpaceEpic() {
    // Voices, drum patterns, reverb and lead gain are not set below, so changing those defaults in
    // SongPlan changes this song.
    SongPlan p;
    p.name = "audioClipSpaceEpic";
    p.bpm = 104.0f;
    p.root = 50;
    p.scale = kAeolian;
    // The seed drives the melodies, so another number gives this song different tunes.
    p.seed = 11;
    p.rhythmA = 0;
    p.rhythmB = 1;
    p.bassStyle = 0;
    p.arpStyle = 0;
    // Scale degrees, one per bar: four chords pass twice in an 8-bar section. Degree 5 is 8
    // semitones in this scale, so its root is 50 + 8 = 58.
    const std::vector<int> a = {0, 5, 2, 6}, b = {3, 5, 0, 6};
    // Designated initialisers must follow the member order of SectionPlan. Omitted members keep
    // their defaults: the pad plays throughout, and a section without .tune has no melody. The 32
    // bars at 104 bpm last about 74 s before the final ring.
    p.sections = {
        {.bars = 4, .chords = {0, 5}, .arp = true, .counter = true, .riser = true},
        {.bars = 8, .chords = a, .tune = 0, .bass = true, .drums = 2, .crash = true, .fill = true},
        {.bars = 8,
         .chords = b,
         .tune = 1,
         .bass = true,
         .arp = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 4, .chords = {5, 6, 0}, .arp = true, .crash = true, .ending = true},
    };
    return p;
}

// Slow, brooding trailer in C harmonic minor: strings carry the tune over big drums.
SongPlan AbsolutionCinematicTrailer() {
    SongPlan p;
    p.name = "audioClipAbsolutionCinematicTrailer";
    p.bpm = 78.0f;
    p.root = 48;
    // Both progressions end on degree 4, whose third is the raised seventh of this scale; with
    // kAeolian the turn back to the tonic would be weaker.
    p.scale = kHarmonicMinor;
    p.seed = 23;
    p.pad = Instrument::kStrings;
    p.lead = Instrument::kStrings;
    p.counter = Instrument::kBell;
    p.rhythmA = 2;
    p.rhythmB = 0;
    p.bassStyle = 3;
    p.arpStyle = 2;
    p.leadGain = 0.3f;
    p.reverb = 0.9f;
    const std::vector<int> a = {0, 3, 5, 4}, b = {5, 3, 0, 4};
    // At 78 bpm a bar lasts about 3.08 s, so these 32 bars run for about 98 s, the longest of the
    // five songs.
    p.sections = {
        {.bars = 4, .chords = {0, 0, 5, 4}, .counter = true, .riser = true},
        {.bars = 8, .chords = a, .tune = 0, .bass = true, .drums = 3, .crash = true},
        {.bars = 8,
         .chords = b,
         .tune = 1,
         .bass = true,
         .arp = true,
         .drums = 3,
         .crash = true,
         .riser = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 3,
         .crash = true,
         .fill = true},
        {.bars = 4, .chords = {3, 4, 0}, .counter = true, .crash = true, .ending = true},
    };
    return p;
}

// Calm and hopeful in G major: plucked arpeggios and a bell tune, light drums.
SongPlan Earth() {
    SongPlan p;
    p.name = "audioClipEarth";
    p.bpm = 92.0f;
    p.root = 55;
    p.scale = kIonian;
    p.seed = 37;
    p.lead = Instrument::kBell;
    // The arpeggio keeps its default kPluck, so in the section that sets both .arp and .counter
    // the two lines share one voice.
    p.counter = Instrument::kPluck;
    p.rhythmA = 1;
    p.rhythmB = 2;
    p.bassStyle = 1;
    p.arpStyle = 1;
    p.leadGain = 0.36f;
    // Patterns are one bar of sixteen characters, a sixteenth each. Positions 4 and 12 of the
    // snare are beats two and four, played softly here.
    p.kick = "x.......x.......";
    p.snare = "....o.......o...";
    p.hat = "x.o.x.o.x.o.x.o.";
    const std::vector<int> a = {0, 4, 5, 3}, b = {3, 0, 4, 5};
    // The closing section names three chords for four bars: 3, 4, 0, and then .ending puts the
    // tonic in the last bar where the repeat would have brought back 3.
    p.sections = {
        {.bars = 4, .chords = {0, 3}, .arp = true},
        {.bars = 8, .chords = a, .tune = 0, .bass = true, .arp = true, .drums = 1},
        {.bars = 8,
         .chords = b,
         .tune = 1,
         .bass = true,
         .arp = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 2,
         .crash = true},
        {.bars = 4, .chords = {3, 4, 0}, .arp = true, .ending = true},
    };
    return p;
}

// Heroic and quick in E dorian: four-on-the-floor, syncopated bass and a square lead.
SongPlan Chosen() {
    SongPlan p;
    p.name = "audioClipChosen";
    p.bpm = 116.0f;
    p.root = 52;
    p.scale = kDorian;
    p.seed = 41;
    p.lead = Instrument::kSquareLead;
    p.rhythmA = 3;
    p.rhythmB = 0;
    p.bassStyle = 2;
    p.arpStyle = 2;
    // Kicks fall on 0, 4, 8 and 12 and the hats on 2, 6, 10 and 14, halfway between them. The soft
    // snare on 15 leads into the next bar.
    p.kick = "x...x...x...x...";
    p.snare = "....x.......x..o";
    p.hat = "..x...x...x...x.";
    const std::vector<int> a = {0, 3, 0, 6}, b = {2, 6, 3, 4};
    p.sections = {
        {.bars = 4, .chords = {0, 6}, .arp = true, .drums = 1, .riser = true},
        {.bars = 8, .chords = a, .tune = 0, .bass = true, .drums = 2, .crash = true, .fill = true},
        {.bars = 8,
         .chords = b,
         .tune = 1,
         .bass = true,
         .arp = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 4, .chords = {3, 6, 0}, .bass = true, .arp = true, .crash = true, .ending = true},
    };
    return p;
}

// Relentless trailer in A minor: staccato pulses, risers into every section, big hits.
SongPlan EpicCinematicTrailer() {
    SongPlan p;
    p.name = "audioClipEpicCinematicTrailer";
    p.bpm = 124.0f;
    p.root = 45;
    p.scale = kAeolian;
    p.seed = 53;
    p.pad = Instrument::kStrings;
    // Lead and arpeggio repeat the defaults of SongPlan, so a change of those defaults would not
    // reach this song.
    p.lead = Instrument::kLead;
    p.arp = Instrument::kPluck;
    p.counter = Instrument::kStrings;
    p.rhythmA = 2;
    p.rhythmB = 1;
    p.bassStyle = 0;
    p.arpStyle = 0;
    p.kick = "x.....x...x.....";
    p.snare = "....x.......x...";
    p.hat = "x.xxx.xxx.xxx.xx";
    const std::vector<int> a = {0, 5, 6, 0}, b = {5, 6, 4, 0};
    // The outro has 6 bars instead of 4, so its three chords pass twice and the repeat itself
    // lands on the tonic in the held bar. The 34 bars at 124 bpm last about 66 s.
    p.sections = {
        {.bars = 4, .chords = {0, 0, 5, 6}, .arp = true, .drums = 3, .riser = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .drums = 3,
         .crash = true,
         .riser = true},
        {.bars = 8,
         .chords = b,
         .tune = 1,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 8,
         .chords = a,
         .tune = 0,
         .bass = true,
         .arp = true,
         .counter = true,
         .drums = 2,
         .crash = true,
         .fill = true},
        {.bars = 6, .chords = {5, 6, 0}, .arp = true, .drums = 3, .crash = true, .ending = true},
    };
    return p;
}

}  // namespace

// Position is the track index. A new song needs its name here, equal to the p.name of its builder,
// a case in MusicTrackPlan and room in kMusicTracks.
const std::vector<std::string_view>& MusicTrackNames() {
    static const std::vector<std::string_view> names = {
        "audioClipSpaceEpic", "audioClipAbsolutionCinematicTrailer", "audioClipEarth", "audioClipChosen",
        "audioClipEpicCinematicTrailer"};
    return names;
}

SongPlan MusicTrackPlan(int index) {
    switch (index) {
        case 0:
            return SpaceEpic();
        case 1:
            return AbsolutionCinematicTrailer();
        case 2:
            return Earth();
        case 3:
            return Chosen();
        case 4:
            return EpicCinematicTrailer();
        default:
            // An unknown index gives a default plan with no name and no sections.
            return SongPlan{};
    }
}

ClipData MakeMusicTrack(int index, int threads) {
    // Rejects a bad index before composing; the caller gets a clip with no name and no samples,
    // whose Seconds() is 0.
    if (index < 0 || index >= kMusicTracks) return ClipData{};
    // The plan is built and composed anew on each call and nothing is cached here, so a caller
    // that needs the track again should keep the clip.
    return RenderScore(Compose(MusicTrackPlan(index)), threads);
}

}  // namespace synth
