// CAdverts over a scripted network: the two interstitials' turn-taking, the banner size class, the
// request's consent flag, and the order things are created and destroyed in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads/advert_setup.hpp"
#include "app/ads/adverts.hpp"
#include "engine/device.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"

namespace {

/// What the scripted network was asked to do, in order ("load i1", "show i2", "destroy banner", ...).
struct Script {
    // The network, the banner and both interstitials write to this one list, so a test can check
    // the order between them.
    std::vector<std::string> calls;
    std::vector<CAdRequest> requests;
    // An interstitial's number, counted from 1, is its index here, so slot 0 goes unused and one
    // script serves two interstitials at most.
    bool loaded[3] = {false, false, false};  // [1], [2]: the interstitials; set by the test
    CAdSize bannerSize{};
};

// Keeps its record in the shared Script, which outlives the view, so "destroy banner" can still be
// read once the view is gone.
class ScriptedBanner : public CBannerView {
  public:
    explicit ScriptedBanner(Script& s) : s_(s) {}
    void LoadAd(const CAdRequest& r) override {
        s_.calls.push_back("load banner");
        s_.requests.push_back(r);
    }
    void Show() override { s_.calls.push_back("show banner"); }
    void Hide() override { s_.calls.push_back("hide banner"); }
    void Destroy() override { s_.calls.push_back("destroy banner"); }

  private:
    Script& s_;
};

// Loading only records the call and never makes the ad ready. Readiness comes from the test alone,
// which can therefore set up any combination of the two.
class ScriptedInterstitial : public CInterstitialAd {
  public:
    ScriptedInterstitial(Script& s, int n) : s_(s), n_(n) {}
    void LoadAd(const CAdRequest& r) override {
        s_.calls.push_back("load i" + std::to_string(n_));
        s_.requests.push_back(r);
    }
    [[nodiscard]] bool IsLoaded() const override { return s_.loaded[n_]; }
    void Show() override {
        s_.calls.push_back("show i" + std::to_string(n_));
        s_.loaded[n_] = false;  // shown once per load, as real networks do
    }
    void Destroy() override { s_.calls.push_back("destroy i" + std::to_string(n_)); }

  private:
    Script& s_;
    int n_;
};

class ScriptedNetwork : public CAdvertNetwork {
  public:
    explicit ScriptedNetwork(Script& s) : s_(s) {}
    [[nodiscard]] std::string_view Name() const override { return "scripted"; }
    void Initialise(std::function<void()> done) override {
        s_.calls.push_back("initialise");
        // Called before Initialise returns, so nothing has to be waited for and a single frame is
        // enough to start CAdverts.
        done();
    }
    std::unique_ptr<CBannerView> CreateBanner(std::string_view, CAdSize size, AD_POSITION) override {
        s_.calls.push_back("create banner");
        s_.bannerSize = size;
        return std::make_unique<ScriptedBanner>(s_);
    }
    std::unique_ptr<CInterstitialAd> CreateInterstitial(std::string_view) override {
        // Raised before use, so the first interstitial made is i1 and the second i2, as the
        // expected lists name them.
        ++made_;
        s_.calls.push_back("create i" + std::to_string(made_));
        return std::make_unique<ScriptedInterstitial>(s_, made_);
    }

  private:
    Script& s_;
    int made_ = 0;
};

// Gives each test a fresh world with an in-memory store and a headless device. Nothing is started
// by the constructor, so a test can set the screen, the languages or the stored answer before it
// calls Start.
class Adverts : public ::testing::Test {
  protected:
    Adverts() {
        world.makeCurrent();
        world.setPreferences(&store);
        world.setDevice(&device);
    }
    /// CAdverts on its own object, started by one frame; the calls of the start are then forgotten.
    CAdverts& Start() {
        object = &world.createObject("Adverts");
        // The network is put in while the component is being added, before the frame below starts
        // it.
        adverts = &object->addComponentWith<CAdverts>(
            [&](CAdverts& a) { a.network = std::make_unique<ScriptedNetwork>(script); });
        // The calls made in this frame stay in script.calls. A test that wants only the later ones
        // clears the list itself.
        world.frame(0.02f);
        return *adverts;
    }
    // The world goes first, while what it points to is still there.
    Script script;
    engine::Preferences store = engine::Preferences::inMemory();
    engine::HeadlessDevice device;
    // Members are destroyed in reverse order of declaration. Declared above the store and the
    // device, the world would still hold pointers to them after they were gone.
    engine::World world;
    engine::GameObject* object = nullptr;
    CAdverts* adverts = nullptr;
};

TEST_F(Adverts, StartCreatesTheBannerAndLoadsOnlyTheFirstInterstitial) {
    device.setScreen(1080, 2400, 420.f);
    Start();
    // Comparing the whole list also proves what is absent: i2 is created but not loaded, its first
    // load being left to ShowInterstitial.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"initialise", "create banner", "load banner",
                                                      "create i1", "load i1", "create i2"}));
    EXPECT_EQ(adverts->size, CAdverts::SCREEN::SMALL);
    EXPECT_EQ(script.bannerSize, AD_SIZE_BANNER);
    EXPECT_EQ(adverts->toggle, CAdverts::TYPE::INTERSTITIAL1);
    EXPECT_EQ(CAdverts::Instance(), adverts);
    EXPECT_TRUE(object->survivesSceneLoad());
}

