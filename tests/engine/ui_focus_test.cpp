// The UI focus that keys and pads move: reading order and Tab, moves by position, presses that keep the
// launch key from the game, the pointer hiding the highlight, dialogs taking the focus, sliders stepped,
// and chains stepped one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_focus.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_system.hpp"
#include "tests/engine/ui_test_support.hpp"

namespace {

using astro::test::UiWorld;
using engine::FocusMove;
using engine::GameObject;

/// What the game saw of the launch control in the last update().
class ActionWitness : public engine::Component {
  public:
    // The flags are gathered with "or" and never cleared, so a press seen in one single update
    // still shows when the test looks many frames later.
    void update() override {
        const engine::InputState& in = world().input();
        pressed = pressed || in.actionPressed;
        released = released || in.actionReleased;
        held = held || in.actionHeld;
    }
    bool pressed = false, released = false, held = false;
};

// Four controls laid out so that reading order and direction give different answers: A and B share
// the top row, C lies below and nearer to B, and the slider S is at the bottom. Tests drive them
// through Key and Press, each of which runs one frame, and then read the focus, the click counts
// and the witness.
class UiFocus : public ::testing::Test, protected UiWorld {
  protected:
    UiFocus() {
        a = &Panel("A", {-200.f, 300.f}, {200.f, 100.f});
        b = &Panel("B", {200.f, 310.f}, {200.f, 100.f});  // a little lower: still the same row
        c = &Panel("C", {100.f, -100.f}, {200.f, 100.f});
        s = &Panel("S", {0.f, -400.f}, {400.f, 60.f});
        clicksA = &MakeButton(*a);
        clicksB = &MakeButton(*b);
        MakeButton(*c);
        slider = &s->addComponent<engine::UISlider>();
        slider->setOnValueChanged([this](float) { ++changes; });
        witness = &world.createObject("Witness").addComponent<ActionWitness>();
    }
    engine::UISystem& ui() { return world.ui(); }
    // Stands for one key stroke. keyUsed is set along with the move, since it is the use of a key
    // that brings the highlight back after the pointer.
    void Key(FocusMove move) {
        world.input().focusMove = move;
        world.input().keyUsed = true;
        Frame();
    }
    void Press(bool down) {
        auto& in = world.input();
        // The edges are worked out from the held state of the previous frame, so they must be set
        // before the held flags are overwritten. From the released state, Press(true) gives
        // pressed and held; a second one would give held only.
        in.confirmPressed = down && !in.confirmHeld;
        in.confirmHeld = down;
        // The same key is reported as the launch control too, as Space would be. This lets a test
        // see whether the UI kept it from the game.
        in.actionPressed = down && !in.actionHeld;
        in.actionReleased = !down && in.actionHeld;
        in.actionHeld = down;
        in.keyUsed = true;
        Frame();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (GameObject* o : ui().focusables()) names.push_back(o->name());
        return names;
    }

    // Set in the constructor's body. The click counters are pointers to counts that go up as the
    // buttons are clicked.
    GameObject *a, *b, *c, *s;
    int *clicksA, *clicksB;
    engine::UISlider* slider;
    int changes = 0;
    ActionWitness* witness;
};

TEST_F(UiFocus, TabGoesInReadingOrderAndWrapsAndTheFirstKeyOnlyShowsTheFocus) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "S"}));
    EXPECT_FALSE(ui().focusVisible());
    Key(FocusMove::Next);
    EXPECT_TRUE(ui().focusVisible());
    EXPECT_EQ(ui().focused(), a) << "shown where it starts, not moved";
    // Starts from A, which the first key only made visible, so the last entry checks the wrap from
    // S back to A.
    const std::vector<GameObject*> cycle = {b, c, s, a};
    for (GameObject* expected : cycle) {
        Key(FocusMove::Next);
        EXPECT_EQ(ui().focused(), expected) << expected->name();
    }
    Key(FocusMove::Previous);
    EXPECT_EQ(ui().focused(), s);
}

TEST_F(UiFocus, ArrowsGoToTheNearestControlThatWayAndStopAtTheEdge) {
    struct Step {
        FocusMove move;
        GameObject* to;
    };
    Key(FocusMove::Down);  // shows A
    // Up from B and the second Down from S find nothing that way and stay. Up from C picks B over
    // A, because B is 100 units to the side and A 300.
    const Step steps[] = {{FocusMove::Right, b}, {FocusMove::Up, b},   {FocusMove::Down, c},
                          {FocusMove::Down, s},  {FocusMove::Down, s}, {FocusMove::Up, c},
                          {FocusMove::Up, b},    {FocusMove::Left, a}};
    for (const Step& step : steps) {
        Key(step.move);
        EXPECT_EQ(ui().focused(), step.to) << step.to->name();
    }
}

TEST_F(UiFocus, APressClicksOnceAndItsLaunchKeyNeverReachesTheGame) {
    Key(FocusMove::Next);
    Key(FocusMove::Next);  // B
    Press(true);
    EXPECT_EQ(*clicksB, 1);
    // The key stays down for three frames, which must neither click again nor reach the witness as
    // held.
    Frame(3);  // held down
    Press(false);
    EXPECT_EQ(*clicksB, 1) << "the release does not click again";
    EXPECT_FALSE(witness->pressed || witness->held || witness->released)
        << "Space pressed on a control must not also fire or launch";
    // With the focus off (a level running) the same key is the game's.
    ui().setFocusEnabled(false);
    // The same press as before, now with the focus off: the game gets both edges and the button
    // under the old focus is not clicked.
    Press(true);
    Press(false);
    EXPECT_TRUE(witness->pressed && witness->released);
    EXPECT_EQ(*clicksB, 1);
    EXPECT_FALSE(ui().focusVisible());
}

