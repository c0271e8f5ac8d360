// Consent: who is asked, the answer kept on disk the moment it is given, the next launch, and the adverts'
// requests after the answer.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ads/advert_setup.hpp"
#include "app/ads/adverts.hpp"
#include "app/ads/house_adverts.hpp"
#include "app/consent/consent_languages.hpp"
#include "app/consent/consent_scene.hpp"
#include "app/consent/gdpr.hpp"
#include "app/texts/game_texts.hpp"
#include "app/texts/languages.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

// Follows the consent question from the device's language to the stored answer and on to the
// advert request. A Launch stands for one start of the app over a store file, so two in turn on
// the same file play a restart. It loads the consent scene, and the Splash scene after it builds
// the adverts, whose request must carry the answer. The last two tests need no scenes and check
// the language table and its catalogues directly.
constexpr float kFrame = 1.f / 60.f;
// Also the key that tr() looks up, so it has to equal the catalogues' source text to the letter.
constexpr std::string_view kQuestion =
    "This game is free thanks to adverts. May we choose them for you using data from this device? You will "
    "see adverts either way.";

/// One launch of the app's first two scenes over a store file: the consent scene, then "Splash", which
/// builds the adverts.
class Launch {
  public:
    Launch(const std::filesystem::path& file, const std::string& language)
        : store(engine::Preferences::open(file, err)) {
        world.makeCurrent();
        world.setPreferences(&store);
        device.setPreferredLanguages({language});
        world.setDevice(&device);
        Relanguage();
        // The scene builders capture this, and the world is given the addresses of members, so a
        // Launch must stay where it was made, neither moved nor copied.
        world.registerScene("Consent", [this](engine::World& w) { App::BuildConsentScene(w, content); });
        world.registerScene("Splash", [this](engine::World& w) {
            w.createObject("Splash");
            BuildAdverts(w, content, "house");
        });
        world.loadScene("Consent");
        world.frame(kFrame);
    }
    /// Chooses the language again from the device, as a new launch would.
    void Relanguage() {
        // Replaces the texts in place, at the address the world already has after the first call.
        // The catalogues come from the build directory, so they must be built first.
        texts = App::LoadTexts(device, ASTRO_BINARY_DIR "/locale", err);
        world.setTexts(&texts);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    bool Press(const char* name) {
        engine::GameObject* button = world.find(name);
        return button != nullptr && button->getComponent<engine::UIButton>()->click();
    }
    std::string Text(const char* name) {
        engine::GameObject* object = world.find(name);
        return object ? object->getComponentInChildren<engine::UIText>()->text() : "(none)";
    }

    // Declared before store, because opening the store writes to it and members are built in this
    // order. The world comes last so that it is destroyed before the members it uses.
    std::ostringstream err;
    SceneContent content;
    engine::Preferences store;
    engine::HeadlessDevice device;
    engine::Texts texts;
    engine::World world;
};

// Opens the file a second time, so it sees what has been saved and not what the running app holds
// in memory. "(unset)" means the key is absent.
std::string StoredOnDisk(const std::filesystem::path& file) {
    std::ostringstream err;
    const engine::Preferences reopened = engine::Preferences::open(file, err);
    return reopened.getString("GDPR", "(unset)");
}

TEST(Consent, AnEnglishDeviceSkipsTheScreenWhateverIsStored) {
    for (const char* stored : {"", "Yes", "No", "Perhaps"}) {
        // A new directory in each round, so one stored answer cannot reach the next.
        prefs_test::TempDir dir;
        if (*stored != '\0') {
            std::ostringstream err;
            engine::Preferences first = engine::Preferences::open(dir / "prefs.db", err);
            first.setString("GDPR", stored);
            ASSERT_TRUE(first.save());
        }
        Launch app(dir / "prefs.db", "en_GB.UTF-8");
        EXPECT_FALSE(app.world.find("Consent")->activeInHierarchy()) << stored;  // never flashes up
        app.Frames(1);
        EXPECT_EQ(app.world.activeSceneName(), "Splash") << stored;
    }
}

TEST(Consent, GermanIsAskedNoIsSavedAtOnceAndTheNextLaunchSkipsTheScreen) {
    prefs_test::TempDir dir;
    {
        Launch app(dir / "prefs.db", "de_DE.UTF-8");
        // Two seconds without an answer: the question has to stay until a button is pressed.
        app.Frames(120);
        EXPECT_EQ(app.world.activeSceneName(), "Consent");
        ASSERT_TRUE(app.world.find("Consent")->activeInHierarchy());
        EXPECT_EQ(app.Text("AppName"), "Astrobrick");
        EXPECT_EQ(app.Text("Question"),
                  "Dieses Spiel ist dank Werbung kostenlos. Dürfen wir die Werbung anhand von Daten dieses "
                  "Geräts für dich auswählen? Werbung siehst du in jedem Fall.");
        EXPECT_EQ(app.Text("ButtonYes"), "Ja");
        EXPECT_EQ(app.Text("ButtonNo"), "Nein");

        ASSERT_TRUE(app.Press("ButtonNo"));
        app.Press("ButtonYes");  // a second press before the next scene changes nothing
        // On disk already: quitting now, with no other save, keeps the answer.
        EXPECT_EQ(StoredOnDisk(dir / "prefs.db"), "No");
        app.Frames(1);
        EXPECT_EQ(app.world.activeSceneName(), "Splash");
    }
    // The first launch ended with its block, so this one can know the answer only from the file.
    Launch next(dir / "prefs.db", "de_DE.UTF-8");
    EXPECT_FALSE(next.world.find("Consent")->activeInHierarchy());
    next.Frames(1);
    EXPECT_EQ(next.world.activeSceneName(), "Splash");
}

TEST(Consent, TheAdvertsRequestCarriesTheAnswer) {
    // The flag is the reverse of the button: No asks for non-personalised adverts, Yes does not.
    for (const auto& [button, nonPersonalised] :
         std::vector<std::pair<const char*, bool>>{{"ButtonNo", true}, {"ButtonYes", false}}) {
        prefs_test::TempDir dir;
        Launch app(dir / "prefs.db", "fr_FR");
        ASSERT_TRUE(app.Press(button));
        app.Frames(2);  // the splash scene, then the adverts' start and their first loads
        CAdverts* adverts = CAdverts::Instance();
        ASSERT_NE(adverts, nullptr);
        auto* house = dynamic_cast<CHouseAdverts*>(adverts->network.get());
        ASSERT_NE(house, nullptr);
        ASSERT_TRUE(house->LastRequest().has_value());
        EXPECT_EQ(house->LastRequest()->bNonPersonalised, nonPersonalised) << button;
    }
}

TEST(Consent, TheLanguageOverrideDecidesOverThePlatform) {
    prefs_test::TempDir dir;
    Launch app(dir / "prefs.db", "en_US");
    EXPECT_EQ(app.world.activeSceneName(), "Consent");
    app.Frames(1);
    ASSERT_EQ(app.world.activeSceneName(), "Splash");
    // The platform still says en_US and only the override is Polish. Texts and scene were made
    // before it, so both are loaded again.
    ASSERT_TRUE(app.device.setLanguage("pl"));
    app.Relanguage();
    app.world.loadScene("Consent");
    // The English run left the scene after one frame, so three are enough to show that it now
    // stays.
    app.Frames(3);
    EXPECT_EQ(app.world.activeSceneName(), "Consent");
    EXPECT_EQ(app.Text("ButtonYes"), "Tak");
}

TEST(ConsentLanguages, TheTwentyTwoLanguagesAreKnownByEveryCodeAndNoOthers) {
    // These are 26 codes for 22 languages: DE repeats de in capitals, and hr, bs and sh go with
    // sr.
    const std::vector<std::string> asked = {"bg", "cs", "da", "nl", "et", "fi", "fr", "de", "el",
                                            "hu", "it", "lv", "lt", "pl", "pt", "ro", "sr", "hr",
                                            "bs", "sh", "sk", "sl", "es", "sv", "tr", "DE"};
    for (const std::string& code : asked) EXPECT_TRUE(App::IsConsentLanguage(code)) << code;
    // The entries d and deu show that a code has to match as a whole.
    for (const char* code : {"en", "nb", "no", "ga", "ru", "uk", "ja", "", "d", "deu"})
        EXPECT_FALSE(App::IsConsentLanguage(code)) << code;
    EXPECT_EQ(App::LanguageFor("hr"), App::LanguageFor("sr"));  // one Serbo-Croatian catalogue

    // A set drops repeats, so equal sizes at the end prove that no two languages share a name.
    std::set<std::string_view> names;
    size_t consent = 0;
    for (const App::CLanguage& language : App::Languages()) {
        names.insert(language.szName);
        if (language.bAsksConsent) ++consent;
    }
    EXPECT_EQ(consent, 22u);
    EXPECT_EQ(names.size(), App::Languages().size());
}

TEST(ConsentLanguages, EveryConsentLanguageAsksInItsOwnWords) {
    std::set<std::string> questions;
    for (const App::CLanguage& language : App::Languages()) {
        engine::HeadlessDevice device;
        device.setPreferredLanguages({std::string(language.szCode)});
        std::ostringstream log;
        const engine::Texts texts = App::LoadTexts(device, ASTRO_BINARY_DIR "/locale", log);
        // An empty log and the right code together show that the language's own catalogue was
        // loaded, not another in its place.
        EXPECT_EQ(log.str(), "") << language.szName;
        EXPECT_EQ(texts.language(), language.szCode);
        EXPECT_NE(texts.tr("Yes"), texts.tr("No")) << language.szName;
        questions.emplace(texts.tr(kQuestion));
    }
    EXPECT_EQ(questions.size(), App::Languages().size());  // none left in English, none shared
    EXPECT_EQ(questions.count(std::string(kQuestion)), 0u);
}

}  // namespace
