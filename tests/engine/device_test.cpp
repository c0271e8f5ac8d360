// Device facts: language codes from locales and the environment, the override, the address check, the
// world's device.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/device.hpp"
#include "engine/world.hpp"

namespace {

// Checks how a locale name is reduced to a bare language code, and what relies on such codes: the
// ordered list read from environment variables and the language a device reports. A name without a
// language gives an empty code when converted directly, but is left out of the environment's list.
// The device tests use HeadlessDevice, whose languages and screen are set by hand and which
// records the addresses it opens, so no real platform is involved.
TEST(LanguageCode, TakesTheLanguageOfALocaleAndRejectsWhatNamesNone) {
    // Codes of two or three letters pass and come back in lower case; one letter, seven letters or
    // a digit do not. The name ends at '_', '-', '.' or '@', but a space is no separator, so "de
    // DE" is refused whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"de_DE.UTF-8", "de"}, {"pt-BR", "pt"},    {"SV", "sv"},  {"sr@latin", "sr"},
        {"fil_PH", "fil"},     {"en.UTF-8", "en"}, {"C", ""},     {"C.UTF-8", ""},
        {"POSIX", ""},         {"", ""},           {"d", ""},     {"de1", ""},
        {"../de", ""},         {"deutsch", ""},    {"de DE", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(engine::languageCodeOf(locale), code) << locale;
}

TEST(LanguageCode, TheEnvironmentIsReadAsGettextReadsIt) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    };
    // LC_ALL decides before LC_MESSAGES, and that before LANG. In the LANGUAGE rows only the
    // deciding locale is appended: with LC_ALL=fi_FI and LANG=it_IT the list ends in fi, and it
    // never appears.
    const std::vector<Case> cases = {
        {{{"LANG", "de_DE.UTF-8"}}, {"de"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr"}},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}, {"es"}},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, {"de"}},  // set but empty does not decide
        {{{"LANG", "de_DE"}, {"LC_ALL", "C"}}, {}},     // "C" decides: no language
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, {"de"}},
        // LANGUAGE comes first, a list in order; the locale follows it.
        {{{"LANGUAGE", "fr:de_AT"}, {"LANG", "it_IT"}}, {"fr", "de", "it"}},
        {{{"LANGUAGE", "sv"}, {"LC_ALL", "fi_FI"}, {"LANG", "it_IT"}}, {"sv", "fi"}},
        {{{"LANGUAGE", ":C:pl::pl_PL"}, {"LANG", "C"}}, {"pl"}},  // nothing named twice, nothing empty
        {{{"LANGUAGE", ""}, {"LANG", "de_DE"}}, {"de"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Behaves like getenv: null for an unset variable, an empty string for one set to nothing,
        // which the rows tell apart.
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::languagesFromEnvironment(lookup), c.expected);
    }
}

TEST(Device, TheOverrideWinsOverThePlatformAndABadCodeKeepsIt) {
    engine::HeadlessDevice device;
    device.setPreferredLanguages({"pt_BR.UTF-8", "en_GB"});
    EXPECT_EQ(device.language(), "pt");
    EXPECT_TRUE(device.setLanguage("DE"));
    EXPECT_EQ(device.language(), "de");
    EXPECT_FALSE(device.setLanguage("not a language"));
    EXPECT_EQ(device.language(), "de");
    // This call succeeds and lifts the override, so the first platform language, pt, shows again.
    EXPECT_TRUE(device.setLanguage(""));
    EXPECT_EQ(device.language(), "pt");
    device.setPreferredLanguages({"C"});
    EXPECT_EQ(device.language(), "");  // a language the platform does not know
}

TEST(Device, OnlyWebAddressesAreHandedToThePlatform) {
    engine::HeadlessDevice device;
    for (const char* refused : {"", "https://", "file:///etc/passwd", "javascript:alert(1)",
                                "https://example.com/a b", "https://example.com/\n", "ftp://example.com"}) {
        EXPECT_FALSE(device.openUrl(refused)) << refused;
    }
    EXPECT_TRUE(device.openUrl("https://example.com/store?q=pub:Marrowby"));
    EXPECT_TRUE(device.openUrl("HTTP://example.com"));
    // Exactly the two accepted addresses are recorded, in order and with their spelling unchanged,
    // so the refused ones left no trace.
    EXPECT_EQ(device.openedUrls(),
              (std::vector<std::string>{"https://example.com/store?q=pub:Marrowby", "HTTP://example.com"}));
}

TEST(Device, TheWorldHasAHeadlessDeviceUntilTheBackEndSetsOne) {
    engine::World world;
    EXPECT_EQ(world.device().productName(), "Astrobrick");
    EXPECT_EQ(world.device().screenWidth(), 720);
    EXPECT_FALSE(world.device().quitRequested());

    engine::HeadlessDevice own;
    own.setScreen(1080, 2400, 420.f);
    world.setDevice(&own);
    world.device().requestQuit();
    EXPECT_TRUE(own.quitRequested());
    EXPECT_EQ(world.device().screenWidth(), 1080);
    // The world holds a plain pointer to a local declared after it, which is destroyed first, so
    // the pointer is taken back here. The quit went to that device alone, and the world's own
    // still reports none.
    world.setDevice(nullptr);
    EXPECT_FALSE(world.device().quitRequested());
}

}  // namespace