TEST_F(UiFocus, APointerPressHidesTheHighlightUntilAKeyAndTheKeyThenOnlyShowsIt) {
    Key(FocusMove::Next);
    Key(FocusMove::Next);  // B
    // Taps A while the focus is on B. The button under the pointer is clicked, but the focus is
    // not moved there: the next key shows it on B.
    Tap(Px({-200.f, 300.f}));
    EXPECT_EQ(*clicksA, 1);
    EXPECT_FALSE(ui().focusVisible());
    Press(true);
    Press(false);
    EXPECT_EQ(*clicksB, 0) << "the first key after the pointer shows the focus, it does not press";
    EXPECT_TRUE(ui().focusVisible());
    EXPECT_EQ(ui().focused(), b);
}

TEST_F(UiFocus, ADialogOverTheFocusTakesItAtItsFirstControlAndGivesItBack) {
    Key(FocusMove::Next);
    Key(FocusMove::Right);                                               // B
    // Larger than the area the four controls cover and created after them, so it takes every touch
    // meant for them. Controls that cannot be touched drop out of the focus order as well.
    GameObject& dialog = Panel("Dialog", {0.f, 0.f}, {2000.f, 2000.f});  // its shadow catches every touch
    GameObject& close = Panel("Close", {300.f, 200.f}, {80.f, 80.f}, &dialog);
    GameObject& ok = Panel("Ok", {0.f, 0.f}, {300.f, 100.f}, &dialog);
    MakeButton(close);
    MakeButton(ok);
    // Close is higher up and comes first in reading order, so without this mark the focus would
    // start there.
    ok.addComponent<engine::UIFocusFirst>();
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Close", "Ok"})) << "nothing under the shadow is reachable";
    EXPECT_EQ(ui().focused(), &ok) << "the marked control, though Close comes first";
    EXPECT_TRUE(ui().focusVisible());
    Key(FocusMove::Up);
    EXPECT_EQ(ui().focused(), &close);
    dialog.setActive(false);
    Frame();
    EXPECT_EQ(ui().focused(), a);
}

TEST_F(UiFocus, LeftAndRightStepAFocusedSliderWithinItsRange) {
    Key(FocusMove::Previous);  // shows A
    Key(FocusMove::Previous);  // S
    ASSERT_EQ(ui().focused(), s);
    slider->setValue(0.95f);
    // Cleared after the value is set, so that only the steps made by keys are counted, whether or
    // not setValue reports a change.
    changes = 0;
    // A step is 0.1. From 0.95 it would reach 1.05 and is held at 1; the two steps to the left
    // then give 0.9 and 0.8. The shortened step still counts as a change.
    Key(FocusMove::Right);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    Key(FocusMove::Left);
    Key(FocusMove::Left);
    EXPECT_NEAR(slider->value(), 0.8f, 1e-5f);
    EXPECT_EQ(changes, 3) << "each step is a change the options hear";
    EXPECT_EQ(ui().focused(), s);
    // Left and Right are used up by the slider, but Up and Down still move the focus, so the
    // player can get away from it.
    Key(FocusMove::Up);
    EXPECT_EQ(ui().focused(), c);
}

TEST_F(UiFocus, AChainStepsOverLockedMembersAndReachesThoseOutOfView) {
    GameObject& holder = world.createObject("Holder");
    holder.addComponent<engine::RectTransform>();
    engine::UIFocusChain& chain = holder.addComponent<engine::UIFocusChain>();
    std::vector<GameObject*> links;
    for (int i = 0; i < 5; ++i) {
        // The last one is far above the screen, as a map's later levels are.
        const float y = i == 4 ? 3000.f : -300.f + 60.f * static_cast<float>(i);
        // The first four links stand 60 units apart from y = -300 to -120. The fifth is at 3000,
        // where a search among the controls in view would not find it.
        links.push_back(&Panel("L" + std::to_string(i), {-450.f, y}, {50.f, 50.f}, &holder));
        MakeButton(*links.back());
        chain.members.push_back(links.back()->handle());
    }
    // Locks the middle link. It stays a member of the chain, so moves have to pass over it: Up
    // from L1 leads to L3.
    ButtonOf(*links[2]).setInteractable(false);
    std::vector<std::string> reached;
    chain.onFocus = [&](GameObject& o) { reached.push_back(o.name()); };
    // Asked when no focus is shown yet. It wins over reading order, which would have begun at A.
    chain.preferred = [&] { return links[1]; };
    Key(FocusMove::Up);
    EXPECT_EQ(ui().focused(), links[1]) << "the chain's preferred member when nothing is marked";
    // Traces the chain to both ends. The repeated 4 and 0 are moves beyond the last and the first
    // member, which leave the focus where it is.
    const struct {
        FocusMove move;
        int to;
    } steps[] = {{FocusMove::Up, 3},   {FocusMove::Up, 4},   {FocusMove::Up, 4},  {FocusMove::Down, 3},
                 {FocusMove::Down, 1}, {FocusMove::Down, 0}, {FocusMove::Down, 0}};
    for (const auto& step : steps) {
        // The out-of-view member is reachable only along the chain; pretend the scroll brought it in.
        if (ui().focused() == links[4]) links[4]->setPosition({-450.f, 0.f});
        Key(step.move);
        EXPECT_EQ(ui().focused(), links[static_cast<size_t>(step.to)]) << "to L" << step.to;
    }
    // Eight keys but six entries: the two moves that stop at an end do not report the same member
    // again.
    EXPECT_EQ(reached, (std::vector<std::string>{"L1", "L3", "L4", "L3", "L1", "L0"}));
}

}  // namespace
