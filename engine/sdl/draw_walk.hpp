// Shared by the drawing passes: colour channels for SDL and the walk over the live scene tree.
#pragma once

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace engine::sdl {

/// A 0..1 colour channel as SDL's 0..255.
inline Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp(v, 0.f, 1.f) * 255.f));
}

/// Multiplies the texture's colour and alpha by `c` for the next copies.
inline void tintTexture(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
}

/// Visits every active, not destroyed object under `root` (root first, then children in sibling order),
/// depth-first without recursion; an inactive object's subtree is skipped whole. `stack` is the caller's
/// reserved scratch so a frame allocates nothing.
template <class Visit>
void walkActive(const GameObject& root, std::vector<const GameObject*>& stack, Visit&& visit) {
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy() || object->isDestroyed()) continue;
        visit(*object);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace engine::sdl
