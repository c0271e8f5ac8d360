// A GNU .mo catalogue made in memory, laid out as msgfmt writes it, for tests of what reads catalogues.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mo_test {

// Builds a whole catalogue as one byte string: header, table of originals, table of translations,
// then the texts. Offsets are worked out before anything is written, so the order of the pieces
// must match that arithmetic. A text with an inner NUL has to be given with its length, or a
// literal is cut there.
struct MoText {
    std::string original;     // "id", "context\x04id" or "id\0plural"
    std::string translation;  // forms separated by NUL
};

inline void Word(std::string& out, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

inline std::string MakeMo(std::vector<MoText> texts, bool bigEndian = false) {
    // Readers may search the originals by bisection, so they must be in byte order.
    std::sort(texts.begin(), texts.end(),
              [](const MoText& a, const MoText& b) { return a.original < b.original; });
    const auto n = static_cast<uint32_t>(texts.size());
    // The header is seven 4-byte words and each table entry two: with two texts the tables start
    // at 28 and 44, the strings at 60.
    const uint32_t originals = 28, translations = originals + 8 * n;
    const uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<std::pair<uint32_t, uint32_t>> o, t;
    for (const MoText& m : texts) {
        // The length leaves out the closing NUL, though the next offset counts it.
        o.emplace_back(static_cast<uint32_t>(m.original.size()), at + static_cast<uint32_t>(strings.size()));
        strings += m.original;
        strings.push_back('\0');
    }
    for (const MoText& m : texts) {
        t.emplace_back(static_cast<uint32_t>(m.translation.size()),
                       at + static_cast<uint32_t>(strings.size()));
        strings += m.translation;
        strings.push_back('\0');
    }
    std::string out;
    for (uint32_t v : {0x950412deU, 0U, n, originals, translations, 0U, 0U}) Word(out, v, bigEndian);
    for (const auto& [length, offset] : o) {
        Word(out, length, bigEndian);
        Word(out, offset, bigEndian);
    }
    for (const auto& [length, offset] : t) {
        Word(out, length, bigEndian);
        Word(out, offset, bigEndian);
    }
    return out + strings;
}

}  // namespace mo_test
