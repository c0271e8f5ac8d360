// Reading a whole decimal number without the locale: std::from_chars, or its equal where the C++ library
// has no floating-point from_chars (the browser build's).
#pragma once

#include <string_view>

namespace engine {

/// True, with `out` set, when all of `text` is one number in from_chars' general format ("1.5", "-2",
/// "3e2", "inf"); false for anything else, leading spaces and '+' included.
bool parseFloat(std::string_view text, float& out);
/// parseFloat through strtof, which the browser build uses; the same answers wherever the program's locale
/// is the "C" one, as it is unless the program sets another.
bool parseFloatByStrtof(std::string_view text, float& out);

}  // namespace engine
