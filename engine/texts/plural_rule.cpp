// Plural rules: a recursive-descent parser into a flat node list, and its evaluation.
#include "engine/texts/plural_rule.hpp"

#include <cctype>

#include "engine/texts/catalogue.hpp"

namespace engine {

namespace {

// Real rules nest a few levels; a deeper one is refused before it can exhaust the stack.
constexpr int kMaxDepth = 48;
// No language has more; a larger count is a damaged header.
constexpr unsigned long kMaxForms = 8;
// Evaluation recurses once per node at most; real rules have a few dozen.
constexpr size_t kMaxNodes = 256;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value after "key=" up to the next ';' (or the end).
bool field(std::string_view header, std::string_view key, std::string_view& value) {
    size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        // Accepts a match only where a field name starts. In "nplurals=2; plural=n != 1;" the
        // search for plural first hits inside nplurals, right after the n, and moves on to the
        // second field.
        const bool starts =
            at == 0 || header[at - 1] == ';' || std::isspace(static_cast<unsigned char>(header[at - 1]));
        size_t eq = at + key.size();
        while (eq < header.size() && header[eq] == ' ') ++eq;
        if (starts && eq < header.size() && header[eq] == '=') {
            const size_t end = header.find(';', eq + 1);
            value = trimmed(
                header.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1));
            return true;
        }
        at += key.size();
    }
    return false;
}

}  // namespace

/// Parses one expression into the rule's nodes; each level of the C grammar is one method.
class PluralParser {
  public:
    // Holds a reference to the rule and a view of the text, so both must outlive the parser. Nodes
    // go straight into the rule, and a failed run leaves some behind; PluralRule::parse therefore
    // passes a local one.
    PluralParser(std::string_view text, PluralRule& rule) : text_(text), rule_(rule) {}

    bool run(std::string& error) {
        // A negative index means failure, and each path that returns one has gone through fail, so
        // error_ is set too. A good root with text left over is also refused: "n = 1" stops at the
        // = and reports character 3.
        const int32_t root = conditional(0);
        skipSpace();
        if (root >= 0 && at_ != text_.size()) fail("unexpected \"" + excerpt(text_.substr(at_, 1)) + "\"");
        if (!error_.empty()) {
            error = error_;
            return false;
        }
        rule_.root_ = root;
        return true;
    }

