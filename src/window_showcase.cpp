// Showcase scene: bricks of a level, a bat, a ball bouncing off the canvas edges, a top panel and a pause
// control, all from the game content.
#include "src/window_showcase.hpp"

#include <string>

#include "app/camera.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/levels.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/content/game_content.hpp"

namespace astro {

namespace {

// A ball that bounces off the canvas edges and the bricks' band, so frames show motion.
class ShowcaseBall : public engine::Component {
  public:
    // Canvas units per second: a frame of 1/60 s moves the ball about 0.067 across and 0.15 up.
    engine::Vec2 velocity{4.f, 9.f};
    void update() override {
        const float dt = world().clock().deltaTime();
        engine::Vec2 p = gameObject().position() + velocity * dt;
        // From x = 6.65 a 1/60 s step gives 6.717, so velocity.x becomes -4 and the clamp below
        // puts the ball on 6.68. The test is strict, so a ball resting exactly on the edge is not
        // turned again.
        if (p.x < -6.68f || p.x > 6.68f) velocity.x = -velocity.x;
        if (p.y < -6.2f || p.y > 9.8f) velocity.y = -velocity.y;
        // Without the clamp a long frame could leave the ball so far out that the next, shorter
        // step is still outside, and it would flip back and forth there.
        p.x = engine::clamp(p.x, -6.68f, 6.68f);
        p.y = engine::clamp(p.y, -6.2f, 9.8f);
        gameObject().setPosition(p);
    }
};

// The pause control: freezes and unfreezes the clock and shows the pause panel.
class ShowcasePause : public engine::Component {
  public:
    // Null until the end of Build, when the panel exists; the handler then toggles the clock
    // alone.
    engine::GameObject* panel = nullptr;
    void MessageIconPause() {
        // The state is read from the clock instead of a flag of its own, so clock and panel cannot
        // disagree. Scale 1 gives 0 with the panel shown; the next press gives 1, whatever
        // positive scale was set before.
        const bool pause = world().clock().timeScale() > 0.f;
        world().clock().setTimeScale(pause ? 0.f : 1.f);
        if (panel) panel->setActive(pause);
    }
    // Ties the message text to the method; the text the button sends in Build has to match it
    // exactly.
    static constexpr engine::MessageHandler<ShowcasePause> kMessages[] = {
        {"MessageIconPause", &ShowcasePause::MessageIconPause}};
    ENGINE_MESSAGES(kMessages)
};

// `at` is a scene position, not an offset from `parent`: Build passes the bat's full coordinates
// again for its pieces. A null sprite still makes an object, under a fallback name.
engine::GameObject& Sprite(engine::World& w, const engine::Sprite* sprite, engine::Vec2 at, int order,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject& o = w.createObject(sprite ? sprite->name : "Sprite", parent);
    o.setPosition(at);
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite(sprite);
    r.setOrder(order);
    return o;
}

engine::GameObject& Text(engine::World& w, engine::GameObject* parent, const std::string& text,
                         engine::Vec2 at, engine::Vec2 size, float fontSize, bool bold = true) {
    engine::GameObject& o = w.createObject("Text", parent);
    o.setPosition(at);
    o.addComponent<engine::RectTransform>().setSize(size);
    auto& t = o.addComponent<engine::UIText>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setBold(bold);
    auto& shadow = o.addComponent<engine::UIShadow>();
    shadow.setDistance({3.f, -3.f});
    return o;
}

engine::GameObject& Image(engine::World& w, engine::GameObject* parent, const engine::Sprite* sprite,
                          engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& o = w.createObject(sprite ? sprite->name : "Image", parent);
    o.setPosition(at);
    o.addComponent<engine::RectTransform>().setSize(size);
    o.addComponent<engine::UIImage>().setSprite(sprite);
    return o;
}

void Build(engine::World& w, const content::GameContent& c, int32_t level) {
    engine::GameObject& root = w.createObject("Showcase");
    ShowcasePause& pause = root.addComponent<ShowcasePause>();

    engine::GameObject& cam = w.createObject("Main Camera", &root);
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setOrthographicSize(11.2f);
    // The link is needed for resizing: RefitCameras in window_main.cpp passes over a CCamera whose
    // `camera` is null.
    cam.addComponentWith<CCamera>([&](CCamera& cc) { cc.camera = &camera; });

    // Draw orders run from the backdrop at -100 through bricks at 0 and the bat at 1 to the ball
    // at 2.
    Sprite(w, c.sprite("CBackdrop.sprite1"), {0.f, 0.f}, -100, &root);
    // A level that is not in the table leaves the field without bricks; everything else is still
    // built.
    if (const std::string* row = CLevels::data().Find(CLevels::LevelKey(level))) {
        ReadLevelString(*row, [&](CBrick::COLOUR kind, bool small, engine::Vec2 at) {
            const std::string name(art::BrickKindName(static_cast<int>(kind)));
            // A kind without an art name has no sprite to look up, so its brick is left out.
            if (name.empty()) return;
            Sprite(w, c.sprite("CBrick.sprite" + name + (small ? "Small" : "Big")), at, 0, &root);
        });
    }
    engine::GameObject& bat = w.createObject("Bat", &root);
    bat.setPosition({0.8f, -6.6f});
    // Three pieces 0.48 apart, at x = 0.32, 0.8 and 1.28, make up one bat.
    Sprite(w, c.sprite("CBat.sprite3"), {0.8f - 0.48f, -6.6f}, 1, &bat);
    Sprite(w, c.sprite("CBat.sprite13"), {0.8f, -6.6f}, 1, &bat);
    Sprite(w, c.sprite("CBat.sprite23"), {0.8f + 0.48f, -6.6f}, 1, &bat);
    // From here the ball meets the top edge first: 11.8 units at 9 a second take about 1.3 s,
    // while the right edge is 1.9 s away.
    Sprite(w, c.sprite("CBall.sprite3"), {-1.f, -2.f}, 2, &root).addComponent<ShowcaseBall>();

    // Top panel: level, score, best, spare balls and the pause control.
    engine::GameObject& panel = Image(w, &root, c.sprite("uiPanel"), {0.f, 790.f}, {1060.f, 140.f});
    Text(w, &panel, "LEVEL " + std::to_string(level), {-380.f, 810.f}, {260.f, 60.f}, 34.f);
    Text(w, &panel, "SCORE 0", {-60.f, 810.f}, {300.f, 60.f}, 34.f);
    Text(w, &panel, "BEST 0", {230.f, 810.f}, {240.f, 60.f}, 34.f);
    Text(w, &panel, "BALLS 3", {-60.f, 760.f}, {300.f, 50.f}, 28.f, false);
    engine::GameObject& icon = Image(w, &panel, c.sprite("uiPause"), {440.f, 790.f}, {100.f, 100.f});
    icon.addComponent<engine::UIButton>().setMessage("MessageIconPause");

    engine::GameObject& paused = Image(w, &root, c.sprite("uiPanel"), {0.f, 0.f}, {860.f, 520.f});
    Text(w, &paused, "PAUSED", {0.f, 120.f}, {800.f, 100.f}, 72.f);
    Text(w, &paused, "Tap the pause button to play on.", {0.f, -20.f}, {760.f, 120.f}, 38.f, false);
    // Hidden at the start to agree with a running clock; the first press shows it.
    paused.setActive(false);
    pause.panel = &paused;
}

}  // namespace

void registerShowcaseScene(engine::World& world, const content::GameContent& content, int32_t level) {
    // `content` is captured by reference and read whenever the scene is built, so it must outlive
    // the registration; `level` is copied.
    world.registerScene("Game", [&content, level](engine::World& w) { Build(w, content, level); });
}

}  // namespace astro
