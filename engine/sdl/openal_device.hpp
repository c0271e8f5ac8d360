// OpenAL device: one output device, clips uploaded once as buffers, and a fixed pool of voices.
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

    // ---- Buffers ----

    /// The buffer of mono float samples at `rate` Hz, uploaded the first time `key` is seen (the same key
    /// must always mean the same samples); 0 without a device or for no samples.
    uint32_t buffer(const void* key, const float* samples, size_t count, int rate);
    /// The buffer already made for `key`, or 0.
    [[nodiscard]] uint32_t cached(const void* key) const;
    /// Buffers held.
    [[nodiscard]] size_t bufferCount() const { return buffers_.size(); }

    // ---- Voices (0 ... kVoices - 1) ----

    /// A voice that is not sounding, or -1 when all are busy or there is no device.
    int freeVoice() const;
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

  private:
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::vector<uint32_t> voices_;
    std::unordered_map<const void*, uint32_t> buffers_;
    std::vector<int16_t> scratch_;
};

}  // namespace engine::sdl
