// Level strings and level tables built from fuzz bytes by the exporter's grammar, so that most inputs get
// past the validator and reach what a target exists for; now and then one leaves the grammar on purpose.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "game/levels/levels.hpp"
#include "model/level_codes.hpp"

namespace fuzz {

/// Every one-character kind code of the level format.
inline const std::vector<char>& KindCodes() {
    static const std::vector<char> codes = [] {
        std::vector<char> found;
        for (int c = 0x21; c < 0x7f; ++c) {
            if (CLevelCodes::BrickKind(std::string(1, static_cast<char>(c))))
                found.push_back(static_cast<char>(c));
        }
        return found;
    }();
    return codes;
}

/// A decimal in [-limit, limit] as the exporter writes one, or one time in 256 just outside it.
inline std::string Coordinate(FuzzedDataProvider& in, int limitTenths) {
    // Rare choices take the largest value, which a provider out of bytes never gives.
    const int edge = in.ConsumeIntegral<uint8_t>() == 255 ? limitTenths + 2 : limitTenths;
    const int whole = in.ConsumeIntegralInRange<int>(-edge, edge);
    std::string text = std::to_string(whole / 10) + "." + std::to_string(std::abs(whole % 10));
    if (whole < 0 && whole > -10) text = "-" + text;
    if (in.ConsumeIntegralInRange<int>(0, 3) == 3)
        text += std::to_string(in.ConsumeIntegralInRange<int>(0, 999));
    return text;
}

/// A level string: spaceship letters, the header, then 1 .. 60 bricks of known kinds on the field.
inline std::string GrammarLevel(FuzzedDataProvider& in) {
    std::string level;
    const size_t ships = in.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < ships; ++i)
        level += static_cast<char>('A' + in.ConsumeIntegralInRange<int>(0, 25));
    level += ",-,-,-";
    const size_t bricks = in.ConsumeIntegralInRange<size_t>(1, 60);
    const std::vector<char>& codes = KindCodes();
    for (size_t i = 0; i < bricks; ++i) {
        level += ',';
        level += codes[in.ConsumeIntegralInRange<size_t>(0, codes.size() - 1)];
        level += in.ConsumeBool() ? ",1," : ",0,";
        level += Coordinate(in, 63) + "," + Coordinate(in, 95);
    }
    // One level in 64: a stray character somewhere, to cross the grammar's edge.
    if (!level.empty() && in.ConsumeIntegralInRange<int>(0, 63) == 63)
        level.insert(in.ConsumeIntegralInRange<size_t>(0, level.size() - 1), 1, in.ConsumeIntegral<char>());
    return level;
}

/// A level table of 1 .. 6 entries, numbered mostly on from the built-in levels, now and then replacing one
/// of them or leaving a gap.
inline std::string GrammarTable(FuzzedDataProvider& in) {
    std::string table = "\t{\n";
    const size_t entries = in.ConsumeIntegralInRange<size_t>(1, 6);
    int32_t next = static_cast<int32_t>(CLevels::BuiltInLevels().size()) + 1;
    for (size_t i = 0; i < entries; ++i) {
        int32_t number = next;
        switch (in.ConsumeIntegralInRange<int>(0, 15)) {
            case 0:
                number = in.ConsumeIntegralInRange<int32_t>(1, 60);  // replaces a built-in level
                break;
            case 1:
                number = next + in.ConsumeIntegralInRange<int32_t>(1, 40);  // leaves a gap
                break;
            default:
                ++next;
        }
        table += "\t\t{\"" + CLevels::LevelKey(number) + "\", \"" + GrammarLevel(in) + "\"}";
        table += i + 1 < entries ? ",\n" : "\n";
    }
    return table + "\t};\n";
}

}  // namespace fuzz
