// The page around the browser build: what the game asks of it and hears from it between frames.
#pragma once

namespace engine::web {

/// Back presses (the browser's back button or a phone's back gesture) since the last call.
int takeBackPresses();
/// Copies the data folder to the browser's storage, in the background; a browser without storage (private
/// mode, a full quota) was reported once and keeps it in memory.
void syncStorage();
/// Suspends (true) or resumes the page's sound output, as a hidden tab must be silent.
void suspendSound(bool suspended);
/// Resumes the sound output at the first tap, click or key, as browsers start audio only then.
void unlockSoundOnGesture();
/// The app asked to quit: closes the window where the browser lets a page do that, else starts again.
void leavePage();
/// The program could not start: the page shows `why` instead of the canvas.
void showStartFailure(const char* why);
/// Hands the page the object that its hide and leave handlers save through (web/shell.js).
void handPageTheApp(void* app);
/// Milliseconds on the page's clock.
double nowMs();

}  // namespace engine::web
