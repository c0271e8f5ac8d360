// CLevelLevel: reading order, brick naming and the one-line entry of a level.
#include "tools/level_level.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "model/level_codes.hpp"
#include "tools/number_format.hpp"

namespace {

int32_t ComparePositions(engine::Vec2 pa, engine::Vec2 pb) {
    if (pa.y < pb.y) return 1;
    if (pa.y > pb.y) return -1;
    if (pa.x < pb.x) return -1;
    if (pa.x > pb.x) return 1;
    return 0;
}

}  // namespace

int32_t CLevelLevel::BrickSort(const CLevelBrick& a, const CLevelBrick& b) {
    return ComparePositions(a.gameObject().position(), b.gameObject().position());
}

bool CLevelLevel::SameSpot(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

std::vector<CLevelBrick*> CLevelLevel::Bricks() const {
    std::vector<CLevelBrick*> bricks;
    for (engine::GameObject* child : gameObject().children()) {
        if (CLevelBrick* brick = child->getComponent<CLevelBrick>()) bricks.push_back(brick);
    }
    return bricks;
}

std::vector<CLevelBrick*> CLevelLevel::SortedBricks() const {
    // The same order as BrickSort, on positions read once rather than at every comparison.
    struct Keyed {
        engine::Vec2 position;
        CLevelBrick* brick;
    };
    std::vector<Keyed> keyed;
    for (CLevelBrick* brick : Bricks()) keyed.push_back({brick->gameObject().position(), brick});
    // Stable, so the export is the same on every run even for two bricks on one spot.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return ComparePositions(a.position, b.position) < 0;
    });
    std::vector<CLevelBrick*> bricks;
    bricks.reserve(keyed.size());
    for (const Keyed& k : keyed) bricks.push_back(k.brick);
    return bricks;
}

void CLevelLevel::Sort() {
    Order(true);
}

void CLevelLevel::Write() {
    Order(false);
}

void CLevelLevel::Order(bool bCheck) {
    const std::vector<CLevelBrick*> bricks = SortedBricks();
    engine::Vec2 previous{0.0f, 0.0f};
    for (size_t i = 0; i < bricks.size(); ++i) {
        engine::GameObject& object = bricks[i]->gameObject();
        object.setName("Brick " + std::to_string(i + 1));
        // Most scenes are saved in reading order already; moving only what is out of place keeps this linear.
        if (i >= gameObject().children().size() || gameObject().children()[i] != &object)
            object.setSiblingIndex(i);
        const engine::Vec2 position = object.position();
        if (bCheck && SameSpot(previous, position)) {
            world().log().line(gameObject().name() + ": " + std::to_string(i));
        }
        previous = position;
    }
}

void CLevelLevel::WriteLevel(std::string& sr) const {
    sr += "\t\t{\"";
    sr += gameObject().name();
    sr += "\", \"";
    sr += shaceships;
    sr += ",-,-,-,";
    bool first = true;
    for (const CLevelBrick* brick : Bricks()) {
        if (!first) sr += ',';
        first = false;
        // A kind without a code leaves an empty code token; the export refuses such bricks before writing.
        if (const char code = CLevelCodes::BrickCode(brick->_colour); code != '\0') sr += code;
        sr += ',';
        sr += brick->_size ? "1," : "0,";
        const engine::Vec2 position = brick->gameObject().position();
        AppendTenths(sr, position.x);
        sr += ',';
        AppendTenths(sr, position.y);
    }
    sr += "\"}";
}
