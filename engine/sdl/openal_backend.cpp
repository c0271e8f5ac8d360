// OpenAL audio back end.
#include "engine/sdl/openal_backend.hpp"

#include <cmath>
#include <cstdio>

#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"

namespace engine::sdl {

OpenAlBackend::~OpenAlBackend() {
    // Streams stop their threads before the device goes.
    for (size_t i = 0; i < voices_.size(); ++i) release(static_cast<int>(i));
}

bool OpenAlBackend::open() {
    std::string error;
    if (device_.open(error)) return true;
    std::fprintf(stderr, "astrobrick: %s; playing without sound\n", error.c_str());
    return false;
}

int OpenAlBackend::voiceOf(const AudioSource& source) const {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].owner == &source && voices_[i].object.alive()) return static_cast<int>(i);
    }
    return -1;
}

int OpenAlBackend::claimVoice(const AudioSource& source) {
    // A free voice that last played this clip plays it again without attaching it anew (which allocates);
    // else the source's own voice, else the first free one.
    const uint32_t wanted = device_.cached(source.clip());
    const int own = voiceOf(source);
    if (own >= 0 && (wanted == 0 || device_.holds(own) == wanted)) return own;
    int chosen = -1;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        const bool free = voice.owner == nullptr || !voice.object.alive();
        if (!free || device_.playing(static_cast<int>(i))) continue;
        if (chosen < 0) chosen = static_cast<int>(i);
        if (wanted != 0 && device_.holds(static_cast<int>(i)) == wanted) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    if (own >= 0 && (chosen < 0 || device_.holds(chosen) != wanted)) return own;
    if (chosen < 0) return -1;
    if (own >= 0) {
        device_.stop(own);
        release(own);
    }
    release(chosen);
    Voice& voice = voices_[static_cast<size_t>(chosen)];
    voice.owner = &source;
    voice.object = source.gameObject().handle();
    return chosen;
}

void OpenAlBackend::release(int voice) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (v.stream) device_.closeQueue(voice);
    v = Voice{};
}

uint32_t OpenAlBackend::bufferOf(const AudioClip* clip) {
    if (!clip || !device_.ready()) return 0;
    if (const uint32_t b = device_.cached(clip)) return b;
    if (!clip->samples || clip->samples->empty()) return 0;
    return device_.buffer(clip, clip->samples->data(), clip->samples->size(), kAudioSampleRate);
}

bool OpenAlBackend::preload(const AudioClip& clip) {
    return bufferOf(&clip) != 0;
}

bool OpenAlBackend::start(int voice, const AudioClip* clip, const AudioSource& source, float offset) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (v.stream) {
        device_.closeQueue(voice);
        v.stream.reset();
    }
    v.clip = clip;
    const uint32_t buffer = bufferOf(clip);
    if (buffer == 0 && clip && clip->stream) return startStream(voice, *clip, source, offset);
    v.waiting = buffer == 0;
    if (v.waiting) return false;
    device_.play(voice, buffer, source.volume(), source.pitch(), source.loop());
    if (offset > 0.f) {
        // Samples that arrived late join at the source's own clock, so the music stays in step with it.
        device_.seek(voice, offset);
    }
    return true;
}

bool OpenAlBackend::startStream(int voice, const AudioClip& clip, const AudioSource& source, float offset) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.waiting = true;
    // A late start begins where the source's clock is, as a late buffer would be sought to. A source that
    // is not ready gives no stream (and may take the asking as a reason to hurry).
    const auto at = static_cast<size_t>(std::lround(static_cast<double>(offset) * kAudioSampleRate));
    std::unique_ptr<AudioStream> stream = clip.stream->open(at);
    if (!stream || !device_.openQueue(voice)) return false;
    v.waiting = false;
    v.stream = std::move(stream);
    v.block.resize(kStreamBlock);
    v.blockFill = 0;
    device_.set(voice, source.volume(), source.pitch(), false);
    feed(voice, source);
    return true;
}

