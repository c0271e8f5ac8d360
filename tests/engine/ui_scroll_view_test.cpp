// The scroll view: position and content kept in step, drag versus click, fling, soft stop, wheel, clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui_scroll_view.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

using astro::test::UiWorld;
using engine::GameObject;
using engine::UISystem;
using engine::Vec2;

// A map-like window: 1080 x 1000 canvas units onto a 4000-unit content with ten buttons 400 apart.
class ScrollView : public ::testing::Test, public UiWorld {
  protected:
    static constexpr float kWindow = 1000.f;
    static constexpr float kContent = 4000.f;
    static constexpr float kRange = kContent - kWindow;

    void SetUp() override {
        view.addComponent<engine::RectTransform>().setSize({1080.f, kWindow});
        view.addComponent<engine::UIImage>();  // the window's own background takes drags between buttons
        content.addComponent<engine::RectTransform>().setSize({1080.f, kContent});
        scroll.setContent(&content);
        for (int i = 0; i < 10; ++i) {
            GameObject& b = Panel("Button" + std::to_string(i), {}, {300.f, 200.f}, &content);
            b.setLocalPosition({0.f, -1800.f + 400.f * static_cast<float>(i)});
            buttons[i] = &b;
            clicks[i] = &MakeButton(b);
        }
        scroll.setVerticalNormalizedPosition(0.5f);
    }

    // Bottom edge of the content on the canvas; at position 0 it is the window's bottom, -500.
    float Bottom() const { return content.getComponent<engine::RectTransform>()->canvasRect().y; }
    static float BottomAt(float n) { return -kWindow * 0.5f - n * kRange; }

    GameObject& view = world.createObject("View");
    engine::UIScrollView& scroll = view.addComponent<engine::UIScrollView>();
    GameObject& content = world.createObject("Content", &view);
    GameObject* buttons[10] = {};
    int* clicks[10] = {};
    astro::test::PointerWitness& game =
        world.createObject("Game").addComponent<astro::test::PointerWitness>();
};

TEST_F(ScrollView, PositionAndContentAgreeInBothDirections) {
    for (float n : {0.f, 0.25f, 0.5f, 1.f}) {
        scroll.setVerticalNormalizedPosition(n);
        EXPECT_NEAR(Bottom(), BottomAt(n), 1e-3f) << n;
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), n, 1e-6f) << n;
    }
    // The map's formula for a button at content height y puts that button in the middle of the window.
    const float y = buttons[5]->localPosition().y;
    scroll.setVerticalNormalizedPosition((kRange * 0.5f + y) / kRange);
    EXPECT_NEAR(buttons[5]->position().y, 0.f, 1e-2f);

    // Dragging the content down by 300 units shows what lies higher: the position rises by 300 / range.
    scroll.setVerticalNormalizedPosition(0.5f);
    const Vec2 start = Px({0.f, 0.f});
    Down(start);
    for (int i = 1; i <= 6; ++i) Move(start + Vec2{0.f, 25.f * static_cast<float>(i)});  // 50 units a frame
    EXPECT_NEAR(Bottom(), BottomAt(0.5f) - (300.f - UISystem::kDragThreshold), 1e-2f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f + (300.f - UISystem::kDragThreshold) / kRange,
                1e-5f);
}

TEST_F(ScrollView, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    // Button 4 rests at canvas (0, -100) at position 0.5.
    const Vec2 on = Px(buttons[4]->position());
    Down(on);
    Move(on + Vec2{3.f, 5.f});  // a finger's wobble is still a tap
    Up(on + Vec2{3.f, 5.f});
    EXPECT_EQ(*clicks[4], 1);
    EXPECT_NEAR(Bottom(), BottomAt(0.5f), 1e-3f);

    Down(on);
    Move(on + Vec2{0.f, -40.f});  // 80 units up: a scroll
    EXPECT_TRUE(game.uiOwned);
    EXPECT_FALSE(game.held);
    Move(on);  // back over the button it began on
    Up(on);
    EXPECT_EQ(*clicks[4], 1);
    for (int* c : clicks) EXPECT_EQ(*c, c == clicks[4] ? 1 : 0);
}

