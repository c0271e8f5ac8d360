// Noise: integer hashing keeps every texture the same on every machine and every run.
#include "visuals/art/noise.hpp"

#include <cmath>

namespace art {

// Repeatable noise built in layers: Hash mixes a lattice point with a seed, Hash01 makes a
// fraction of it, ValueNoise blends the four corners around a point, and Fbm sums that at several
// scales. Rng stands apart, a sequence whose only state is a 64-bit counter. The mixing relies on
// unsigned wrap-around, and changing a constant changes the patterns.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Hash01(int x, int y, uint32_t seed) {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {
// Floor by truncation: std::floor is a library call on baseline x86-64, and noise calls it a lot.
int FloorInt(float v) {
    const int i = static_cast<int>(v);
    // Truncation goes towards zero: -1.5 becomes -1, which is larger than v, so the result is -2.
    return v < static_cast<float>(i) ? i - 1 : i;
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
    const int ix = FloorInt(x), iy = FloorInt(y);
    const float fx = static_cast<float>(ix), fy = static_cast<float>(iy);
    float tx = x - fx, ty = y - fy;
    // The curve is flat at 0 and 1, which hides creases at cell borders.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.7f;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range for any octave count; none gives 0.
    return total > 0.0f ? sum / total : 0.0f;
}

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Range(float lo, float hi) {
    const float u = static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * u;
}

int Rng::Int(int lo, int hi) {
    // An empty range must leave before the modulo, which would divide by zero.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

}  // namespace art
