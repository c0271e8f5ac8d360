// CSprites: the name comparison and the sort.
#include "visuals/sprites.hpp"

#include <algorithm>
#include <string_view>

#include "engine/sprite.hpp"

int32_t CSprites::SortByName(const engine::Sprite* a, const engine::Sprite* b) {
    const std::string_view left = a != nullptr ? std::string_view(a->name) : std::string_view();
    const std::string_view right = b != nullptr ? std::string_view(b->name) : std::string_view();
    // The first differing character decides, so "sprite10" gives a negative result against
    // "sprite2".
    const int result = left.compare(right);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void CSprites::Sort() {
    // The test must stay strictly below 0: std::sort needs equal names, or two null entries, to
    // compare false both ways.
    std::sort(sprites.begin(), sprites.end(),
              [](const engine::Sprite* a, const engine::Sprite* b) { return SortByName(a, b) < 0; });
}
