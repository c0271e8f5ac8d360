// What is on the app's screen, as the monkey and its rules read it: controls a player could press, open
// dialogs, an advert card, the pause panel, and whether the map is at rest.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace monkey_screen {

/// Names of the buttons a player could press now: shown, accepting clicks and on top at their middle.
std::vector<std::string> Controls(engine::World& world);
/// Dialogs open (or opening, or closing) now.
int OpenDialogs(engine::World& world);
/// An interstitial advert card is on screen.
bool CardUp(engine::World& world);
/// The play field is up, paused, with its pause panel on screen.
bool PausedInPlay(engine::World& world);
/// The play field is up.
bool InPlay(engine::World& world);
/// The map is shown with nothing over it and the game clock running: where every way back leads.
bool MapAtRest(engine::World& world);

}  // namespace monkey_screen
