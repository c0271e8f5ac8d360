// Line breaks: greedy filling at the narrowest width that still needs no more lines than the full width.
#include "engine/sdl/line_breaks.hpp"

#include <algorithm>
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

// Lines of words filled greedily to `width`.
std::vector<std::string> Fill(const std::vector<std::string_view>& words, int width,
                              const MeasureText& measure) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string_view word : words) {
        if (line.empty()) {
            line.assign(word);
            continue;
        }
        std::string longer = line + ' ';
        longer.append(word);
        if (measure(longer) <= width) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line.assign(word);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string Balance(std::string_view paragraph, int maxWidth, const MeasureText& measure) {
    const std::vector<std::string_view> words = Words(paragraph);
    std::vector<std::string> best = Fill(words, maxWidth, measure);
    if (best.size() > 1) {
        // Fewer lines never come back as the width shrinks, so the narrowest width with the same count is
        // found by bisection; its greedy lines are the evenest.
        int lo = 0;
        for (std::string_view word : words) lo = std::max(lo, measure(word));
        int hi = maxWidth;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            std::vector<std::string> lines = Fill(words, mid, measure);
            if (lines.size() <= best.size()) {
                hi = mid;
                best = std::move(lines);
            } else {
                lo = mid + 1;
            }
        }
        best = Fill(words, hi, measure);
    }
    std::string out;
    for (size_t i = 0; i < best.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out += best[i];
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
