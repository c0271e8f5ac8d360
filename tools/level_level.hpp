// CLevelLevel: one level of the authoring scene: puts its bricks in reading order and writes its entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "tools/level_brick.hpp"

class CLevelLevel : public engine::Component {
  public:
    // ---- Set by the author --------------------------------------------------------------------------------
    std::string shaceships;  ///< the level's spaceship sequence (header token 0)

    // ---- Ordering -----------------------------------------------------------------------------------------
    /// Reading order of two bricks by world position: higher y first, then smaller x. -1 when a comes
    /// first, 1 when b does, 0 for the same place. Rows are exact float equality.
    static int32_t BrickSort(const CLevelBrick& a, const CLevelBrick& b);
    /// True when a brick at `b` lies on the spot of one at `a` (closer than 0.00001), which Sort logs.
    static bool SameSpot(engine::Vec2 a, engine::Vec2 b);
    /// Children carrying a CLevelBrick, in child order.
    std::vector<CLevelBrick*> Bricks() const;
    /// The same bricks in reading order (a stable sort, so bricks on one spot keep their child order).
    std::vector<CLevelBrick*> SortedBricks() const;
    /// Sorts the bricks, names them "Brick 1" .. and moves them to the first child places; logs
    /// "<level name>: <i>" for each brick i at the same spot as the one before it (the first brick is
    /// compared with the origin).
    void Sort();
    /// Sort without the log check.
    void Write();

    // ---- Export -------------------------------------------------------------------------------------------
    /// Appends the level's entry, `\t\t{"<name>", "<level string>"}`, without a line end. Bricks are written
    /// in child order; kinds without a code (BLANK, STONE2, STONE3) are the exporter's to refuse beforehand.
    void WriteLevel(std::string& sr) const;

  private:
    void Order(bool bCheck);
};