TEST_F(Adverts, EachReturnShowsTheOneWhoseTurnItIsOrElseTheOtherAndReloadsWhatIsNotReady) {
    using T = CAdverts::TYPE;
    struct Case {
        T turn;
        bool ready1, ready2;
        std::vector<std::string> calls;
        T turnAfter;
    };
    // Third row traced: it is i1's turn but only i2 is ready, so i2 is shown, which clears its
    // flag. Both are now unready and both are loaded. The turn passes to the one that was not
    // shown, here i1 again, and stays as it was when neither could be shown.
    const std::vector<Case> cases = {
        {T::INTERSTITIAL1, true, false, {"show i1", "load i1", "load i2"}, T::INTERSTITIAL2},
        {T::INTERSTITIAL1, true, true, {"show i1", "load i1"}, T::INTERSTITIAL2},
        {T::INTERSTITIAL1, false, true, {"show i2", "load i1", "load i2"}, T::INTERSTITIAL1},
        {T::INTERSTITIAL1, false, false, {"load i1", "load i2"}, T::INTERSTITIAL1},
        {T::INTERSTITIAL2, false, true, {"show i2", "load i1", "load i2"}, T::INTERSTITIAL1},
        {T::INTERSTITIAL2, true, true, {"show i2", "load i2"}, T::INTERSTITIAL1},
        {T::INTERSTITIAL2, true, false, {"show i1", "load i1", "load i2"}, T::INTERSTITIAL2},
        {T::INTERSTITIAL2, false, false, {"load i1", "load i2"}, T::INTERSTITIAL2},
    };
    Start();
    for (const Case& c : cases) {
        // One started CAdverts serves all the rows, so the list, the turn and both flags are set
        // anew; otherwise a row would inherit what the row before it left.
        script.calls.clear();
        adverts->toggle = c.turn;
        script.loaded[1] = c.ready1;
        script.loaded[2] = c.ready2;
        adverts->ShowInterstitial();
        const std::string label = "turn " + std::to_string(static_cast<int>(c.turn)) + " ready " +
                                  std::to_string(c.ready1) + std::to_string(c.ready2);
        EXPECT_EQ(script.calls, c.calls) << label;
        EXPECT_EQ(adverts->toggle, c.turnAfter) << label;
    }
}

