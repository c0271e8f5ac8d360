// CTopPanelStatus: the multiplier and the power-up texts, rewritten only when what they show changes.
#include "game/scene/top_panel_status.hpp"

#include <algorithm>
#include <vector>

#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/ball.hpp"
#include "game/bat.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "model/english.hpp"
#include "model/spaceship_types.hpp"

namespace {

constexpr engine::Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kIdle{1.0f, 1.0f, 1.0f, 0.55f};

// The caption of the ship that gives the bat its power-up.
std::string_view PowerUpName(CBat::TYPE sType) {
    for (const CSpaceshipTypes::SHIP& ship : CSpaceshipTypes::kShips) {
        if (ship.bat == sType && !ship.caption.empty()) return ship.caption;
    }
    return English("POWER");
}

}  // namespace

std::string CTopPanelStatus::MultiplierText(int32_t nBonus) {
    return "\xC3\x97" + std::to_string(nBonus);  // U+00D7, the multiplication sign
}

int32_t CTopPanelStatus::FlyingBonus(const CGame& rGame) {
    int32_t best = 1;
    // The result starts at 1 and only rises, so held balls and null entries leave it alone. With
    // bonuses 2 and 3 in flight and 5 on a held ball, the answer is 3.
    for (const CBall* ball : rGame.listBalls) {
        if (ball != nullptr && !ball->stuck()) best = std::max(best, ball->bonus());
    }
    return best;
}

void CTopPanelStatus::start() {
    // Looked up once: the panel rewrites these while the ball flies.
    // TRANSLATORS: the seconds a power-up has left, as short as can be.
    seconds_ = std::string(world().texts().tr("%ds"));
    // Every text these may show is made with the panel, not when a ball first reaches a multiplier or the
    // bat first takes a power-up in the middle of play.
    if (textMultiplier != nullptr) {
        std::vector<std::string> all;
        for (int32_t bonus = 1; bonus <= CBall::BONUS_MAX; ++bonus) all.push_back(MultiplierText(bonus));
        textMultiplier->setForeseen(std::move(all));
    }
    if (textPowerUpName != nullptr) {
        std::vector<std::string> all;
        for (int32_t type = 0; type < static_cast<int32_t>(CBat::TYPE::TOTAL); ++type)
            all.emplace_back(world().texts().tr(PowerUpName(static_cast<CBat::TYPE>(type))));
        names_ = all;
        textPowerUpName->setForeseen(std::move(all));
    }
}

void CTopPanelStatus::update() {
    const CGame* play = game.get();
    if (play == nullptr) return;
    const int32_t bonus = FlyingBonus(*play);
    if (bonus != shownBonus_ && textMultiplier != nullptr) {
        shownBonus_ = bonus;
        textMultiplier->setText(MultiplierText(bonus));
    }
    const CBat* bat = play->GetBat();
    const CBat::TYPE type = bat != nullptr ? bat->type() : CBat::TYPE::NORMAL;
    const int32_t timer = type == CBat::TYPE::NORMAL ? 0 : bat->timer();
    if (static_cast<int32_t>(type) == shownType_ && timer == shownTimer_) return;
    shownType_ = static_cast<int32_t>(type);
    shownTimer_ = timer;
    const bool idle = type == CBat::TYPE::NORMAL;
    if (textPowerUpName != nullptr) {
        const auto at = static_cast<size_t>(type);
        textPowerUpName->setText(at < names_.size() ? names_[at] : std::string(PowerUpName(type)));
        textPowerUpName->setColor(idle ? kIdle : kPlain);
    }
    if (textPowerUpTime != nullptr) {
        textPowerUpTime->setText(idle ? "-" : engine::fillIn(seconds_, {std::to_string(timer)}));
        // The bat's own colour for the power-up it carries.
        textPowerUpTime->setColor(idle ? kIdle : CConst::Palette[static_cast<size_t>(bat->colour())]);
    }
}
