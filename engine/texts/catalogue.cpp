// Catalogue: the .mo layout (a header of 32-bit words, two tables of lengths and offsets), checked field by
// field, since a truncated or foreign file must be refused rather than read past its end.
#include "engine/texts/catalogue.hpp"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Words::at builds this number low byte first on every host, so a file that starts DE 12 04 95
// gives kMagic and one that starts 95 04 12 DE gives kMagicSwapped. The match tells the byte order
// of all later words.
constexpr uint32_t kMagic = 0x950412deU;
constexpr uint32_t kMagicSwapped = 0xde120495U;
// Far larger than any catalogue of a game; a bigger file is not one.
constexpr uintmax_t kMaxFileBytes = 8u << 20;
constexpr char kContextEnd = '\x04';

class Words {
  public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    bool at(size_t offset, uint32_t& value) const {
        // The offset is tested before the subtraction because the sizes are unsigned: offset 22 in
        // 20 bytes would otherwise wrap to a huge remainder. Offset 16 passes with exactly 4 bytes
        // left, offset 17 fails.
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i]));
            v |= swapped_ ? byte << (8 * (3 - i)) : byte << (8 * i);
        }
        value = v;
        return true;
    }
    // The string that table entry `index` describes (its length and offset), checked against the file.
    bool string(uint32_t table, uint32_t index, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        // A table entry is 8 bytes, the length word and then the offset word, so entry 3 of a
        // table at 28 starts at byte 52.
        const size_t entry = static_cast<size_t>(table) + static_cast<size_t>(index) * 8;
        if (!at(entry, length) || !at(entry + 4, offset)) return false;
        if (offset > bytes_.size() || bytes_.size() - offset < static_cast<size_t>(length)) return false;
        out = bytes_.substr(offset, length);
        return true;
    }

  private:
    std::string_view bytes_;
    bool swapped_;
};

// Decodes each sequence to its code point so that the range can be tested after the shape. C3 A9
// gives (3 << 6) | 0x29 = 0xE9 and passes; C0 80 gives 0 and fails as overlong. NUL and EOT count
// as ASCII, so texts that use them as separators pass.
bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode are not text.
        constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// What follows the last NUL is a part as well, so there is one part more than there are NULs.
// Empty text gives a single empty part, never an empty list.
std::vector<std::string> splitAtNul(std::string_view s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t nul = s.find('\0', start);
        parts.emplace_back(
            s.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    return parts;
}

std::string keyOf(std::string_view context, std::string_view id) {
    std::string key;
    if (!context.empty()) {
        key.append(context);
        key.push_back(kContextEnd);
    }
    key.append(id);
    return key;
}

}  // namespace

