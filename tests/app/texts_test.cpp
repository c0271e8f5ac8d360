// The game's texts: one language chosen from the device for the whole run, from the consent question to the
// quit dialog, and English, with one line, when its catalogue is missing or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/app_session.hpp"
#include "app/texts/game_texts.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/catalogue.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

// The macro is a string literal, so it joins with "/locale" at compile time into the folder of the
// built catalogues.
const std::filesystem::path kLocale = ASTRO_BINARY_DIR "/locale";

// Binary mode keeps the bytes equal in number to file_size, which sizes the string before the
// read. A file that does not exist makes file_size throw, which ends the calling test as a
// failure.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::filesystem::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(GameTexts, TheLanguageIsTheFirstChoiceTheGameHasAndTheOverrideAloneDecides) {
    struct Case {
        std::vector<std::string> preferred;
        // Empty stands for no override: setLanguage is then not called and the preferred list
        // decides.
        std::string override;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {{"de_DE.UTF-8"}, "", "de"},
        {{"ja", "nb", "fi"}, "", "fi"},  // passed over until one the game speaks
        {{"en_GB", "de"}, "", "en"},
        {{"sr_RS@latin"}, "", "sh"},  // one Serbo-Croatian catalogue serves sr, hr and bs
        {{"hr"}, "", "sh"},
        {{"de"}, "pt_BR", "pt"},
        {{"de"}, "ja", "en"},  // --lang with a language the game lacks: English, not the system's
        {{}, "", "en"},
    };
    for (const Case& c : cases) {
        engine::HeadlessDevice device;
        device.setPreferredLanguages(c.preferred);
        if (!c.override.empty()) {
            ASSERT_TRUE(device.setLanguage(c.override));
        }
        EXPECT_EQ(App::ChooseLanguage(device), c.chosen) << c.override;
    }
}

TEST(GameTexts, AMissingOrDamagedCatalogueIsNamedOnceAndTheGameSpeaksEnglish) {
    const std::string sound = Bytes(engine::Catalogue::fileIn(kLocale, "de", App::TEXT_DOMAIN));
    // Guards the cuts below: the half must still be longer than the 12-byte piece, and both
    // shorter than the whole.
    ASSERT_GT(sound.size(), 100u);
    // Each pair holds the file's bytes and the reason expected in the log. "missing" is a marker
    // for writing no file at all, and is not looked up in the log. The \x55 case keeps the real
    // length, so its content alone is what gets it refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "missing"},
        {sound.substr(0, sound.size() / 2), "truncated"},
        {std::string(sound.size(), '\x55'), "not a gettext message catalogue"},
        {sound.substr(0, 12), "truncated header"},
    };
    for (const auto& [bytes, why] : cases) {
        // A new folder for each case, so the missing case cannot find a file left by another.
        prefs_test::TempDir dir;
        const std::filesystem::path file = engine::Catalogue::fileIn(dir.path(), "de", App::TEXT_DOMAIN);
        if (why != "missing") {
            std::filesystem::create_directories(file.parent_path());
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before LoadTexts reads it.
            std::ofstream(file, std::ios::binary) << bytes;
        }
        engine::HeadlessDevice device;
        device.setPreferredLanguages({"de"});
        std::ostringstream log;
        const engine::Texts texts = App::LoadTexts(device, dir.path(), log);
        const std::string line = log.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        if (why != "missing") {
            EXPECT_NE(line.find(why), std::string::npos) << line;
        }
        EXPECT_EQ(texts.language(), "de");  // still a German player, asked for consent as one
        // With no usable catalogue, tr gives back the English key it was asked for.
        EXPECT_EQ(texts.tr("Yes"), "Yes");
    }
}

/// A text's words under an object of that name (its first text).
std::string TextOf(engine::World& world, const char* szName) {
    engine::GameObject* object = world.find(szName);
    const auto* text = object != nullptr ? object->getComponentInChildren<engine::UIText>() : nullptr;
    // A missing object or text gives "(none)", so the comparison fails with a readable value
    // instead of a null dereference.
    return text != nullptr ? text->text() : "(none)";
}

