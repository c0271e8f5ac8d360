// xoshiro256** seeded through splitmix64; ranges computed with integer arithmetic only.
#include "engine/random.hpp"

namespace engine {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::seed(uint64_t value) {
    uint64_t x = value;
    for (auto& s : state_) s = splitmix64(x);
}

uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

float Random::value01() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, and both 0 and 1 can occur.
    const auto bits = static_cast<uint32_t>(next() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float a, float b) {
    if (!(b > a)) return a;
    const float v = a + (b - a) * value01();
    return v > b ? b : v;  // rounding must not step past the top
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

}  // namespace engine
