// OpenAL device: one output device, clips uploaded once as buffers, a fixed pool of voices, and small buffer
// queues for the voices that stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine::sdl {

/// The sound output. Without a device every call is a silent no-op, so the game runs without sound.
class OpenAlDevice {
  public:
    /// Voices that can sound at once.
    static constexpr int kVoices = 24;

    OpenAlDevice() = default;
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // ---- Device ----

    /// Opens the default device; false with `error` set when there is none.
    bool open(std::string& error);
    /// True when sound can be heard.
    [[nodiscard]] bool ready() const { return context_ != nullptr; }
    /// False once the open device has gone away (a sound server that stopped or restarted, a headset
    /// unplugged), as OpenAL Soft's ALC_EXT_disconnect tells; true while it is there, or without the
    /// extension.
    [[nodiscard]] bool connected() const;
    /// Closes the device: its voices and buffers are gone, and ready() is false until open() again.
    void close();

    // ---- Buffers ----

    /// The buffer of mono float samples at `rate` Hz, uploaded the first time `key` is seen (the same key
    /// must always mean the same samples); 0 without a device or for no samples.
    uint32_t buffer(const void* key, const float* samples, size_t count, int rate);
    /// The buffer already made for `key`, or 0.
    [[nodiscard]] uint32_t cached(const void* key) const;

    // ---- Voices (0 ... kVoices - 1) ----

    /// The buffer `voice` holds from its last play (0 for none, or while it streams).
    [[nodiscard]] uint32_t holds(int voice) const {
        return validVoice(voice) ? bound_[static_cast<size_t>(voice)] : 0;
    }
    /// Starts `buffer` on `voice` from its beginning.
    void play(int voice, uint32_t buffer, float volume, float pitch, bool loop);
    /// Changes a sounding voice's settings.
    void set(int voice, float volume, float pitch, bool loop);
    /// Moves a sounding voice to `seconds` into its buffer.
    void seek(int voice, float seconds);
    /// Stops a voice.
    void stop(int voice);
    /// True while the voice sounds.
    [[nodiscard]] bool playing(int voice) const;
    /// Seconds into its buffer (0 when silent).
    [[nodiscard]] float offset(int voice) const;

    // ---- Streaming voices ----

    /// Buffers a streaming voice cycles through.
    static constexpr int kQueueBuffers = 4;
    /// Stops `voice` and gives it a queue of its own kQueueBuffers empty buffers; false when refused.
    bool openQueue(int voice);
    /// Takes back the queue's buffers the voice has played; returns how many are free to fill.
    int reclaim(int voice);
    /// Fills a free buffer of the queue with mono float samples and queues it; false when none is free.
    bool enqueue(int voice, const float* samples, size_t count, int rate);
    /// Buffers queued and not yet played.
    [[nodiscard]] int queued(int voice) const;
    /// Starts the voice's queue, or starts it again after it ran dry, when it has buffers.
    void playQueue(int voice);
    /// Stops the voice and deletes its queue's buffers (nothing for a voice without one).
    void closeQueue(int voice);

  private:
    struct Queue {
        std::vector<uint32_t> all;   // empty while the voice plays whole buffers
        std::vector<uint32_t> free;  // of `all`: not queued
    };
    bool validVoice(int voice) const { return voice >= 0 && static_cast<size_t>(voice) < voices_.size(); }
    void toInt16(const float* samples, size_t count, std::vector<int16_t>& out) const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::vector<uint32_t> voices_;
    std::vector<uint32_t> bound_;  // per voice: the buffer attached to it (0: none, or a queue)
    std::unordered_map<const void*, uint32_t> buffers_;
    std::vector<Queue> queues_;
    std::vector<int16_t> scratch_;
    std::vector<int16_t> blockScratch_;  // kept: streamed blocks all have one size
};

}  // namespace engine::sdl
