// Resampling: separable box filter with fractional edges, in premultiplied alpha.
#include "visuals/art/resample.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace art {

namespace {

// For each target cell along one axis, the source cells it covers and how much of each.
struct Tap {
    // Counted from the start of the source region, not of the image; weights[k] belongs to cell
    // first + k.
    int first = 0;
    std::vector<float> weights;
};

// Target cell i spans i * step to (i + 1) * step, and each weight is the overlap divided by step,
// so a cell's weights add up to about 1. From 5 cells to 2 the step is 2.5: the first takes cells
// 0, 1 and 2 at 0.4, 0.4 and 0.2, the second cells 2, 3 and 4 at 0.2, 0.4 and 0.4.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Tap& t = taps[static_cast<size_t>(i)];
        t.first = static_cast<int>(std::floor(a));
        // Rounding can push b just past the end of the axis, so the last index is held inside the
        // source.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int s = t.first; s <= last; ++s) {
            const double cover = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
            t.weights.push_back(static_cast<float>(cover / step));
        }
    }
    return taps;
}

using Premul = std::array<float, 4>;

Premul Load(uint32_t p) {
    const Colour c = Unpack(p);
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

void Downsample(const Image& src, int sx, int sy, int sw, int sh, Image& dst, int dx, int dy, int dw,
                int dh) {
    // Leaving here also keeps Taps from dividing by a zero target size.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const std::vector<Tap> across = Taps(sw, dw), down = Taps(sh, dh);
    // Rows first: sh rows of dw premultiplied pixels.
    std::vector<Premul> rows(static_cast<size_t>(sh) * static_cast<size_t>(dw));
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < dw; ++x) {
            const Tap& t = across[static_cast<size_t>(x)];
            Premul sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Premul p = Load(src.at(sx + t.first + static_cast<int>(k), sy + y));
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            rows[static_cast<size_t>(y) * dw + x] = sum;
        }
    }
    for (int y = 0; y < dh; ++y) {
        const Tap& t = down[static_cast<size_t>(y)];
        for (int x = 0; x < dw; ++x) {
            Premul sum{};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Premul& p = rows[static_cast<size_t>(t.first + static_cast<int>(k)) * dw + x];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * t.weights[k];
            }
            // Dividing by the summed alpha undoes the premultiplication: an opaque red and a clear
            // pixel in equal parts sum to red 0.5 and alpha 0.5, which gives full red at half
            // alpha. The clamp absorbs weights that add up to slightly over 1.
            const float a = std::clamp(sum[3], 0.0f, 1.0f);
            const Colour out = a > 0.0f ? Colour{sum[0] / a, sum[1] / a, sum[2] / a, a} : Colour{0, 0, 0, 0};
            dst.at(dx + x, dy + y) = Pack(out);
        }
    }
}

}  // namespace art
