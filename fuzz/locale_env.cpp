// Fuzzes the locale variables as the game reads them: the input holds LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG split at NUL bytes (a part starting with 0x01 leaves that variable unset). Whatever they hold, the
// languages read are codes of two or three lower-case letters, each once, and LANGUAGE's list comes first.
#include <array>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::array<std::string, 4> values;
    std::array<bool, 4> set = {false, false, false, false};
    size_t from = 0;
    for (size_t i = 0; i < values.size() && from <= text.size(); ++i) {
        const size_t end = std::min(text.find('\0', from), text.size());
        const std::string_view part = text.substr(from, end - from);
        set[i] = part.empty() || part[0] != '\x01';
        values[i] = std::string(part);
        from = end + 1;
    }
    const auto getenv = [&](const char* name) -> const char* {
        for (size_t i = 0; i < kVariables.size(); ++i) {
            if (std::string_view(name) == kVariables[i]) return set[i] ? values[i].c_str() : nullptr;
        }
        return nullptr;
    };
    const std::vector<std::string> codes = engine::languagesFromEnvironment(getenv);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (!fuzz::IsLanguageCode(codes[i])) fuzz::Fail("a language read is not a code");
        for (size_t j = 0; j < i; ++j) {
            if (codes[j] == codes[i]) fuzz::Fail("a language read twice");
        }
    }
    // The first language of LANGUAGE, when it names one, is the most preferred.
    if (set[0]) {
        const std::string_view list = values[0];
        const std::string first = engine::languageCodeOf(list.substr(0, list.find(':')));
        if (!first.empty() && (codes.empty() || codes.front() != first))
            fuzz::Fail("LANGUAGE does not come first");
    }
    return 0;
}