TEST(GameTexts, AGermanPlayerIsAskedInGermanAndMeetsTheDialogsInGerman) {
    engine::HeadlessDevice device;
    device.setPreferredLanguages({"de_DE.UTF-8"});
    std::ostringstream log;
    const engine::Texts texts = App::LoadTexts(device, kLocale, log);
    engine::Preferences prefs = engine::Preferences::inMemory();
    // Device, texts and preferences are passed to the world by address. Declared before it, they
    // are destroyed after it.
    engine::World world;
    world.makeCurrent();
    world.setDevice(&device);
    world.setPreferences(&prefs);
    world.setTexts(&texts);
    AppSessionOptions options;
    // The steps run in the order of the checks below: the consent answer, the level's dialog, then
    // the back key until the quit dialog shows.
    options.script = {"ButtonNo", "ButtonLevel1", "wait:1", "back", "wait:1", "back"};
    CAppSession session(world, options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    const auto until = [&](auto done) {
        // At most 1200 frames of 1/60 s, which is 20 s of game time. The condition is tested
        // before each frame, so the scene stands still at the first frame that meets it while the
        // texts are read.
        for (int i = 0; i < 60 * 20 && !done(); ++i) {
            session.Frame();
            world.frame(1.0f / 60.0f);
            session.Watch();
        }
        return done();
    };
    const auto shown = [&](const char* szName) {
        engine::GameObject* object = world.find(szName);
        // Existing is not enough: an object under an inactive parent counts as not shown.
        return object != nullptr && object->activeInHierarchy();
    };

    ASSERT_TRUE(until([&] { return shown("Consent"); }));
    EXPECT_EQ(TextOf(world, "ButtonNo"), "Nein");
    // rfind from position 0 can match at the very start only, so this checks the opening sentence
    // and leaves the rest of the question free.
    EXPECT_EQ(TextOf(world, "Question").rfind("Dieses Spiel ist dank Werbung kostenlos.", 0), 0u);

    ASSERT_TRUE(until([&] { return shown("DialogPlay"); }));
    // The stored answer is the same word in every language, not the button's "Nein".
    EXPECT_EQ(prefs.getString("GDPR"), "No");
    EXPECT_EQ(TextOf(world, "ButtonPlay"), "SPIELEN");
    EXPECT_EQ(TextOf(world, "ScoreCaption"), "BESTE PUNKTZAHL");
    EXPECT_EQ(TextOf(world, "Level"), "LEVEL");  // the top panel's caption, the same word in German

    ASSERT_TRUE(until([&] { return shown("DialogQuit"); }));
    engine::GameObject* quit = world.find("DialogQuit");
    ASSERT_NE(quit, nullptr);
    std::vector<std::string> words;
    std::vector<engine::UIText*> all;
    // The dialog has several texts and TextOf gives just the first, so all are gathered and
    // searched in any order.
    quit->getComponentsInChildren(all);
    for (const engine::UIText* t : all) words.push_back(t->text());
    for (const char* german :
         {"SPIEL BEENDEN?", "Dein Fortschritt ist gespeichert. Bis bald!", "WEITER", "BEENDEN"})
        EXPECT_NE(std::find(words.begin(), words.end(), german), words.end()) << german;
}

TEST(GameTexts, EnglishNeedsNoCatalogueAndSaysNothing) {
    engine::HeadlessDevice device;
    device.setPreferredLanguages({"en_US"});
    std::ostringstream log;
    // The folder does not exist, yet the log must stay empty, unlike the German case above, where
    // a missing catalogue costs one line.
    const engine::Texts texts = App::LoadTexts(device, "/nonexistent", log);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(texts.language(), "en");
    EXPECT_EQ(texts.tr("Yes"), "Yes");
}

}  // namespace
