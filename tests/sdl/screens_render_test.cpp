// The map and the dialogs drawn with the game's own art by the software renderer; each test also writes its
// picture to the build folder (screens/*.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/dialogs/build_dialogs.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/map/build_map.hpp"
#include "app/map/button_level.hpp"
#include "app/map/map.hpp"
#include "app/map/map_scroller.hpp"
#include "app/map/panel_top.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_layer.hpp"
#include "panels/number.hpp"
#include "progress/data.hpp"
#include "tests/sdl/sdl_test_support.hpp"
#include "visuals/art/art_book.hpp"
#include "visuals/art/png.hpp"
#include "visuals/content/game_content.hpp"

namespace {

using astro::test::Channels;

// Builds the map, its top panel and the dialogs in a fresh world for every test, plays them
// forward in fixed time steps, and draws the result. The painted art is costlier to share out than
// to keep, so one copy lives until the process ends, while textures, fonts, UI layer and world are
// made anew in SetUp. Tests that need progress or volumes store them before showing the map, then
// open a dialog and let time run on. Pixel checks come last, because they read whatever the latest
// draw left in the target.
const content::GameContent& Content() {
    static const content::GameContent* c = [] {
        // Painted for the window's size, as the window paints it.
        const content::ArtScale scale = content::ArtScaleFor(540, 864);
        content::ContentOptions o;
        o.music = false;
        o.pixelsPerUnit = scale.pixelsPerUnit;
        o.backdropWidth = scale.backdropWidth;
        o.backdropHeight = scale.backdropHeight;
        return new content::GameContent(o);
    }();
    return *c;
}

class AppScreens : public ::testing::Test {
  protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 864;

    // A fatal assertion here ends SetUp, and the framework then skips the test body, so tests can
    // use the members below without checking them.
    void SetUp() override {
        ASSERT_TRUE(astro::test::StartSdl());
        scene = std::make_unique<astro::test::RenderScene>(kWidth, kHeight);
        // Textures belong to the renderer of this test's scene, so the shared images are uploaded
        // again for each test.
        for (const auto& t : Content().textures()) {
            std::string error;
            ASSERT_TRUE(
                scene->textures->upload(t.id, t.image->rgba.data(), t.image->width, t.image->height, error))
                << error;
        }
        text = std::make_unique<engine::sdl::TextCache>(scene->target->renderer());
        std::string error;
        ASSERT_TRUE(text->setFonts(engine::sdl::kDefaultRegularFont, engine::sdl::kDefaultBoldFont, error))
            << error;
        // The layer takes the text cache as a plain pointer, so the cache has to exist first and
        // outlive it.
        ui = std::make_unique<engine::sdl::UiLayer>(scene->target->renderer(), *scene->textures, text.get());
        for (const art::SpriteEntry& e : Content().book().sprites) {
            if (e.corner > 0) ui->setSliceCorner(Content().sprite(e.name), e.corner);
        }
        scene->renderer->setUiPass(ui.get());

        engine::World& world = scene->world;
        world.makeCurrent();
        world.setPreferences(&prefs);
        engine::GameObject& app = world.createObject("App");
        data = &world.createObject("Data", &app).addComponent<CData>();
        engine::GameObject& panel = world.createObject("GameTopPanel", &app);
        score = &panel.addComponent<CScore>();
        balls = &world.createObject("Balls", &panel).addComponent<CBalls>();
        map = &BuildMap(world, app, Content());
        top = &BuildMapTopPanel(world, app, Content());
        BuildDialogs(world, app, Content());
    }

