// CLevelLevel: reading order, brick naming and the one-line entry of a level.
#include "tools/level_level.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/model/level_codes.hpp"
#include "tools/number_format.hpp"

int32_t CLevelLevel::BrickSort(const CLevelBrick& a, const CLevelBrick& b) {
    const engine::Vec2 pa = a.gameObject().position();
    const engine::Vec2 pb = b.gameObject().position();
    if (pa.y < pb.y) return 1;
    if (pa.y > pb.y) return -1;
    if (pa.x < pb.x) return -1;
    if (pa.x > pb.x) return 1;
    return 0;
}

std::vector<CLevelBrick*> CLevelLevel::Bricks() const {
    std::vector<CLevelBrick*> bricks;
    for (engine::GameObject* child : gameObject().children()) {
        if (CLevelBrick* brick = child->getComponent<CLevelBrick>()) bricks.push_back(brick);
    }
    return bricks;
}

std::vector<CLevelBrick*> CLevelLevel::SortedBricks() const {
    std::vector<CLevelBrick*> bricks = Bricks();
    // Stable, so the export is the same on every run even for two bricks on one spot.
    std::stable_sort(bricks.begin(), bricks.end(),
                     [](const CLevelBrick* a, const CLevelBrick* b) { return BrickSort(*a, *b) < 0; });
    return bricks;
}

void CLevelLevel::Sort() { Order(true); }

void CLevelLevel::Write() { Order(false); }

void CLevelLevel::Order(bool bCheck) {
    const std::vector<CLevelBrick*> bricks = SortedBricks();
    engine::Vec2 previous{0.0f, 0.0f};
    for (size_t i = 0; i < bricks.size(); ++i) {
        engine::GameObject& object = bricks[i]->gameObject();
        object.setName("Brick " + std::to_string(i + 1));
        object.setSiblingIndex(i);
        const engine::Vec2 position = object.position();
        const engine::Vec2 d = position - previous;
        if (bCheck && d.x * d.x + d.y * d.y < 1e-10f) {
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
