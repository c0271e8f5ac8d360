// The page bridges: small pieces of JavaScript that reach what the page set up (web/shell.js). The
// JavaScript is kept out of clang-format's hands, which would split its "==" and "===" in two.
#include "engine/web/browser_page.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

extern "C" {
// OpenAL's device pause (ALC_SOFT_pause_device), which Emscripten's OpenAL has under its own names.
void emscripten_alcDevicePauseSOFT(ALCdevice* device);
void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
}

namespace engine::web {

// clang-format off
EM_JS(int, astro_take_back_presses, (), {
    const n = Module.astroBackPresses | 0;
    Module.astroBackPresses = 0;
    return n;
});

EM_JS(void, astro_sync_storage, (), {
    if (Module.astroStorage) Module.astroStorage.sync();
});

EM_JS(void, astro_unlock_sound, (), {
    const resume = function() {
        if (typeof AL == 'undefined' || AL.paused) return;
        for (const id in AL.contexts) {
            const ctx = AL.contexts[id].audioCtx;
            if (ctx && ctx.state == 'suspended') ctx.resume();
        }
    };
    // Browsers count a pointer's or a key's release as the gesture that may start sound.
    ["pointerdown", "pointerup", "touchend", "click", "keydown", "keyup"].forEach(
        function(type) { document.addEventListener(type, resume, {capture : true, passive : true}); });
});

EM_JS(void, astro_leave_page, (), {
    if (Module.astroLeave) Module.astroLeave();
});

EM_JS(void, astro_show_start_failure, (const char* why), {
    if (Module.astroFailed) Module.astroFailed(UTF8ToString(why));
});

EM_JS(void, astro_hand_page_the_app, (void* app), { Module.astroApp = app; });

// clang-format on

int takeBackPresses() {
    return astro_take_back_presses();
}

void syncStorage() {
    astro_sync_storage();
}

void suspendSound(bool suspended) {
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr) return;
    ALCdevice* device = alcGetContextsDevice(context);
    if (suspended) {
        emscripten_alcDevicePauseSOFT(device);
    } else {
        emscripten_alcDeviceResumeSOFT(device);
    }
}

void unlockSoundOnGesture() {
    astro_unlock_sound();
}

void leavePage() {
    astro_leave_page();
}

void showStartFailure(const char* why) {
    astro_show_start_failure(why);
}

void handPageTheApp(void* app) {
    astro_hand_page_the_app(app);
}

double nowMs() {
    return emscripten_get_now();
}

}  // namespace engine::web
