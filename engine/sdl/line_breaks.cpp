// Line breaks: the fewest lines a greedy fill needs, then the evenest breaks into that many.
#include "engine/sdl/line_breaks.hpp"

#include <limits>
#include <vector>

namespace engine::sdl {

namespace {

std::vector<std::string_view> Words(std::string_view paragraph) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < paragraph.size()) {
        while (i < paragraph.size() && paragraph[i] == ' ') ++i;
        const size_t start = i;
        while (i < paragraph.size() && paragraph[i] != ' ') ++i;
        if (i > start) words.push_back(paragraph.substr(start, i - start));
    }
    return words;
}

std::string Join(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string line;
    for (size_t k = from; k < to; ++k) {
        if (k > from) line.push_back(' ');
        line.append(words[k]);
    }
    return line;
}

// Lines a greedy fill to `width` needs: the fewest that fit.
size_t GreedyCount(const std::vector<std::string_view>& words, int width, const MeasureText& measure) {
    size_t lines = 0;
    size_t from = 0;
    while (from < words.size()) {
        size_t to = from + 1;
        while (to < words.size() && measure(Join(words, from, to + 1)) <= width) ++to;
        ++lines;
        from = to;
    }
    return lines;
}

std::string Balance(std::string_view paragraph, int maxWidth, const MeasureText& measure) {
    const std::vector<std::string_view> words = Words(paragraph);
    const size_t n = words.size();
    const size_t lines = GreedyCount(words, maxWidth, measure);
    if (lines <= 1) return Join(words, 0, n);
    // Of the breaks into that many lines that fit, the one with the least sum of squared line widths: with
    // the total fixed, that is the evenest, and a lone last word costs the most.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> width(n + 1, std::vector<double>(n + 1, kNone));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j <= n; ++j) {
            const int w = measure(Join(words, i, j));
            if (w > maxWidth && j > i + 1) break;
            width[i][j] = static_cast<double>(w);
        }
    }
    // cost[l][j]: the best cost of the first j words in l lines; from[l][j]: where its last line starts.
    std::vector<std::vector<double>> cost(lines + 1, std::vector<double>(n + 1, kNone));
    std::vector<std::vector<size_t>> from(lines + 1, std::vector<size_t>(n + 1, 0));
    cost[0][0] = 0.0;
    for (size_t l = 1; l <= lines; ++l) {
        for (size_t j = l; j <= n; ++j) {
            for (size_t i = l - 1; i < j; ++i) {
                if (cost[l - 1][i] == kNone || width[i][j] == kNone) continue;
                const double c = cost[l - 1][i] + width[i][j] * width[i][j];
                // On a tie the later start wins: the longer lines come first.
                if (c <= cost[l][j]) {
                    cost[l][j] = c;
                    from[l][j] = i;
                }
            }
        }
    }
    if (cost[lines][n] == kNone) return Join(words, 0, n);
    std::vector<size_t> starts(lines);
    for (size_t l = lines, j = n; l > 0; --l) {
        starts[l - 1] = from[l][j];
        j = from[l][j];
    }
    std::string out;
    for (size_t l = 0; l < lines; ++l) {
        if (l > 0) out.push_back('\n');
        out += Join(words, starts[l], l + 1 < lines ? starts[l + 1] : n);
    }
    return out;
}

}  // namespace

std::string BalanceLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out += Balance(paragraph, maxWidth, measure);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace engine::sdl
