// The map: backdrop, scroll view, the level buttons along the path, and the map's top panel.
#include "app/map/build_map.hpp"

#include <string>
#include <vector>

#include "app/map/button_level.hpp"
#include "app/map/map.hpp"
#include "app/map/map_scroller.hpp"
#include "app/map/panel_top.hpp"
#include "app/texts/player_texts.hpp"
#include "app/widgets/widgets.hpp"
#include "engine/game_object.hpp"
#include "engine/rect_transform.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_button.hpp"
#include "engine/ui_focus.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "game/levels/levels.hpp"
#include "progress/data.hpp"

namespace {

using namespace map_layout;
using widgets::kCanvasPerUnit;

constexpr engine::Vec2 kCanvas{1080.0f, 1728.0f};
// From the canvas's top down to the lowest thing the top panel hangs, the hint, when the panel is at rest.
constexpr float kTopCover =
    kCanvas.y * 0.5f - (CPanelMapTop::ACTIVE.y * kCanvasPerUnit + kTopIconY - kHintDrop - kHintHeight * 0.5f);

// Builds the picture, press handling and two texts of one button and hands them to its
// CButtonLevel. Both texts start at "0": the scroller's awake sets the level number, and
// UpdateButtons sets the score of open levels.
CButtonLevel& LevelButton(engine::World& world, engine::GameObject& scroller, const SceneContent& content,
                          engine::Vec2 at) {
    // A new CButtonLevel is in state 0, and SetSprite(0) returns early on an unchanged state, so
    // the image has to start with the open, no-star picture. Without that sprite a blue tint
    // stands in.
    const engine::Sprite* open = content.sprite("CButtonLevel.sprite1");
    engine::UIImage& image =
        widgets::Image(world, scroller, "ButtonLevel", open, at, {kButtonSize, kButtonSize},
                       open != nullptr ? engine::Color{} : engine::Color{0.2f, 0.45f, 0.8f, 1.0f});
    engine::GameObject& object = image.gameObject();
    engine::UIButton& button = object.addComponent<engine::UIButton>();
    // The button's own handler runs first (it makes the level current), then the app controller's.
    button.setMessage("MessageLevel");
    // The number sits on the disc, the score under the stars.
    engine::UIText& number = widgets::Text(world, object, "LevelNumber", "0", {0.0f, 13.0f}, {150.0f, 90.0f},
                                           {.fontSize = 60.0f, .bold = true});
    engine::UIText& score = widgets::Text(world, object, "ScoreNumber", "0", {0.0f, -122.0f}, {260.0f, 50.0f},
                                          {.fontSize = 32.0f, .bold = true, .colour = widgets::kTextGold});
    return object.addComponentWith<CButtonLevel>([&](CButtonLevel& b) {
        b.button = &button;
        b.image = &image;
        b.level_number = &number;
        b.score_number = &score;
        b.sprite0 = content.sprite("CButtonLevel.sprite0");
        b.sprite1 = open;
        b.sprite2 = content.sprite("CButtonLevel.sprite2");
        b.sprite3 = content.sprite("CButtonLevel.sprite3");
        b.sprite4 = content.sprite("CButtonLevel.sprite4");
    });
}

/// Dots between each level and the next, clear of the buttons.
void Path(engine::World& world, engine::GameObject& path, const SceneContent& content,
          const std::vector<CButtonLevel*>& buttons) {
    const engine::Sprite* dot = content.sprite("CMap.spritePath");
    const engine::Color colour = dot != nullptr ? engine::Color{} : engine::Color{0.6f, 0.85f, 1.0f, 0.8f};
    // Comparing k + 1 with size() also covers the empty map, where the unsigned size() - 1 would
    // wrap round to a huge count.
    for (size_t k = 0; k + 1 < buttons.size(); ++k) {
        const engine::Vec2 a = buttons[k]->gameObject().localPosition();
        const engine::Vec2 b = buttons[k + 1]->gameObject().localPosition();
        // Fractions of the way from one button to the next. For buttons 500 apart the dots stand
        // at 160, 250 and 340; the first clears the button's half width of 95 plus the dot's own
        // 14.
        for (const float t : {0.32f, 0.5f, 0.68f}) {
            widgets::Image(world, path, "PathDot", dot, engine::lerp(a, b, t), {kPathDotSize, kPathDotSize},
                           colour)
                .setRaycastTarget(false);
        }
    }
}

}  // namespace

