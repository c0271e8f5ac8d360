// OpenAL device.
#include "engine/sdl/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (Emscripten's) has neither header: no effects, no disconnect events.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::sdl {

// Plays sound through OpenAL on a fixed pool of voices, either from whole clips uploaded once per
// key or from small queues of blocks. voices_, bound_ and queues_ share one index, the voice
// number, and are filled by open() and emptied by close(). A whole clip goes through buffer() and
// then play(); a stream goes through openQueue(), then rounds of reclaim(), enqueue() and
// playQueue(), until closeQueue(). A non-empty Queue::all marks a voice as streaming, and play()
// ends that state before it attaches a clip.
OpenAlDevice::~OpenAlDevice() {
    close();
}

// Handles and lists are reset at the end, so a second call does nothing and open() can start
// afresh.
void OpenAlDevice::close() {
    if (context_) {
        for (uint32_t v : voices_) alSourceStop(v);
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source.
        if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
        for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b);
        for (Queue& q : queues_) {
            if (!q.all.empty()) alDeleteBuffers(static_cast<ALsizei>(q.all.size()), q.all.data());
        }
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
    voices_.clear();
    bound_.clear();
    buffers_.clear();
    queues_.clear();
}

bool OpenAlDevice::connected() const {
#if !defined(ALC_CONNECTED)
    return true;
#else
    // With no open device this also answers true, so only an open device can be reported as gone.
    if (device_ == nullptr || alcIsExtensionPresent(device_, "ALC_EXT_disconnect") != ALC_TRUE) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
#endif
}

bool OpenAlDevice::open(std::string& error) {
    if (ready()) return true;
    // One line of our own says when there is no device; OpenAL Soft's own error lines would only repeat it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        error = "no audio device";
        return false;
    }
    // The game uses no effect slots; without sends each of OpenAL Soft's voices is smaller. An OpenAL
    // without effects (the browser's) refuses the attribute.
#if defined(ALC_MAX_AUXILIARY_SENDS)
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
    const ALCint attributes[] = {0};
#endif
    context_ = alcCreateContext(device_, attributes);
    // The context must be current before any al call, including the alGenSources below.
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
        error = "the audio device refused a context";
        // Undoes both handles, so ready() stays false and a later open() can try again.
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    voices_.assign(kVoices, 0);
    bound_.assign(kVoices, 0);
    queues_.assign(kVoices, Queue{});
    alGenSources(kVoices, voices_.data());
    if (alGetError() != AL_NO_ERROR) {
        error = "the audio device has too few voices";
        voices_.clear();
        return false;
    }
    for (uint32_t v : voices_) {
        // Flat stereo output: the play field has no positions to pan by.
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v, AL_POSITION, 0.f, 0.f, 0.f);
    }
    return true;
}

uint32_t OpenAlDevice::buffer(const void* key, const float* samples, size_t count, int rate) {
    // This check comes before the lookup, so a known key passed without samples gives 0; cached()
    // finds it by key alone.
    if (!ready() || !samples || count == 0 || rate <= 0) return 0;
    if (auto it = buffers_.find(key); it != buffers_.end()) return it->second;
    toInt16(samples, count, scratch_);
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, scratch_.data(), static_cast<ALsizei>(count * sizeof(int16_t)), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    // Clips can be long, so their conversion memory is given back, unlike blockScratch_, which
    // enqueue() reuses.
    scratch_.clear();
    scratch_.shrink_to_fit();
    // Stored only after a successful upload, so a refused clip is tried again on the next call.
    buffers_[key] = b;
    return b;
}

void OpenAlDevice::toInt16(const float* samples, size_t count, std::vector<int16_t>& out) const {
    // 16-bit is the one format every OpenAL implementation takes.
    out.resize(count);
    // Clamping keeps loud samples from wrapping round: 2.0 becomes 32767, 0.5 becomes 16384
    // (16383.5 rounded away from zero) and -1.0 becomes -32767.
    for (size_t i = 0; i < count; ++i) {
        const float s = std::clamp(samples[i], -1.f, 1.f);
        out[i] = static_cast<int16_t>(std::lround(s * 32767.f));
    }
}

uint32_t OpenAlDevice::cached(const void* key) const {
    const auto it = buffers_.find(key);
    return it == buffers_.end() ? 0u : it->second;
}

void OpenAlDevice::play(int voice, uint32_t buffer, float volume, float pitch, bool loop) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || buffer == 0) return;
    const ALuint v = voices_[static_cast<size_t>(voice)];
    // If the voice was streaming, this clears its bound_ entry, so the clip's buffer is attached
    // anew below.
    closeQueue(voice);
    alSourceStop(v);
    // Attaching a buffer costs OpenAL Soft a heap allocation; a voice that holds it already starts over.
    uint32_t& bound = bound_[static_cast<size_t>(voice)];
    if (bound != buffer) {
        alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
        bound = buffer;
    } else {
        alSourceRewind(v);
    }
    set(voice, volume, pitch, loop);
    // Started after set(), so the first samples already have this play's volume, pitch and
    // looping.
    alSourcePlay(v);
}