void OpenAlBackend::feed(int voice, const AudioSource& source) {
    Voice& v = voices_[static_cast<size_t>(voice)];
    int free = device_.reclaim(voice);
    bool reopened = false;
    while (free > 0) {
        v.blockFill += v.stream->read(v.block.data() + v.blockFill, kStreamBlock - v.blockFill);
        const bool ended = v.stream->ended();
        if (ended && source.loop() && !reopened) {
            // A looping stream goes on with a fresh one from the top, in the same block (once a call, so an
            // empty clip cannot spin here).
            reopened = true;
            if (std::unique_ptr<AudioStream> again = v.clip->stream->open(0)) v.stream = std::move(again);
            if (v.blockFill < kStreamBlock) continue;
        }
        // Only whole blocks are queued (but the last): many short ones would run the queue dry.
        if (v.blockFill < kStreamBlock && !(ended && !source.loop())) break;
        if (v.blockFill == 0 || !device_.enqueue(voice, v.block.data(), v.blockFill, kAudioSampleRate)) break;
        v.blockFill = 0;
        --free;
    }
    device_.playQueue(voice);
}

void OpenAlBackend::play(AudioSource& source) {
    // While the device is away a source still claims its voice, and waits there for the device to return.
    if (!device_.ready() && !lost_) return;
    const int voice = claimVoice(source);
    if (voice < 0) return;
    start(voice, source.clip(), source, 0.f);
}

void OpenAlBackend::stop(AudioSource& source) {
    const int voice = voiceOf(source);
    if (voice < 0) return;
    device_.stop(voice);
    release(voice);
}

void OpenAlBackend::update(AudioSource& source) {
    const int voice = voiceOf(source);
    if (voice < 0) return;
    // OpenAL's own looping would replay the queued blocks; a stream loops by reopening instead.
    const bool streaming = voices_[static_cast<size_t>(voice)].stream != nullptr;
    device_.set(voice, source.volume(), source.pitch(), source.loop() && !streaming);
}

void OpenAlBackend::reconnect() {
    const auto now = std::chrono::steady_clock::now();
    if (!lost_) {
        // Said once an outage, however often a device that opens fails again within its first second.
        if (!outage_) std::fputs("astrobrick: the sound device went away; opening it again\n", stderr);
        outage_ = true;
        device_.close();
        lost_ = true;
        // The voices' buffers and queues went with the device: each source waits to start again.
        for (Voice& v : voices_) {
            v.stream.reset();
            v.waiting = v.owner != nullptr;
        }
    }
    if (now < nextTry_) return;
    nextTry_ = now + std::chrono::milliseconds(500);
    std::string error;
    if (!device_.open(error)) return;
    lost_ = false;
    backSince_ = now;
}

void OpenAlBackend::pump() {
    if (lost_ || (device_.ready() && !device_.connected())) reconnect();
    if (!device_.ready()) return;
    if (outage_ && std::chrono::steady_clock::now() - backSince_ >= std::chrono::seconds(1)) {
        std::fputs("astrobrick: sound is back\n", stderr);
        outage_ = false;
    }
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.owner) continue;
        if (!v.object.alive()) {
            device_.stop(static_cast<int>(i));
            release(static_cast<int>(i));
            continue;
        }
        const AudioSource& source = *v.owner;
        if (v.stream) {
            feed(static_cast<int>(i), source);
            continue;
        }
        if (!v.waiting) continue;
        if (!source.isPlaying()) {
            release(static_cast<int>(i));
            continue;
        }
        const bool arrived = bufferOf(v.clip) != 0 || (v.clip && v.clip->stream);
        if (arrived) start(static_cast<int>(i), v.clip, source, source.playhead());
    }
}

int OpenAlBackend::voicesInUse() const {
    int n = 0;
    for (size_t i = 0; i < voices_.size(); ++i) n += device_.playing(static_cast<int>(i)) ? 1 : 0;
    return n;
}

int OpenAlBackend::voicesStreaming() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.stream ? 1 : 0;
    return n;
}

}  // namespace engine::sdl