TEST_F(Adverts, TheBannerClassIsTheWidestStandardBannerThatFitsInSinglePrecision) {
    using S = CAdverts::SCREEN;
    struct Case {
        float dpi;
        int width;
        S expected;
    };
    // A banner's width in pixels is its nominal width times the density over 160, and the widest
    // is tried first. At 96 dpi the 728 banner takes 436.8 pixels and fits in 540; at 320 dpi even
    // the 468 one takes 936, too wide for 720.
    const std::vector<Case> cases = {
        {420.f, 1080, S::SMALL},  // 1911 and 1228.5 pixels are both too wide
        {160.f, 800, S::LARGE},   // 728 <= 800
        {160.f, 728, S::LARGE},   // exactly fits
        {160.f, 727, S::MEDIUM},
        {160.f, 468, S::MEDIUM},
        {160.f, 467, S::SMALL},
        {96.f, 540, S::LARGE},  // a desktop window
        {320.f, 720, S::SMALL},
        // 219.78023 x 728 / 160 is 1000.0000359 exactly, but 1000 in single precision: it fits.
        {219.7802276611328f, 1000, S::LARGE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAdverts::ScreenSizeFor(c.dpi, c.width), c.expected) << c.dpi << " " << c.width;
    // The size for SMALL is checked by the first start test.
    EXPECT_EQ(CAdverts::BannerSize(S::MEDIUM), AD_SIZE_IAB_BANNER);
    EXPECT_EQ(CAdverts::BannerSize(S::LARGE), AD_SIZE_LEADERBOARD);
}

TEST_F(Adverts, StartUsesTheDevicesRealDensityAndWidth) {
    // Set before Start, because the banner's size is chosen as the component starts. At 160 dpi
    // the leaderboard takes 728 of the 800 pixels.
    device.setScreen(800, 1280, 160.f);
    Start();
    EXPECT_EQ(adverts->size, CAdverts::SCREEN::LARGE);
    EXPECT_EQ(script.bannerSize, AD_SIZE_LEADERBOARD);
}

TEST_F(Adverts, EveryLoadCarriesTheConsentAnswerStoredAtThatMoment) {
    device.setPreferredLanguages({"de_DE"});
    store.setString("GDPR", "Yes");
    Start();
    // An ASSERT rather than an EXPECT, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(script.requests.size(), 2u);  // banner and first interstitial
    EXPECT_FALSE(script.requests[0].bNonPersonalised);
    EXPECT_FALSE(script.requests[1].bNonPersonalised);

    store.setString("GDPR", "No");
    // Neither interstitial is ready, so this call shows nothing and loads both, which adds
    // requests 2 and 3 under the new answer.
    adverts->ShowInterstitial();
    ASSERT_EQ(script.requests.size(), 4u);
    EXPECT_TRUE(script.requests[2].bNonPersonalised);
    EXPECT_TRUE(script.requests[3].bNonPersonalised);
    EXPECT_TRUE(adverts->request.bNonPersonalised);
}

TEST_F(Adverts, TheRequestIsNonPersonalisedAfterNoAndWhileAnAskedPlayerHasNotAnswered) {
    struct Case {
        const char* stored;  // nullptr: no answer
        const char* language;
        bool nonPersonalised;
    };
    // "Yes" and "No" decide whatever the language. Anything else, such as "maybe", counts as no
    // answer, and then the language decides: "de" and "fr" players are asked and stay
    // non-personalised until they answer, while "en" and an empty language are not.
    const std::vector<Case> cases = {
        {"No", "en", true},    {"No", "de", true},     {"Yes", "de", false},  {"Yes", "en", false},
        {nullptr, "de", true}, {nullptr, "en", false}, {"maybe", "fr", true}, {nullptr, "", false},
    };
    for (const Case& c : cases) {
        // A new store for each row, so that an answer from an earlier row cannot stand in for a
        // missing one.
        engine::Preferences prefs = engine::Preferences::inMemory();
        if (c.stored != nullptr) prefs.setString("GDPR", c.stored);
        EXPECT_EQ(CAdverts::RequestFor(&prefs, c.language).bNonPersonalised, c.nonPersonalised)
            << (c.stored ? c.stored : "unset") << " " << c.language;
    }
    // With no store there is no answer to read, so the language decides alone.
    EXPECT_FALSE(CAdverts::RequestFor(nullptr, "en").bNonPersonalised);
}

TEST_F(Adverts, DestructionDestroysTheSecondInterstitialThenTheFirstThenTheBanner) {
    Start();
    script.calls.clear();
    object->destroy();
    // The frame gives the destruction time to take place before the checks. From here on the
    // fixture's object and adverts pointers must not be used.
    world.frame(0.02f);
    EXPECT_EQ(script.calls, (std::vector<std::string>{"destroy i2", "destroy i1", "destroy banner"}));
    EXPECT_EQ(CAdverts::Instance(), nullptr);
}

TEST_F(Adverts, TheNoneNetworkNeverShowsAnythingAndTheGameGoesOn) {
    struct NullContent : SceneContent {
    } content;
    CAdverts& none = BuildAdverts(world, content, "none");
    // 300 frames of 0.05 s make 15 seconds of game time, so a load that only finished after a
    // while would show up too.
    for (int i = 0; i < 300; ++i) world.frame(0.05f);
    // Three calls, an odd number: if the turn changed with each call and not only with an ad
    // shown, it would end on the second interstitial and fail the check below.
    for (int i = 0; i < 3; ++i) {
        none.ShowInterstitial();
        EXPECT_FALSE(none.IsShowingInterstitial());
        EXPECT_FALSE(none.interstitial1->IsLoaded());
        EXPECT_FALSE(none.interstitial2->IsLoaded());
    }
    none.BannerShow();
    EXPECT_EQ(none.toggle, CAdverts::TYPE::INTERSTITIAL1);
    // Asking for another network by name still returns the existing component, which comparing the
    // addresses proves.
    EXPECT_EQ(&BuildAdverts(world, content, "house"), &none);  // one persistent instance
}

}  // namespace