void OpenAlDevice::set(int voice, float volume, float pitch, bool loop) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    const ALuint v = voices_[static_cast<size_t>(voice)];
    alSourcef(v, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    // OpenAL takes pitches in (0, ...); a zero or negative pitch would be an error, so keep a floor.
    alSourcef(v, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// play() starts from the beginning, so a seek meant for a new sound has to follow it.
void OpenAlDevice::seek(int voice, float seconds) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    alSourcef(voices_[static_cast<size_t>(voice)], AL_SEC_OFFSET, seconds);
}

void OpenAlDevice::stop(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    alSourceStop(voices_[static_cast<size_t>(voice)]);
}

bool OpenAlDevice::playing(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// On a streaming voice OpenAL counts from the start of the queue, including played buffers not yet
// taken back. With two 0.25 s blocks played and 0.1 s of the third, this gives 0.6, and 0.1 after
// reclaim().
float OpenAlDevice::offset(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return 0.f;
    ALfloat seconds = 0.f;
    alGetSourcef(voices_[static_cast<size_t>(voice)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace engine::sdl

namespace engine::sdl {

bool OpenAlDevice::openQueue(int voice) {
    if (!validVoice(voice)) return false;
    closeQueue(voice);
    const ALuint v = voices_[static_cast<size_t>(voice)];
    alSourceStop(v);
    // A source holding a whole buffer refuses queued ones, so it is detached first; bound_ must
    // follow, or play() would rewind a voice with nothing attached.
    alSourcei(v, AL_BUFFER, 0);
    bound_[static_cast<size_t>(voice)] = 0;
    Queue& q = queues_[static_cast<size_t>(voice)];
    q.all.assign(kQueueBuffers, 0);
    alGenBuffers(kQueueBuffers, q.all.data());
    if (alGetError() != AL_NO_ERROR) {
        // An empty list marks the voice as not streaming, so the other queue calls leave it alone.
        q.all.clear();
        return false;
    }
    q.free = q.all;
    return true;
}

int OpenAlDevice::reclaim(int voice) {
    if (!validVoice(voice)) return 0;
    Queue& q = queues_[static_cast<size_t>(voice)];
    if (q.all.empty()) return 0;
    const ALuint v = voices_[static_cast<size_t>(voice)];
    ALint processed = 0;
    alGetSourcei(v, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v, 1, &b);
        if (alGetError() != AL_NO_ERROR) break;
        q.free.push_back(b);
    }
    // The total free, not just those taken back now: one already free and two just played give 3.
    return static_cast<int>(q.free.size());
}

bool OpenAlDevice::enqueue(int voice, const float* samples, size_t count, int rate) {
    if (!validVoice(voice) || !samples || count == 0 || rate <= 0) return false;
    Queue& q = queues_[static_cast<size_t>(voice)];
    if (q.free.empty()) return false;
    // Only looked at here and popped after queueing succeeds, so a refused block leaves its buffer
    // free for another try.
    const ALuint b = q.free.back();
    toInt16(samples, count, blockScratch_);
    alBufferData(b, AL_FORMAT_MONO16, blockScratch_.data(), static_cast<ALsizei>(count * sizeof(int16_t)),
                 rate);
    alSourceQueueBuffers(voices_[static_cast<size_t>(voice)], 1, &b);
    if (alGetError() != AL_NO_ERROR) return false;
    q.free.pop_back();
    return true;
}

// OpenAL counts played buffers too until reclaim() unqueues them, so call that first for the
// number still to play.
int OpenAlDevice::queued(int voice) const {
    if (!validVoice(voice)) return 0;
    ALint n = 0;
    alGetSourcei(voices_[static_cast<size_t>(voice)], AL_BUFFERS_QUEUED, &n);
    return n;
}

void OpenAlDevice::playQueue(int voice) {
    // Playing a source that already plays would restart it from the head of its queue, hence the
    // playing() check.
    if (!validVoice(voice) || queues_[static_cast<size_t>(voice)].all.empty() || playing(voice)) return;
    // A queue that ran dry has played every buffer; reclaim() took those back, so what is queued is new.
    if (queued(voice) > 0) alSourcePlay(voices_[static_cast<size_t>(voice)]);
}

void OpenAlDevice::closeQueue(int voice) {
    if (!validVoice(voice)) return;
    Queue& q = queues_[static_cast<size_t>(voice)];
    // A voice without a queue keeps its attached clip, which lets play() rewind it instead of
    // attaching again.
    if (q.all.empty()) return;
    const ALuint v = voices_[static_cast<size_t>(voice)];
    // A stopped source counts every buffer as played, and detaching them all lets them be deleted.
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
    bound_[static_cast<size_t>(voice)] = 0;
    alDeleteBuffers(static_cast<ALsizei>(q.all.size()), q.all.data());
    q.all.clear();
    q.free.clear();
}

}  // namespace engine::sdl
