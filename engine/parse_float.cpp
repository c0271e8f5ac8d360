// Whole decimal numbers.
#include "engine/parse_float.hpp"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

bool parseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
#else
    return parseFloatByStrtof(text, out);
#endif
}

bool parseFloatByStrtof(std::string_view text, float& out) {
    if (text.empty()) return false;
    // strtof reads what from_chars refuses: leading spaces, '+' and hexadecimal.
    const char first = text.front();
    if (first == '+' || first == ' ' || (first >= '\t' && first <= '\r') ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);  // strtof needs the end of the text marked
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

}  // namespace engine
