// CTopPanelStatus: the top panel's multiplier and power-up, read from play every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class UIText;
}  // namespace engine

class CGame;

/// Shows the highest multiplier among the balls in flight (x1 when none is), and the bat's power-up by
/// name with the seconds it has left ("POWER" and a dash with none). Reads play, never changes it.
class CTopPanelStatus : public engine::Component {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::Ref<CGame> game;                    ///< the controller whose balls and bat are shown
    engine::UIText* textMultiplier = nullptr;   ///< "x3"
    engine::UIText* textPowerUpName = nullptr;  ///< the caption over the time: "LASER"
    engine::UIText* textPowerUpTime = nullptr;  ///< "4s"

    /// The multiplier text for a bonus.
    [[nodiscard]] static std::string MultiplierText(int32_t nBonus);
    /// The highest bonus of the balls in flight; 1 when every ball is held or there is none.
    [[nodiscard]] static int32_t FlyingBonus(const CGame& rGame);

    void start() override;
    void update() override;

  private:
    int32_t shownBonus_ = -1;
    int32_t shownType_ = -1;
    int32_t shownTimer_ = -1;
    std::vector<std::string> names_;  // the power-ups' captions in the player's language, by bat type
    std::string seconds_ = "%ds";     // the power-up's time left, in the player's language
};