  private:
    using Node = PluralRule::Node;

    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " at character " + std::to_string(at_ + 1);
    }
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool take(std::string_view token) {
        skipSpace();
        if (text_.substr(at_, token.size()) != token) return false;
        at_ += token.size();
        return true;
    }
    // Returns the new node's index, or -1 when the list is full. Operands are added before their
    // operator, so n != 1 becomes node 0 (n), node 1 (the number) and node 2 (x with a = 0, b =
    // 1), and the root comes last.
    int32_t add(Node node) {
        if (rule_.nodes_.size() >= kMaxNodes) {
            fail("expression too long");
            return -1;
        }
        rule_.nodes_.push_back(node);
        return static_cast<int32_t>(rule_.nodes_.size() - 1);
    }
    int32_t binary(char op, int32_t a, int32_t b) {
        if (a < 0 || b < 0) return -1;
        return add({op, 0, a, b, -1});
    }
    // Depth grows with each parenthesis, each ! and each branch of ?:, so depth 48 passes and 49
    // is refused. The binary levels hand depth on unchanged, since they loop over their operands
    // instead of calling themselves.
    bool tooDeep(int depth) {
        if (depth <= kMaxDepth) return false;
        fail("expression nested too deeply");
        return true;
    }

    int32_t conditional(int depth) {
        if (tooDeep(depth)) return -1;
        const int32_t test = orExpr(depth);
        if (test < 0 || !take("?")) return test;
        const int32_t yes = conditional(depth + 1);
        if (yes < 0) return -1;
        if (!take(":")) {
            fail("\":\" expected");
            return -1;
        }
        // Recursing here makes ?: group to the right: n==1 ? 0 : n==2 ? 1 : 2 is read as n==1 ? 0
        // : (n==2 ? 1 : 2).
        const int32_t no = conditional(depth + 1);
        if (no < 0) return -1;
        return add({'?', 0, test, yes, no});
    }
    // Parses the tighter level first, then folds each further operand into left, so equal
    // operators group to the left; in sum, 10 - 3 - 2 gives 5. A failed right side makes binary
    // return -1, which ends the loop. The binary levels below work the same way.
    int32_t orExpr(int depth) {
        int32_t left = andExpr(depth);
        while (left >= 0 && take("||")) left = binary('|', left, andExpr(depth));
        return left;
    }
    int32_t andExpr(int depth) {
        int32_t left = equality(depth);
        while (left >= 0 && take("&&")) left = binary('&', left, equality(depth));
        return left;
    }
    int32_t equality(int depth) {
        int32_t left = relation(depth);
        while (left >= 0) {
            if (take("==")) {
                left = binary('e', left, relation(depth));
            } else if (take("!=")) {
                left = binary('x', left, relation(depth));
            } else {
                break;
            }
        }
        return left;
    }
    int32_t relation(int depth) {
        int32_t left = sum(depth);
        while (left >= 0) {
            // The two-character operators are tried first; otherwise < would match the start of <=
            // and leave the = to be rejected as an operand.
            if (take("<=")) {
                left = binary('l', left, sum(depth));
            } else if (take(">=")) {
                left = binary('g', left, sum(depth));
            } else if (take("<")) {
                left = binary('<', left, sum(depth));
            } else if (take(">")) {
                left = binary('>', left, sum(depth));
            } else {
                break;
            }
        }
        return left;
    }
    int32_t sum(int depth) {
        int32_t left = product(depth);
        while (left >= 0) {
            if (take("+")) {
                left = binary('+', left, product(depth));
            } else if (take("-")) {
                left = binary('-', left, product(depth));
            } else {
                break;
            }
        }
        return left;
    }
    int32_t product(int depth) {
        int32_t left = unary(depth);
        while (left >= 0) {
            if (take("*")) {
                left = binary('*', left, unary(depth));
            } else if (take("/")) {
                left = binary('/', left, unary(depth));
            } else if (take("%")) {
                left = binary('%', left, unary(depth));
            } else {
                break;
            }
        }
        return left;
    }
    int32_t unary(int depth) {
        if (tooDeep(depth)) return -1;
        skipSpace();
        // "!=" belongs to equality; a lone "!" negates.
        if (at_ < text_.size() && text_[at_] == '!' && text_.substr(at_, 2) != "!=") {
            ++at_;
            const int32_t operand = unary(depth + 1);
            return operand < 0 ? -1 : add({'!', 0, operand, -1, -1});
        }
        return primary(depth);
    }
    int32_t primary(int depth) {
        skipSpace();
        if (take("(")) {
            const int32_t inner = conditional(depth + 1);
            if (inner < 0) return -1;
            if (!take(")")) {
                fail("\")\" expected");
                return -1;
            }
            return inner;
        }
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return add({'n', 0, -1, -1, -1});
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            unsigned long value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                // Tested before the multiplication: value is at most 100000000 when it passes, so
                // the result is at most 1000000009, which fits even a 32-bit unsigned long.
                if (value > 100000000UL) {
                    fail("number too large");
                    return -1;
                }
                value = value * 10 + static_cast<unsigned long>(text_[at_] - '0');
                ++at_;
            }
            return add({'#', value, -1, -1, -1});
        }
        fail(at_ < text_.size() ? "unexpected \"" + excerpt(text_.substr(at_, 1)) + "\""
                                : std::string("expression ends early"));
        return -1;
    }

    std::string_view text_;
    PluralRule& rule_;
    size_t at_ = 0;
    std::string error_;
};

