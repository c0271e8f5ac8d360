// Line breaks: where a paragraph is broken to fit a width, balanced so the last line is not a lone word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::sdl {

/// Width of a piece of text in pixels.
using MeasureText = std::function<int(std::string_view)>;

/// `text` with its breaks chosen for `maxWidth`: each paragraph (split at '\n') keeps the fewest lines
/// that fit, and among the breaks into that many lines it takes the evenest. Words are split at
/// spaces only; a word wider than `maxWidth` stands on a line of its own.
[[nodiscard]] std::string BalanceLines(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace engine::sdl
