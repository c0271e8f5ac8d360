// Plural rules: the C expression of a catalogue's "Plural-Forms" header, parsed once and evaluated per count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Which plural form a count takes, as a catalogue's header says ("nplurals=3; plural=(n==1 ? 0 : ...);").
/// The expression may use n, decimal numbers, parentheses, ! * / % + - < > <= >= == != && || and ?:, with
/// C's precedence and unsigned arithmetic; a division by zero gives 0.
class PluralRule {
  public:
    /// English: two forms, the first for exactly one.
    PluralRule();

    /// Reads a "Plural-Forms" value; false, leaving `rule` alone, with `error` set when it is malformed.
    static bool parse(std::string_view header, PluralRule& rule, std::string& error);

    /// The form for `n`: 0 ... forms() - 1 (an expression that goes past the last form gives 0).
    [[nodiscard]] unsigned long formFor(unsigned long n) const;
    /// How many forms the language has.
    [[nodiscard]] unsigned long forms() const { return forms_; }

  private:
    struct Node {
        char op = 'n';  // 'n', '#' (number), '!', '?' or a binary operator (see the parser)
        unsigned long value = 0;
        int32_t a = -1, b = -1, c = -1;
    };
    [[nodiscard]] unsigned long evaluate(int32_t node, unsigned long n) const;

    std::vector<Node> nodes_;
    int32_t root_ = -1;
    unsigned long forms_ = 2;
    friend class PluralParser;
};

}  // namespace engine
