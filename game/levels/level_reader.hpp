// ReadLevelString: the lenient walk over one level string that CGame::LoadLevel turns into brick spawns.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "engine/math.hpp"
#include "model/level_codes.hpp"
#include "shared/extension_methods.hpp"

/// The spaceship schedule a level leaves for the drop rule.
struct CLevelSchedule {
    std::string_view szSpaceshipData;  ///< header token 0; a view into the level string that was read
    int32_t nSpaceshipIndex = 0;       ///< next letter to drop
    float fSpaceshipSpace = 0.0f;      ///< bricks destroyed since the last drop
    float fSpaceshipGap = 0.0f;        ///< brick records / (letters + 1)
    int32_t nBricks = 0;               ///< brick records read
};

/// Receives one brick record: the running kind, the size flag and the centre.
template <class F>
concept CLevelBrickSink = std::invocable<F&, CBrickKinds::COLOUR, bool, engine::Vec2>;

/// Walks a level string in records of four comma-separated tokens and calls onBrick once per complete brick
/// record, in order. Lenient by design: an unknown kind code repeats the previous record's kind (BLANK for
/// the first), a size flag other than "0" means small, coordinates are read by ParseFloatFast, and tokens
/// after the last complete record are ignored. Allocates nothing.
template <CLevelBrickSink F>
CLevelSchedule ReadLevelString(std::string_view szLevel, F&& onBrick) {
    size_t cursor = 0;
    bool bExhausted = false;
    // Tokens are split at every ','; the text after the last ',' is a token too, even when empty.
    auto next = [&](std::string_view& token) {
        if (bExhausted) return false;
        const size_t comma = szLevel.find(',', cursor);
        if (comma == std::string_view::npos) {
            token = szLevel.substr(cursor);
            bExhausted = true;
        } else {
            token = szLevel.substr(cursor, comma - cursor);
            cursor = comma + 1;
        }
        return true;
    };

    CLevelSchedule schedule;
    std::string_view record[4];
    const auto readRecord = [&] {
        return next(record[0]) && next(record[1]) && next(record[2]) && next(record[3]);
    };

    if (readRecord()) {
        schedule.szSpaceshipData = record[0];
        CBrickKinds::COLOUR sColour = CBrickKinds::COLOUR::BLANK;
        while (readRecord()) {
            if (const auto kind = CLevelCodes::BrickKind(record[0])) sColour = *kind;
            const bool bSmall = record[1] != "0";
            const engine::Vec2 sVector{CExtensionMethods::ParseFloatFast(record[2]),
                                       CExtensionMethods::ParseFloatFast(record[3])};
            onBrick(sColour, bSmall, sVector);
            ++schedule.nBricks;
        }
    } else {
        // No complete header: the sequence is still the first token.
        const size_t comma = szLevel.find(',');
        schedule.szSpaceshipData = szLevel.substr(0, comma);
    }
    schedule.fSpaceshipGap =
        static_cast<float>(schedule.nBricks) / static_cast<float>(schedule.szSpaceshipData.size() + 1);
    return schedule;
}