    // The 60 frames run here cover 0.6 s, a little more than the 0.5 handed to ScrollOn, so the
    // panel is at rest when a test draws or opens a dialog.
    void ShowMap() {
        top->gameObject().setActive(true);
        top->ScrollOn(0.0f, 0.5f);
        map->Run();
        Run(0.6f);
    }
    template <class T>
    static T& Found() {
        T* dialog = T::Instance();
        if (dialog == nullptr) {
            // ADD_FAILURE only records the failure and lets the code go on; with no object to
            // return a reference to, the program has to stop here.
            ADD_FAILURE() << "no dialog";
            std::abort();
        }
        return *dialog;
    }
    template <class T>
    static T& Open() {
        T& dialog = Found<T>();
        dialog.gameObject().setActive(true);
        dialog.ScrollOn(0.0f, 0.3f, false);
        return dialog;
    }
    // Advances the world in steps of 0.01 s. Adding 0.5 before the cast rounds to the nearest
    // count, so a product that lands just under a whole number does not lose a frame: 0.6 gives
    // 60.5, cut to 60 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) scene->world.frame(0.01f);
    }
    /// Draws and writes build/screens/<name>.png.
    void Shoot(const std::string& name) {
        // The scene's Draw starts a new frame for the texture copies only, so the text cache is
        // told separately.
        text->beginFrame();
        scene->Draw();
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = engine::sdl::readPixels(scene->target->renderer(), w, h);
        // A fatal assertion in a helper returns from the helper alone: no picture is written, but
        // the calling test carries on.
        ASSERT_EQ(w, kWidth);
        const std::filesystem::path dir = std::filesystem::path(ASTRO_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        art::Image image(w, h);
        image.rgba = pixels;
        EXPECT_TRUE(art::WritePng(image, (dir / (name + ".png")).string()));
    }
    /// Mean colour of the 7 x 7 pixels around a canvas point.
    astro::test::Rgb Mean(float x, float y) const {
        // The canvas has its origin in the middle, y pointing up and two units to a pixel, while
        // the target counts from the top left with y down. For example (-380, -500) becomes pixel
        // (80, 682). Points within three pixels of the edge would read outside the target.
        const int cx = static_cast<int>(kWidth * 0.5f + x * 0.5f),
                  cy = static_cast<int>(kHeight * 0.5f - y * 0.5f);
        int r = 0, g = 0, b = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const astro::test::Rgb c = Channels(scene->target->pixel(cx + dx, cy + dy));
                r += c.r;
                g += c.g;
                b += c.b;
            }
        }
        return {r / 49, g / 49, b / 49};
    }
    // Sum of the three channels, from 0 for black to 765 for white.
    static int Brightness(astro::test::Rgb c) { return c.r + c.g + c.b; }

    // Members are destroyed in reverse order, so the UI layer and the text cache go before the
    // scene whose renderer they use, and the preferences outlast the world that points to them.
    // The raw pointers further down refer to components owned by the world.
    engine::Preferences prefs = engine::Preferences::inMemory();
    std::unique_ptr<astro::test::RenderScene> scene;
    std::unique_ptr<engine::sdl::TextCache> text;
    std::unique_ptr<engine::sdl::UiLayer> ui;
    CData* data = nullptr;
    CScore* score = nullptr;
    CBalls* balls = nullptr;
    CMap* map = nullptr;
    CPanelMapTop* top = nullptr;
};

TEST_F(AppScreens, FreshMapLightsLevelOneAndLocksTheRest) {
    ShowMap();
    Shoot("map_fresh");
    // Level 1 stands at the bottom centre of the canvas, level 2 up and to the right.
    const engine::Vec2 level1 = map->mapScroller->buttonLevels[0]->gameObject().position();
    const engine::Vec2 level2 = map->mapScroller->buttonLevels[1]->gameObject().position();
    // The canvas is 1728 units high, so -864 is its bottom edge; a button at or below it would be
    // off the picture.
    ASSERT_GT(level1.y, -864.0f);
    // Left of each disc's centre, clear of the number and the padlock.
    const astro::test::Rgb open = Mean(level1.x - 32.0f, level1.y + 13.0f);
    const astro::test::Rgb locked = Mean(level2.x - 32.0f, level2.y + 13.0f);
    EXPECT_GT(open.b, open.r + 60);                // the lit blue disc
    EXPECT_LT(std::abs(locked.r - locked.b), 40);  // the grey locked disc
    EXPECT_GT(Brightness(open), Brightness(locked));
}

