// Frame pacing.
#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

namespace engine::sdl {

FramePacer::FramePacer(bool vsync, int refreshHz) : trustVsync_(vsync) {
    if (refreshHz > 0) refreshInterval_ = 1.f / static_cast<float>(refreshHz);
}

void FramePacer::start() {
    frequency_ = SDL_GetPerformanceFrequency();
    last_ = SDL_GetPerformanceCounter();
}

bool FramePacer::vsyncStillTrusted(float frameSeconds, float refreshInterval, int& shortRun) {
    constexpr int kRunToDistrust = 30;
    shortRun = frameSeconds < refreshInterval * 0.6f ? shortRun + 1 : 0;
    return shortRun < kRunToDistrust;
}

float FramePacer::endFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    if (trustVsync_) {
        trustVsync_ = vsyncStillTrusted(seconds, refreshInterval_, shortRun_);
    }
    if (!trustVsync_) {
        const float target = 1.f / kTargetRate;
        if (seconds < target) {
            const float waitMs = (target - seconds) * 1000.f;
            if (waitMs >= 1.f) SDL_Delay(static_cast<Uint32>(waitMs));
            // Spin the last fraction of a millisecond so the rate does not drift to 58 or 62 Hz.
            do {
                now = SDL_GetPerformanceCounter();
                seconds =
                    static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
            } while (seconds < target - 0.0002f);
        }
    }
    last_ = now;
    return seconds < kMaxDelta ? seconds : kMaxDelta;
}

}  // namespace engine::sdl
