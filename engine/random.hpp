// The game's one seedable random generator (xoshiro256**), identical on every platform and library.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Deterministic pseudo-random numbers: the same seed gives the same sequence everywhere.
class Random {
  public:
    /// Seeded with 0 until seed() is called.
    Random() { seed(0); }
    /// Seeded with `value`.
    explicit Random(uint64_t value) { seed(value); }

    /// Restarts the sequence from `value`.
    void seed(uint64_t value);
    /// Next raw 64-bit value.
    uint64_t next();
    /// Uniform float in the closed range [a, b] (both ends possible); a when b <= a.
    float range(float a, float b);
    /// Uniform integer in the half-open range [a, b); a when b <= a.
    int range(int a, int b);
    /// Uniform float in [0, 1].
    float value01();

  private:
    std::array<uint64_t, 4> state_{};
};

}  // namespace engine