// Laid out as the parser would build it: node 2 compares node 0 (n) with node 1 (the number 1),
// giving 0 for a count of 1 and 1 for other counts, zero included.
PluralRule::PluralRule() {
    // n != 1
    nodes_ = {{'n', 0, -1, -1, -1}, {'#', 1, -1, -1, -1}, {'x', 0, 0, 1, -1}};
    root_ = 2;
}

bool PluralRule::parse(std::string_view header, PluralRule& rule, std::string& error) {
    std::string_view count, expression;
    if (!field(header, "nplurals", count) || !field(header, "plural", expression)) {
        error = "Plural-Forms needs nplurals=N; plural=EXPRESSION;";
        return false;
    }
    unsigned long forms = 0;
    for (const char c : count) {
        // The limit is tested before each further digit, so forms never exceeds 89 and a long run
        // of digits cannot overflow it. An empty value leaves forms at 0, which the range check
        // after the loop refuses, as it does 12.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > kMaxForms) {
            error = "nplurals is not a number from 1 to " + std::to_string(kMaxForms);
            return false;
        }
        forms = forms * 10 + static_cast<unsigned long>(c - '0');
    }
    if (forms < 1 || forms > kMaxForms) {
        error = "nplurals is not a number from 1 to " + std::to_string(kMaxForms);
        return false;
    }
    // The default nodes are cleared so that they take up no part of kMaxNodes. The caller's rule
    // is assigned only on success and keeps its old value otherwise.
    PluralRule parsed;
    parsed.nodes_.clear();
    parsed.forms_ = forms;
    PluralParser parser(expression, parsed);
    std::string why;
    if (!parser.run(why)) {
        error = "plural expression: " + why;
        return false;
    }
    rule = std::move(parsed);
    return true;
}

// An expression may yield a number past the declared forms, such as 3 with nplurals=2. Form 0 is
// used then, so for a parsed rule the result is a valid form index.
unsigned long PluralRule::formFor(unsigned long n) const {
    const unsigned long form = evaluate(root_, n);
    return form < forms_ ? form : 0;
}

// Walks the tree down from index, which must be a valid node. For n%10==1 && n%100!=11 ? 0 : 1, a
// count of 21 passes both tests (1 and 21) and gives 0, while 11 fails the second and gives 1.
// Only the chosen branch of ?: is evaluated.
unsigned long PluralRule::evaluate(int32_t index, unsigned long n) const {
    const Node& node = nodes_[static_cast<size_t>(index)];
    switch (node.op) {
        case 'n':
            return n;
        case '#':
            return node.value;
        case '!':
            return evaluate(node.a, n) == 0 ? 1 : 0;
        case '?':
            return evaluate(node.a, n) != 0 ? evaluate(node.b, n) : evaluate(node.c, n);
        case '&':
            return evaluate(node.a, n) != 0 && evaluate(node.b, n) != 0 ? 1 : 0;
        case '|':
            return evaluate(node.a, n) != 0 || evaluate(node.b, n) != 0 ? 1 : 0;
        default:
            break;
    }
    const unsigned long a = evaluate(node.a, n);
    const unsigned long b = evaluate(node.b, n);
    switch (node.op) {
        case '*':
            return a * b;
        case '/':
            // A zero divisor gives 0, here and for %, because the parser accepts expressions such
            // as n / (n - 1) and dividing by zero is undefined.
            return b == 0 ? 0 : a / b;
        case '%':
            return b == 0 ? 0 : a % b;
        case '+':
            return a + b;
        case '-':
            // Unsigned arithmetic: for n = 1, n - 2 wraps to the largest unsigned long, so a test
            // such as n - 2 < 0 is never true.
            return a - b;
        case '<':
            return a < b ? 1 : 0;
        case '>':
            return a > b ? 1 : 0;
        case 'l':
            return a <= b ? 1 : 0;
        case 'g':
            return a >= b ? 1 : 0;
        case 'e':
            return a == b ? 1 : 0;
        case 'x':
            return a != b ? 1 : 0;
        default:
            return 0;
    }
}

}  // namespace engine