TEST_F(AppScreens, MapAfterAFewLevelsShowsTheirStars) {
    const int32_t kStars[] = {3, 2, 3, 1, 2};
    for (int32_t level = 1; level <= 5; ++level) {
        // The setters for stars and score take no level, so the current level has to be chosen
        // before them.
        data->SetCurrentLevel(level);
        data->SetStars(kStars[level - 1]);
        data->SetScore(1000 + 230 * level);
    }
    // Level 6 becomes current without any stars or score being stored for it.
    data->SetCurrentLevel(6);
    ShowMap();
    Shoot("map_after_five");
    // The button's sprite number equals the star count, so level 4 with one star must show sprite
    // 1.
    for (int32_t level = 1; level <= 5; ++level)
        EXPECT_EQ(map->mapScroller->buttonLevels[level - 1]->sprite(), kStars[level - 1]);
}

TEST_F(AppScreens, PlayDialogOverTheMap) {
    data->SetCurrentLevel(1);
    data->SetStars(2);
    data->SetScore(1450);
    ShowMap();
    // This draw gives the reading of the uncovered map; without it the target would hold no frame
    // to compare with.
    scene->Draw();
    const int before = Brightness(Mean(-380.0f, -500.0f));
    Open<CDialogPlay>();
    Run(0.5f);
    Shoot("dialog_play");
    // A brightness of 300 before the dialog opens would have to fall below 240.
    EXPECT_LT(Brightness(Mean(-380.0f, -500.0f)), before * 0.8f);  // the map beside the panel is darkened
}

TEST_F(AppScreens, WonDialogMidCountUp) {
    data->SetCurrentLevel(4);
    score->SetInit(2480);
    balls->SetInit(2);
    ShowMap();
    Open<CDialogWon>();
    // Stops after 320 frames, while the count is still under way.
    Run(3.2f);
    Shoot("dialog_won");
}

TEST_F(AppScreens, HiScoreDialogAfterItsCount) {
    data->SetCurrentLevel(9);
    score->SetInit(5310);
    balls->SetInit(3);
    ShowMap();
    Open<CDialogHiScore>();
    // Waits 550 frames, so that the picture shows the finished count.
    Run(5.5f);
    Shoot("dialog_hiscore");
}

TEST_F(AppScreens, OptionsSlidersShowTheStoredVolumes) {
    // SetUp has already built the dialogs by now, so the sliders must pick these values up
    // afterwards.
    prefs.setFloat("Sound Volume", 0.75f);
    prefs.setFloat("Music Volume", 0.25f);
    ShowMap();
    Open<CDialogOptions>();
    Run(0.5f);
    Shoot("dialog_options");
    engine::GameObject* sounds = scene->world.find("SliderSounds");
    engine::GameObject* music = scene->world.find("SliderMusic");
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(music, nullptr);
    // The knobs sit three quarters and a quarter along their grooves.
    const float groove = 580.0f;
    // Knob positions are measured from the middle of the groove: 0.75 lies (0.75 - 0.5) * 580 =
    // 145 units to the right, and 0.25 the same distance to the left.
    EXPECT_NEAR(sounds->findChild("Handle")->localPosition().x, groove * 0.25f, 0.5f);
    EXPECT_NEAR(music->findChild("Handle")->localPosition().x, -groove * 0.25f, 0.5f);
}

TEST_F(AppScreens, LostAndQuitDialogs) {
    data->SetCurrentLevel(3);
    ShowMap();
    Open<CDialogLost>();
    Run(0.5f);
    Shoot("dialog_lost");
    Found<CDialogLost>().ScrollOff(0.3f, false);
    // Lets the lost dialog finish its 0.3 s way out, so that it does not appear in the quit
    // dialog's picture.
    Run(0.4f);
    Open<CDialogQuit>();
    Run(0.5f);
    Shoot("dialog_quit");
    EXPECT_TRUE(Found<CDialogQuit>().gameObject().activeSelf());
}

}  // namespace
