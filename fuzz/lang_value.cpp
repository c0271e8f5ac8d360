// Fuzzes the --lang value: an accepted value sets a language code of two or three lower-case letters (or,
// empty, goes back to the platform's), and a refused one leaves the language as it was.
#include "engine/device.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view value = fuzz::Text(data, size);
    engine::HeadlessDevice device;
    device.setPreferredLanguages({"fr"});
    if (!device.setLanguage("de")) fuzz::Fail("a plain code is refused");
    const bool accepted = device.setLanguage(value);
    const std::string language = device.language();
    if (!accepted && language != "de") fuzz::Fail("a refused value changed the language");
    if (accepted && value.empty() && language != "fr")
        fuzz::Fail("an empty value did not go back to the platform's");
    if (accepted && !value.empty() && !fuzz::IsLanguageCode(language))
        fuzz::Fail("an accepted value set no language code");
    if (accepted && engine::languageCodeOf(language) != language)
        fuzz::Fail("a code does not read as itself");
    return 0;
}
