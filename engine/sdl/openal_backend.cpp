// OpenAL audio back end.
#include "engine/sdl/openal_backend.hpp"

#include <cstdio>

#include "engine/audio_clip.hpp"
#include "engine/audio_source.hpp"
#include "engine/game_object.hpp"

namespace engine::sdl {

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
    if (const int v = voiceOf(source); v >= 0) return v;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& voice = voices_[i];
        const bool free = voice.owner == nullptr || !voice.object.alive();
        if (free && !device_.playing(static_cast<int>(i))) {
            voice.owner = &source;
            voice.object = source.gameObject().handle();
            return static_cast<int>(i);
        }
    }
    return -1;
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

bool OpenAlBackend::start(int voice, const AudioSource& source, float offset) {
    const AudioClip* clip = source.clip();
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.clip = clip;
    const uint32_t buffer = bufferOf(clip);
    v.waiting = buffer == 0;
    if (v.waiting) return false;
    device_.play(voice, buffer, source.volume(), source.pitch(), source.loop());
    if (offset > 0.f) {
        // Samples that arrived late join at the source's own clock, so the music stays in step with it.
        device_.seek(voice, offset);
    }
    return true;
}

void OpenAlBackend::play(AudioSource& source) {
    if (!device_.ready()) return;
    const int voice = claimVoice(source);
    if (voice < 0) return;
    start(voice, source, 0.f);
}

void OpenAlBackend::stop(AudioSource& source) {
    const int voice = voiceOf(source);
    if (voice < 0) return;
    device_.stop(voice);
    voices_[static_cast<size_t>(voice)] = Voice{};
}

void OpenAlBackend::update(AudioSource& source) {
    const int voice = voiceOf(source);
    if (voice < 0) return;
    device_.set(voice, source.volume(), source.pitch(), source.loop());
}

void OpenAlBackend::pump() {
    if (!device_.ready()) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.owner) continue;
        if (!v.object.alive()) {
            device_.stop(static_cast<int>(i));
            v = Voice{};
            continue;
        }
        if (!v.waiting) continue;
        const AudioSource& source = *v.owner;
        if (!source.isPlaying()) {
            v = Voice{};
            continue;
        }
        if (bufferOf(v.clip) != 0) start(static_cast<int>(i), source, source.playhead());
    }
}

int OpenAlBackend::voicesInUse() const {
    int n = 0;
    for (size_t i = 0; i < voices_.size(); ++i) n += device_.playing(static_cast<int>(i)) ? 1 : 0;
    return n;
}

}  // namespace engine::sdl
