// CUiParticles: one image per particle slot, updated after the effect has moved its particles.
#include "app/dialogs/ui_particles.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"

void CUiParticles::awake() {
    if (effect == nullptr) return;
    // These particles are shown here, in canvas units; drawn in the play field too they would be giant
    // dots, mostly far off screen.
    effect->drawnInWorld = false;
    const int n = std::max(effect->settings.maxParticles, 0);
    slots_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& object = world().createObject("Particle", &gameObject());
        engine::RectTransform& rect = object.addComponent<engine::RectTransform>();
        rect.setSize({0.0f, 0.0f});
        engine::UIImage& image = object.addComponent<engine::UIImage>();
        image.setSprite(sprite);
        image.setRaycastTarget(false);
        image.setColor({1.0f, 1.0f, 1.0f, 0.0f});
        slots_.push_back({&image, &rect});
    }
}

void CUiParticles::update() {
    if (effect == nullptr) return;
    const engine::EmitterSettings& s = effect->settings;
    const std::vector<engine::Particle>& particles = effect->particles();
    const engine::Vec2 origin = s.worldSpace ? gameObject().position() : engine::Vec2{};
    for (size_t i = 0; i < slots_.size(); ++i) {
        engine::UIImage& image = *slots_[i].image;
        if (i >= particles.size()) {
            image.setColor({1.0f, 1.0f, 1.0f, 0.0f});
            continue;
        }
        const engine::Particle& p = particles[i];
        const float t = p.lifetime > 0.0f ? engine::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = engine::lerp(s.startSize, s.endSize, t) * p.size;
        image.gameObject().setLocalPosition(p.position - origin);
        slots_[i].rect->setSize({size, size});
        image.setColor(engine::lerp(s.startColor, s.endColor, t));
    }
}
