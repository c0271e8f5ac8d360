// Noise: seeded hash noise, smooth value noise, fractal sums and a small generator for scattering details.
#pragma once

#include <cstdint>

namespace art {

/// A 32-bit integer hash of a lattice point and a seed.
uint32_t Hash(int x, int y, uint32_t seed);

/// Hash mapped to 0..1.
float Hash01(int x, int y, uint32_t seed);

/// Smooth value noise, 0..1, features about one unit apart.
float ValueNoise(float x, float y, uint32_t seed);

/// Fractal sum of value noise over the given octaves (each twice the frequency, half the weight), 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves);

/// A small deterministic generator (SplitMix64) for placing stars, cracks and sparkles.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    /// Next raw 64-bit value.
    uint64_t Next();
    /// Uniform float in lo..hi.
    float Range(float lo, float hi);
    /// Uniform integer in lo..hi-1 (lo when the range is empty).
    int Int(int lo, int hi);

  private:
    uint64_t state_;
};

}  // namespace art
