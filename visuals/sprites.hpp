// CSprites: an author's list of sprites that can be put in name order.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
struct Sprite;
}  // namespace engine

/// A data asset, not a component. The game never sorts it; the authoring tools do.
class CSprites {
  public:
    std::vector<const engine::Sprite*> sprites;  ///< set by the author

    /// Sorts `sprites` by name in place (not stable).
    void Sort();
    /// Negative, 0 or positive as a's name sorts before, with or after b's. Case-sensitive and byte-wise:
    /// the engine has no locale collation, and byte order matches it for the ASCII names sprites carry.
    /// A missing sprite sorts as an empty name.
    static int32_t SortByName(const engine::Sprite* a, const engine::Sprite* b);
};