CMap& BuildMap(engine::World& world, engine::GameObject& parent, const SceneContent& content, int nLevels) {
    const int n = nLevels >= 0 ? nLevels : static_cast<int>(CLevels::data().Count());
    engine::GameObject& map = world.createObject("Map", &parent);
    map.addComponent<engine::RectTransform>().setSize(kCanvas);
    engine::GameObject& backdrop = world.createObject("Backdrop", &map);
    backdrop.addComponent<engine::RectTransform>().setSize(kCanvas);
    backdrop.addComponent<engine::UIImage>().setSprite(content.sprite("CBackdrop.sprite0"));
    // The scroll view's window, fitted between the top panel and the banner by CMap.Run; its clear picture
    // takes the drags that miss a button.
    engine::GameObject& window = world.createObject("MapWindow", &map);
    window.addComponent<engine::RectTransform>().setSize(kCanvas);
    window.addComponent<engine::UIImage>().setColor({0.0f, 0.0f, 0.0f, 0.0f});

    engine::GameObject& content_ = world.createObject("MapScroller", &window);
    content_.addComponent<engine::RectTransform>().setSize({kCanvas.x, kContentHeight * kCanvasPerUnit});
    engine::GameObject& path = world.createObject("Path", &content_);
    // Laid out along the path in level order; the scroller's nearest-neighbour chain then follows it.
    std::vector<CButtonLevel*> buttons;
    buttons.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        buttons.push_back(
            &LevelButton(world, content_, content, CMapScroller::LevelPosition(i, n) * kCanvasPerUnit));
    CMapScroller& scroller = content_.addComponentWith<CMapScroller>([&](CMapScroller& s) {
        s.buttonLevels = buttons;
        s.fUnit = kCanvasPerUnit;
    });
    Path(world, path, content, scroller.buttonLevels);
    // Keys climb the path level by level, the map following the focus; they start on the current level.
    content_.addComponentWith<engine::UIFocusChain>([&](engine::UIFocusChain& chain) {
        for (const CButtonLevel* button : scroller.buttonLevels)
            chain.members.push_back(button->gameObject().handle());
        chain.forward = engine::FocusMove::Up;
        chain.onFocus = [&scroller](engine::GameObject& object) {
            if (const auto* button = object.getComponent<CButtonLevel>())
                scroller.LevelInView(button->level());
        };
        chain.preferred = [&scroller]() -> engine::GameObject* {
            const CData* data = CData::Instance();
            if (data == nullptr) return nullptr;
            const auto index = static_cast<size_t>(data->CurrentLevel() - 1);
            return index < scroller.buttonLevels.size() ? &scroller.buttonLevels[index]->gameObject()
                                                        : nullptr;
        };
    });

    window.addComponent<engine::UIScrollView>().setContent(&content_);
    return map.addComponentWith<CMap>([&](CMap& m) {
        m.mapScroller = &scroller;
        m.fCoverTop = kTopCover;
    });
}

CPanelMapTop& BuildMapTopPanel(engine::World& world, engine::GameObject& parent,
                               const SceneContent& content) {
    engine::GameObject& panel = world.createObject("MapTopPanel", &parent);
    panel.addComponent<engine::RectTransform>().setSize({1060.0f, kTopPanelHeight});
    panel.addComponent<engine::UIImage>().setSprite(content.sprite("CPanelMapTop.spritePanel"));
    widgets::IconButton(world, panel, "IconOptions", "MessageIconOptions", {-440.0f, kTopIconY}, 116.0f,
                        content.sprite("CPanelMapTop.spriteOptions"));
    engine::GameObject& more =
        widgets::IconButton(world, panel, "IconMore", "MessageIconMore", {440.0f, kTopIconY}, 116.0f,
                            content.sprite("CPanelMapTop.spriteMore"));
    // A grid says nothing by itself: its words hang just under the panel, and go with the icon.
    widgets::Text(world, more, "Hint", world.texts().tr(player_texts::kMoreGamesHint), {-30.0f, -kHintDrop},
                  {180.0f, kHintHeight}, {.fontSize = 26.0f, .bold = true, .colour = widgets::kTextCyan})
        .setFit(engine::TextFit::Shrink);
    // Beside the more-games icon on the right, balancing the options on the left.
    widgets::IconButton(world, panel, "IconHelp", "MessageIconHelp", {305.0f, kTopIconY}, 116.0f,
                        content.sprite("CPanelMapTop.spriteHelp"));
    widgets::Text(world, panel, "Title", "ASTROBRICK", {-40.0f, kTopIconY}, {480.0f, 90.0f},
                  {.fontSize = 64.0f, .bold = true, .colour = widgets::kTextCyan});
    CPanelMapTop& top = panel.addComponentWith<CPanelMapTop>([](CPanelMapTop& p) {
        p.rVectorStart = p.rVectorStart * kCanvasPerUnit;
        p.rVectorActive = p.rVectorActive * kCanvasPerUnit;
        p.rVectorFinish = p.rVectorFinish * kCanvasPerUnit;
    });
    panel.setPosition(top.rVectorStart);
    (void)CPanelMapTop::Instance();
    panel.setActive(false);
    return top;
}

CPanelGameTop& AttachGameTopPanel(engine::GameObject& panel) {
    // The counters were laid out for the height the panel stands at; 10.6 scaled (817.7) would push their
    // captions against the top edge of the canvas.
    const engine::Vec2 rest = panel.position();
    // Only start and finish are scaled from their defaults; the resting height is the position
    // read above. The panel is not moved here, so it stays in place until a slide starts.
    CPanelGameTop& top = panel.addComponentWith<CPanelGameTop>([rest](CPanelGameTop& p) {
        p.rVectorStart = p.rVectorStart * kCanvasPerUnit;
        p.rVectorActive = rest;
        p.rVectorFinish = p.rVectorFinish * kCanvasPerUnit;
    });
    (void)CPanelGameTop::Instance();
    return top;
}
