// CMuteKey: the mute key silences sound and music together and says so on screen for a moment.
#pragma once

#include "engine/component.hpp"

namespace engine {
class GameObject;
class UIText;
class World;
}  // namespace engine

/// On the game scene's root. The stored volumes are left as they are, and the options sliders still set
/// the volumes that come back when the key is pressed again; whether it is muted is kept in the store.
class CMuteKey : public engine::Component {
  public:
    /// The store's key: 1 while muted.
    static constexpr const char* MUTED_KEY = "Muted";
    /// How long the notice stays, in real seconds (the game clock may be stopped by the pause).
    static constexpr float NOTICE_SECONDS = 1.5f;

    engine::GameObject* notice = nullptr;  ///< shown briefly; hidden otherwise
    engine::UIText* noticeText = nullptr;

    /// Mutes or unmutes sound and music and shows which.
    void Toggle();
    /// True while muted.
    [[nodiscard]] bool muted() const { return _bMuted; }

    void start() override;
    void update() override;

  private:
    void Apply();

    bool _bMuted = false;
    float _fShown = 0.0f;  // seconds left on screen
};

/// Builds the notice under `root` (drawn over the screens) and the mute key on `root`.
CMuteKey& BuildMuteKey(engine::World& world, engine::GameObject& root);
