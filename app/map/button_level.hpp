// CButtonLevel: one level on the map: its picture (locked, or 0 to 3 stars), number and best score.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UIButton;
class UIImage;
class UIText;
struct Sprite;
}  // namespace engine

class CButtonLevel : public engine::Component {
  public:
    static constexpr int32_t LOCKED = -1;  ///< picture state of a level not yet open

    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIButton* button = nullptr;       ///< the pressable button
    engine::UIImage* image = nullptr;         ///< the button's picture
    engine::UIText* level_number = nullptr;   ///< the level number
    engine::UIText* score_number = nullptr;   ///< the level's best score
    const engine::Sprite* sprite0 = nullptr;  ///< locked
    const engine::Sprite* sprite1 = nullptr;  ///< open, 0 stars
    const engine::Sprite* sprite2 = nullptr;  ///< 1 star
    const engine::Sprite* sprite3 = nullptr;  ///< 2 stars
    const engine::Sprite* sprite4 = nullptr;  ///< 3 stars
    int32_t _sprite = 0;                      ///< picture state: LOCKED, or 0 to 3 stars
    int32_t _level = 0;                       ///< level of this button
    int32_t _score = 0;                       ///< best score shown

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Whether the button can be pressed.
    [[nodiscard]] bool interactable() const;
    void SetInteractable(bool value);
    [[nodiscard]] int32_t sprite() const { return _sprite; }
    /// LOCKED hides both texts and shows the locked picture; 0 to 3 show the texts and that star picture; any
    /// other value shows the texts and leaves the picture. Nothing when the state is unchanged.
    void SetSprite(int32_t value);
    [[nodiscard]] int32_t level() const { return _level; }
    /// Shows the level number.
    void SetLevel(int32_t value);
    [[nodiscard]] int32_t score() const { return _score; }
    /// Shows the best score.
    void SetScore(int32_t value);

    // ---- Messages -----------------------------------------------------------------------------------------
    /// Makes this level current; runs before the app controller's handler of the same message, which
    /// opens the play dialog for it.
    void MessageLevel();

    static constexpr engine::MessageHandler<CButtonLevel> kMessages[] = {
        {"MessageLevel", &CButtonLevel::MessageLevel}};
    ENGINE_MESSAGES(kMessages)
};
