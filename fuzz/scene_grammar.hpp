// Authoring scenes built from fuzz bytes: the export root, levels and bricks of the scene format with kinds
// from the kinds table, so that most inputs build and reach the export's checks; now and then a choice
// leaves the format or the field on purpose (a kind without a code, an empty level, a name used twice, a
// stray character).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/level_grammar.hpp"
#include "model/brick_kinds.hpp"

namespace fuzz {

/// True one time in `n`; false when the provider is out of bytes.
inline bool OneIn(FuzzedDataProvider& in, int n) {
    return in.ConsumeIntegralInRange<int>(0, n - 1) == n - 1;
}

/// Kind names of the scene format, those the export can write first.
inline const std::vector<std::string>& SceneKindNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> coded, codeless;
        for (const CBrickKinds::KIND& row : CBrickKinds::kKinds)
            (row.code != '\0' ? coded : codeless).emplace_back(row.name);
        coded.insert(coded.end(), codeless.begin(), codeless.end());
        return coded;
    }();
    return names;
}

inline size_t CodedKinds() {
    size_t coded = 0;
    for (const CBrickKinds::KIND& row : CBrickKinds::kKinds) coded += row.code != '\0' ? 1 : 0;
    return coded;
}

/// " key=value" fields in an order the bytes choose.
inline std::string Fields(FuzzedDataProvider& in, std::vector<std::string> fields) {
    for (size_t i = fields.size(); i > 1; --i)
        std::swap(fields[i - 1], fields[in.ConsumeIntegralInRange<size_t>(0, i - 1)]);
    std::string text;
    for (const std::string& field : fields) text += " " + field;
    return text;
}

/// x and y of an object that offsets its children: mostly none, sometimes a shift small enough to keep the
/// bricks on the field.
inline std::vector<std::string> Offset(FuzzedDataProvider& in) {
    if (!OneIn(in, 8)) return {};
    return {"x=" + Coordinate(in, 3), "y=" + Coordinate(in, 5)};
}

/// A line of notes (a plain object the export skips), with a child now and then.
inline void Notes(FuzzedDataProvider& in, std::string& scene, const std::string& indent) {
    scene += indent + "object \"Notes\"" + Fields(in, Offset(in)) + "\n";
    if (OneIn(in, 4)) scene += indent + "  object \"More\"\n";
}

inline std::string SceneBrick(FuzzedDataProvider& in) {
    const std::vector<std::string>& names = SceneKindNames();
    // One brick in 128 takes any kind, coded or not.
    const size_t kinds = OneIn(in, 128) ? names.size() : CodedKinds();
    std::vector<std::string> fields = {
        "_colour=" + names[in.ConsumeIntegralInRange<size_t>(0, kinds - 1)],
        std::string("_size=") + (in.ConsumeBool() ? "true" : "false"),
        "x=" + Coordinate(in, 63),
        "y=" + Coordinate(in, 95),
    };
    std::string line = "brick";
    if (OneIn(in, 4)) line += " \"Brick " + std::to_string(in.ConsumeIntegral<uint8_t>()) + "\"";
    return line + Fields(in, std::move(fields));
}

inline std::string SceneShips(FuzzedDataProvider& in) {
    std::string ships;
    const size_t letters = in.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < letters; ++i) {
        // Mostly the type letters; one in 32 any printable character, which the format may refuse.
        ships += OneIn(in, 32) ? static_cast<char>(in.ConsumeIntegralInRange<int>(0x20, 0x7e))
                               : static_cast<char>('A' + in.ConsumeIntegralInRange<int>(0, 25));
    }
    return ships;
}

/// A whole scene: one export root holding 1 .. 6 levels of 1 .. 40 bricks, with notes and comments about.
inline std::string GrammarScene(FuzzedDataProvider& in) {
    const std::string end = OneIn(in, 16) ? "\r\n" : "\n";
    std::string scene;
    if (in.ConsumeBool()) scene += "# a scene" + end;
    scene += "export \"Levels\"" + Fields(in, Offset(in)) + end;

    const size_t levels = in.ConsumeIntegralInRange<size_t>(1, 6);
    std::vector<int> numbers;
    for (size_t i = 0; i < levels; ++i) {
        // Numbers in any order (the export orders the levels by name), each once; one in 64 repeats one.
        int number = in.ConsumeIntegralInRange<int>(1, 120);
        while (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) ++number;
        if (!numbers.empty() && OneIn(in, 64)) number = numbers.back();
        numbers.push_back(number);
        std::string name = "Level" + std::string(in.ConsumeIntegralInRange<size_t>(0, 2), '0');
        name += std::to_string(number);
        if (OneIn(in, 8)) Notes(in, scene, "  ");
        std::vector<std::string> fields = Offset(in);
        fields.push_back("shaceships=\"" + SceneShips(in) + "\"");
        scene += "  level \"" + name + "\"" + Fields(in, std::move(fields)) + end;

        const size_t bricks = OneIn(in, 64) ? 0 : in.ConsumeIntegralInRange<size_t>(1, 40);
        for (size_t b = 0; b < bricks; ++b) {
            if (OneIn(in, 32)) scene += "    # " + std::to_string(b) + end;
            if (OneIn(in, 64)) Notes(in, scene, "    ");
            scene += "    " + SceneBrick(in) + end;
        }
    }
    if (OneIn(in, 4)) Notes(in, scene, "  ");
    // One scene in 64: a stray character somewhere, to cross the format's edge.
    if (OneIn(in, 64))
        scene.insert(in.ConsumeIntegralInRange<size_t>(0, scene.size() - 1), 1, in.ConsumeIntegral<char>());
    return scene;
}

}  // namespace fuzz