TEST_F(ScrollView, AFlingCarriesOnAndSlowsToAStopWhileTheGameIsPaused) {
    world.clock().setTimeScale(0.f);  // the map under a paused game still scrolls on real time
    const Vec2 start = Px({0.f, -200.f});
    Down(start);
    for (int i = 1; i <= 6; ++i) Move(start - Vec2{0.f, 15.f * static_cast<float>(i)});  // 1800 units/s up
    Up(start - Vec2{0.f, 90.f});
    const float released = Bottom();
    float last = released;
    float lastStep = 1e9f;
    int frames = 0;
    while (scroll.velocity() != 0.f && frames < 600) {
        Frame();
        const float step = Bottom() - last;
        EXPECT_GT(step, -1e-3f) << "frame " << frames;            // never back
        EXPECT_LE(step, lastStep + 1e-3f) << "frame " << frames;  // ever slower
        lastStep = step;
        last = Bottom();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(last - released, 200.f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), (BottomAt(0.f) - last) / kRange, 1e-5f);
    Frame(30);
    EXPECT_EQ(Bottom(), last);  // at rest it stays
}

struct EndCase {
    const char* name;
    float position;  // where it starts: at an end
    float pull;      // pointer travel in canvas units, outwards
};

class ScrollViewEnds : public ScrollView, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollViewEnds, PastAnEndTheContentFollowsLessAndIsPulledBackSoftly) {
    const EndCase c = GetParam();
    scroll.setVerticalNormalizedPosition(c.position);
    const float end = Bottom();
    const Vec2 start = Px({0.f, 0.f});
    Down(start);
    for (int i = 1; i <= 10; ++i) Move(start - Vec2{0.f, c.pull * 0.05f * static_cast<float>(i)});
    Frame(10);  // held still before letting go
    const float stretched = Bottom() - end;
    EXPECT_GT(std::fabs(stretched), 50.f);
    EXPECT_LT(std::fabs(stretched), std::fabs(c.pull) * 0.6f);  // it lags the finger
    EXPECT_EQ(std::signbit(stretched), std::signbit(c.pull));
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), c.position, 1e-6f);  // reads as the end meanwhile

    Up(start - Vec2{0.f, c.pull * 0.5f});
    float previous = std::fabs(stretched);
    for (int i = 0; i < 30; ++i) {  // half a second
        Frame();
        const float over = (Bottom() - end) * (c.pull > 0.f ? 1.f : -1.f);
        EXPECT_GE(over, -0.5f) << "frame " << i;  // does not swing through the end
        EXPECT_LE(over, previous + 1e-3f) << "frame " << i;
        previous = over;
    }
    EXPECT_EQ(Bottom(), end);
    EXPECT_EQ(scroll.velocity(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, ScrollViewEnds,
                         ::testing::Values(EndCase{"Bottom", 0.f, 600.f}, EndCase{"Top", 1.f, -600.f}),
                         [](const ::testing::TestParamInfo<EndCase>& end) {
                             return std::string(end.param.name);
                         });

TEST_F(ScrollView, AFlingIntoAnEndOvershootsALittleAndSettlesThere) {
    scroll.setVerticalNormalizedPosition(0.1f);  // 300 units from the bottom end
    const Vec2 start = Px({0.f, -300.f});
    Down(start);
    for (int i = 1; i <= 8; ++i) Move(start - Vec2{0.f, 25.f * static_cast<float>(i)});  // 3000 units/s up
    Up(start - Vec2{0.f, 200.f});
    float farthest = 0.f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        farthest = std::max(farthest, Bottom() - BottomAt(0.f));
    }
    EXPECT_GT(farthest, 1.f);
    EXPECT_LT(farthest, kWindow * 0.5f);
    EXPECT_EQ(Bottom(), BottomAt(0.f));
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.f);
}

