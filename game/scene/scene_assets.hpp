// CSceneAssets: what the play-field scene owns besides its objects: templates and placeholder clips.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.hpp"
#include "engine/component.hpp"
#include "engine/spawn_pool.hpp"
#include "visuals/scene_content.hpp"

/// Lives on the scene's root, so templates and clips last exactly as long as the objects that point at
/// them (the pool forgets its templates at every scene load).
class CSceneAssets : public engine::Component {
  public:
    /// A registered template with its preload count.
    struct Registered {
        const engine::Template* tmpl = nullptr;
        size_t preload = 0;
    };

    const SceneContent* content = nullptr;  ///< where sprites, clips and effect looks come from

    /// A new template owned by the scene.
    engine::Template& MakeTemplate(std::string szName);
    /// Registers a template with the world's pool and remembers it.
    void Register(const engine::Template& rTemplate, size_t nPreload);
    /// The content's clip for a key, or a silent clip of that length owned by the scene.
    engine::AudioClip* Clip(std::string_view szKey, float fLength);
    /// The content's sprite for a key, or nullptr.
    [[nodiscard]] const engine::Sprite* Sprite(std::string_view szKey) const;
    /// Every template registered with the pool, in registration order.
    [[nodiscard]] const std::vector<Registered>& RegisteredTemplates() const { return registered_; }
    /// A registered template by name, or nullptr.
    [[nodiscard]] const engine::Template* Find(std::string_view szName) const;

  private:
    std::vector<std::unique_ptr<engine::Template>> templates_;
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
    std::vector<Registered> registered_;
};
