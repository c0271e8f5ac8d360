// AppendTenths: decimal rounding on the shortest round-trip text of a float.
#include "tools/number_format.hpp"

#include <charconv>
#include <string_view>

void AppendTenths(std::string& out, float v) {
    char buffer[64];
    // to_chars never consults the locale; fixed notation without a precision gives the shortest digits
    // that read back as v.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));  // whole part
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    digits += fraction.empty() ? '0' : fraction[0];  // whole part and one decimal, as one digit string
    if (fraction.size() > 1 && fraction[1] >= '5') {
        // Round the magnitude up: away from zero for both signs.
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !zero) out += '-';
    out.append(digits, 0, digits.size() - 1);
    out += '.';
    out += digits.back();
}
