// Whether this build may start threads: a browser page served without cross-origin isolation cannot.
#pragma once

namespace engine {

/// False in a browser build without threads; work that would run on a thread is then done in steps on the
/// main thread, a little each frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