TEST_F(ScrollView, TheWheelStepsTheContentAndStopsAtTheEnds) {
    const Vec2 inside = Px({0.f, 0.f});
    Wheel(inside, 1.f);  // one notch away from the player: higher up comes into view
    EXPECT_NEAR(Bottom(), BottomAt(0.5f) - scroll.wheelStep(), 1e-3f);
    Wheel(inside, 100.f);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.f);
    Wheel(inside, -0.5f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.f - 0.5f * scroll.wheelStep() / kRange, 1e-5f);

    const float before = Bottom();
    Wheel(Px({0.f, 700.f}), 1.f);  // above the window
    EXPECT_EQ(Bottom(), before);

    // The content a finger holds does not take the wheel as well.
    Down(inside);
    Move(inside + Vec2{0.f, 40.f});
    const float held = Bottom();
    Wheel(inside + Vec2{0.f, 40.f}, 3.f);
    EXPECT_EQ(Bottom(), held);
    Up(inside + Vec2{0.f, 40.f});
}

TEST_F(ScrollView, ATapAfterScrollingPressesWhatIsUnderThePointerNow) {
    const Vec2 spot = Px(buttons[4]->position());
    Wheel(spot, -400.f / scroll.wheelStep());  // content up by one button's spacing
    Tap(spot);
    EXPECT_EQ(*clicks[4], 0);
    EXPECT_EQ(*clicks[3], 1);

    // Scrolled out of the window, a button is neither shown nor pressable.
    scroll.setVerticalNormalizedPosition(1.f);
    EXPECT_FALSE(world.ui().rectOf(*buttons[0]));
    EXPECT_TRUE(world.ui().rectOf(*buttons[9]));
}

TEST_F(ScrollView, TurningTheWheelDuringAPressMovesTheButtonAwayAndCancelsItsClick) {
    const Vec2 spot = Px(buttons[4]->position());
    Down(spot);
    Wheel(spot, -400.f / scroll.wheelStep());  // the finger still down on button 4
    Up(spot);                                  // now over button 3
    EXPECT_EQ(*clicks[4], 0);
    EXPECT_EQ(*clicks[3], 0);
}

TEST_F(ScrollView, PressingMovingContentCatchesItWithoutAClick) {
    const Vec2 start = Px({0.f, -300.f});
    Down(start);
    for (int i = 1; i <= 6; ++i) Move(start - Vec2{0.f, 15.f * static_cast<float>(i)});
    Up(start - Vec2{0.f, 90.f});
    Frame();
    ASSERT_GT(scroll.velocity(), UISystem::kStopSpeed);
    // Whatever button is under the finger now does not open.
    const Vec2 on = Px({0.f, 0.f});
    Down(on);
    EXPECT_EQ(scroll.velocity(), 0.f);
    const float caught = Bottom();
    Up(on);
    Frame(10);
    EXPECT_EQ(Bottom(), caught);
    for (int* c : clicks) EXPECT_EQ(*c, 0);
}

TEST_F(ScrollView, AViewOrContentThatGoesAwayMidDragEndsTheGestureQuietly) {
    const Vec2 on = Px(buttons[4]->position());
    Down(on);
    Move(on + Vec2{0.f, 60.f});
    view.setActive(false);
    Move(on + Vec2{0.f, 120.f});
    Up(on + Vec2{0.f, 120.f});
    view.setActive(true);
    const float rest = Bottom();
    Frame(30);
    EXPECT_EQ(Bottom(), rest);
    EXPECT_FALSE(scroll.dragging());

    Down(on);
    Move(on + Vec2{0.f, 60.f});
    content.destroy();
    Move(on + Vec2{0.f, 120.f});
    Up(on + Vec2{0.f, 120.f});
    EXPECT_EQ(scroll.content(), nullptr);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
}

}  // namespace