std::string excerpt(std::string_view text) {
    constexpr size_t kLongest = 40;
    std::string out;
    for (const char c : text.substr(0, kLongest)) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

// Everything is built in a local catalogue and moved to out after the last check, so a failure
// leaves out as it was. The order matters: the magic fixes the byte order, the texts supply the
// header, and the header gives the charset and plural rule that the final checks need.
bool Catalogue::read(std::string_view bytes, Catalogue& out, std::string& error) {
    uint32_t magic = 0;
    if (!Words(bytes, false).at(0, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        error = "not a gettext message catalogue (.mo)";
        return false;
    }
    const Words words(bytes, magic == kMagicSwapped);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!words.at(4, revision) || !words.at(8, count) || !words.at(12, originals) ||
        !words.at(16, translations)) {
        error = "truncated header";
        return false;
    }
    // The high half of the revision is its major number: 0 and 1 are read, 2 and up refused. The
    // low half is not checked.
    if ((revision >> 16) > 1) {
        error = "catalogue revision " + std::to_string(revision >> 16) + " is newer than this game reads";
        return false;
    }
    Catalogue made;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!words.string(originals, i, original) || !words.string(translations, i, translation)) {
            error = "truncated: text " + std::to_string(i + 1) + " of " + std::to_string(count) +
                    " lies past the end of the file";
            return false;
        }
        if (!validUtf8(original) || !validUtf8(translation)) {
            error = "text " + std::to_string(i + 1) + " is not UTF-8";
            return false;
        }
        Entry entry;
        // The context must come off first, since the NUL search below works on what is left. An
        // original of menu, EOT, file, NUL, files becomes context menu, id file and idPlural
        // files.
        const size_t eot = original.find(kContextEnd);
        if (eot != std::string_view::npos) {
            entry.context = std::string(original.substr(0, eot));
            original.remove_prefix(eot + 1);
        }
        const size_t nul = original.find('\0');
        entry.id = std::string(original.substr(0, nul));
        if (nul != std::string_view::npos) entry.idPlural = std::string(original.substr(nul + 1));
        entry.forms = splitAtNul(translation);
        // The entry with neither context nor id carries the catalogue's header as its translation.
        // It skips entries_ and index_, so looking up an empty id without a context finds nothing.
        if (entry.id.empty() && entry.context.empty()) {
            made.readHeader(translation);
            continue;
        }
        if (entry.forms.size() > 1 && entry.idPlural.empty()) {
            error = "text " + std::to_string(i + 1) + " has plural forms but no English plural";
            return false;
        }
        // Must run before the push_back, because the size at this point is the new entry's
        // position. emplace does not overwrite, so for a repeated key lookups use the first entry,
        // though both stay in entries_.
        made.index_.emplace(keyOf(entry.context, entry.id), made.entries_.size());
        made.entries_.push_back(std::move(entry));
    }
    // ASCII is UTF-8 too; anything else would need converting, and msgfmt writes what the .po says.
    const std::string_view type = made.header("Content-Type");
    // Takes everything after charset= to the end of the value and compares it in upper case, so
    // utf-8 is accepted. A missing field, or one without charset=, counts as UTF-8.
    const size_t named = type.find("charset=");
    std::string charset(named == std::string_view::npos ? std::string_view("UTF-8") : type.substr(named + 8));
    for (char& c : charset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!type.empty() && charset != "UTF-8" && charset != "ASCII") {
        error = "not UTF-8 (" + excerpt(type) + ")";
        return false;
    }
    if (const std::string_view rule = made.header("Plural-Forms"); !rule.empty()) {
        std::string why;
        if (!PluralRule::parse(rule, made.plural_, why)) {
            error = "Plural-Forms: " + why;
            return false;
        }
    }
    // A separate pass, because the number of forms is settled only once Plural-Forms has been
    // parsed. Without that field the default PluralRule applies. Texts without an English plural
    // are skipped.
    for (const Entry& e : made.entries_) {
        if (!e.idPlural.empty() && e.forms.size() != made.plural_.forms()) {
            error = "\"" + excerpt(e.id) + "\" has " + std::to_string(e.forms.size()) +
                    " plural forms, the header says " + std::to_string(made.plural_.forms());
            return false;
        }
    }
    out = std::move(made);
    return true;
}

bool Catalogue::load(const std::filesystem::path& file, Catalogue& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read it: " + ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "too large for a catalogue (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // Fails when the file did not open and also when it yields fewer bytes than file_size
    // reported. An empty file gets past this and is refused by read, which finds no magic.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read it";
        return false;
    }
    return read(bytes, out, error);
}

void Catalogue::readHeader(std::string_view text) {
    // "Field: value" lines.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t colon = row.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = row.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        header_.emplace_back(std::string(row.substr(0, colon)), std::string(value));
    }
}

std::filesystem::path Catalogue::fileIn(const std::filesystem::path& localeFolder, std::string_view code,
                                        std::string_view domain) {
    return localeFolder / std::string(code) / "LC_MESSAGES" / (std::string(domain) + ".mo");
}

const Catalogue::Entry* Catalogue::lookup(std::string_view context, std::string_view id) const {
    const auto it = index_.find(keyOf(context, id));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// The view points into the entry's own string, so it must not outlive this catalogue's contents.
// An empty translation looks the same to the caller as a missing entry.
std::string_view Catalogue::find(std::string_view context, std::string_view id) const {
    const Entry* e = lookup(context, id);
    return e == nullptr || e->forms.empty() ? std::string_view{} : std::string_view(e->forms.front());
}

// With nplurals=2; plural=n != 1; a count of 1 takes forms[0] and 5 takes forms[1]. A text without
// an English plural yields nothing here, even when find has a translation for it.
std::string_view Catalogue::findPlural(std::string_view context, std::string_view id, unsigned long n) const {
    const Entry* e = lookup(context, id);
    if (e == nullptr || e->idPlural.empty()) return {};
    const unsigned long form = plural_.formFor(n);
    return form < e->forms.size() ? std::string_view(e->forms[form]) : std::string_view{};
}

std::string_view Catalogue::header(std::string_view field) const {
    for (const auto& [key, value] : header_) {
        if (key == field) return value;
    }
    return {};
}

}  // namespace engine
