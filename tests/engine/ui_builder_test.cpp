// The UI builder: where its elements stand, what a text looks like, and a captioned button that presses.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui_builder.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_system.hpp"
#include "engine/ui_text.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

using astro::test::ClickCounter;
using astro::test::UiWorld;
using engine::GameObject;
using engine::UIPlace;
using engine::Vec2;

// UiWorld is a base, so its world is built before the builder member that refers to it, and each
// test gets a new pair.
class UiBuilder : public ::testing::Test, public UiWorld {
  protected:
    /// The canvas centre and size where `object`'s graphic is laid out now.
    std::pair<Vec2, Vec2> Laid(const GameObject& object) {
        const std::optional<engine::UIRect> rect = world.ui().rectOf(object);
        // An object that is not laid out gives a zero centre and size, which fails a comparison
        // with a real place instead of reading an empty optional.
        if (!rect) return {};
        const engine::CanvasRect& r = rect->canvas;
        // A canvas rectangle is kept by its lower left corner, with y up, so half the size is
        // added: x 210 and width 80 give a centre of 250.
        return {{r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, r.h}};
    }

    engine::UIBuilder ui{world};
};

TEST_F(UiBuilder, APlaceIsInItsParentsSpaceOrTheWorldsWhereverTheParentStands) {
    // The parent stands off the origin on purpose; at (0, 0) local and world places would come out
    // the same.
    GameObject& parent = Panel("Parent", {200.f, -100.f}, {600.f, 400.f});
    GameObject& local =
        ui.image(parent, "Local", UIPlace::local({50.f, 20.f}, {80.f, 60.f}), nullptr).gameObject();
    GameObject& placed =
        ui.image(parent, "World", UIPlace::world({50.f, 20.f}, {80.f, 60.f}), nullptr).gameObject();
    GameObject& box = ui.box(parent, "Box", UIPlace::local({0.f, 0.f}, {10.f, 10.f}));
    Frame();

    EXPECT_EQ(local.parent(), &parent);
    EXPECT_EQ(placed.parent(), &parent);
    // Local numbers are added to the parent's position: 200 + 50 and -100 + 20.
    EXPECT_EQ(Laid(local), (std::pair<Vec2, Vec2>{{250.f, -80.f}, {80.f, 60.f}}));
    // The same numbers given as a world place stay where they are, although the object is still a
    // child of the parent.
    EXPECT_EQ(Laid(placed), (std::pair<Vec2, Vec2>{{50.f, 20.f}, {80.f, 60.f}}));
    // A box draws nothing: it only gives its children a place.
    EXPECT_FALSE(world.ui().rectOf(box).has_value());
}

TEST_F(UiBuilder, ATextTakesItsWholeLookAndAShadowOnlyWhenAsked) {
    GameObject& parent = Panel("Parent", {0.f, 0.f}, {600.f, 400.f});
    const engine::Color gold{1.f, 0.84f, 0.3f, 1.f};
    // The empty braces ask for no look at all, so this text shows the defaults.
    engine::UIText& plain = ui.text(parent, "Plain", UIPlace::local({0.f, 0.f}, {300.f, 50.f}), "plain", {});
    engine::UIText& styled = ui.text(parent, "Styled", UIPlace::local({0.f, 100.f}, {300.f, 50.f}), "styled",
                                     {.fontSize = 48.f,
                                      .bold = true,
                                      .colour = gold,
                                      .align = engine::TextAlign::Left,
                                      .fit = engine::TextFit::Shrink,
                                      .shadow = Vec2{3.f, -3.f},
                                      .shadowColour = {0.f, 0.f, 0.f, 0.6f}});

    EXPECT_EQ(plain.text(), "plain");
    // Compared with a newly made UIText and not with a number, so the test still holds if the
    // default size changes.
    EXPECT_EQ(plain.fontSize(), engine::UIText().fontSize());
    // Without a shadow in the style no component is added at all, rather than one that draws
    // nothing.
    EXPECT_EQ(plain.gameObject().getComponent<engine::UIShadow>(), nullptr);
    EXPECT_EQ(styled.fontSize(), 48.f);
    EXPECT_TRUE(styled.bold());
    EXPECT_EQ(styled.color(), gold);
    EXPECT_EQ(styled.alignment(), engine::TextAlign::Left);
    EXPECT_EQ(styled.fit(), engine::TextFit::Shrink);
    const auto* shadow = styled.gameObject().getComponent<engine::UIShadow>();
    // Stops the test here, since the next lines read through the pointer.
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->distance(), (Vec2{3.f, -3.f}));
    EXPECT_EQ(shadow->color(), (engine::Color{0.f, 0.f, 0.f, 0.6f}));
}

TEST_F(UiBuilder, ACaptionSitsInsetOnItsButtonAndAPressOnItPressesTheButton) {
    GameObject& parent = Panel("Parent", {0.f, 0.f}, {1000.f, 800.f});
    engine::UIButton& button =
        ui.button(parent, "Go", UIPlace::world({-200.f, 150.f}, {400.f, 120.f}), nullptr);
    button.setMessage("MessageClick");
    // The reference points into the component, so it shows the count after the tap without looking
    // the component up again.
    int& clicks = button.gameObject().addComponent<ClickCounter>().clicks;
    // The inset is the total taken off each dimension, not the margin on each side: 400 - 40
    // leaves 360 and 120 - 30 leaves 90, so the margins are 20 and 15.
    engine::UIText& caption = ui.caption(button.gameObject(), "Caption", {40.f, 30.f}, "GO", {.bold = true});
    Frame();

    EXPECT_EQ(caption.gameObject().parent(), &button.gameObject());
    EXPECT_EQ(Laid(caption.gameObject()), (std::pair<Vec2, Vec2>{{-200.f, 150.f}, {360.f, 90.f}}));
    // The point is the centre of the caption as well as of the button, so the press lands where
    // the text covers the button and still has to reach it. Px turns the canvas point into screen
    // pixels, which Tap takes.
    Tap(Px({-200.f, 150.f}));
    // Exactly one, so a press counted for both the caption and the button would fail as well.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
