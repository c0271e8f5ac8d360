// CSplash and CLoading.
#include "app/flow/scene_flow.hpp"

#include "engine/world.hpp"

// Both start methods lead onward; CLoading's delayed call finds StartGame by message name.
void CSplash::start() {
    world().loadScene("Loading");
}

void CLoading::start() {
    invoke("StartGame", 0.5f);
}

void CLoading::StartGame() {
    world().loadScene("Game");
}
