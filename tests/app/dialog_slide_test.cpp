// CDialog<T>: the slide in and out, the shadow, the latch, the pause flag, and a closing that overtakes an
// opening; CDialogs' touch targets and the two child lookups they use.
#include <gtest/gtest.h>

#include <vector>

#include "app/dialogs/build_dialogs.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialogs.hpp"
#include "engine/rect_transform.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_text.hpp"
#include "shared/extension_methods.hpp"
#include "tests/app/app_fixture.hpp"

namespace {

using namespace dialog_layout;

// Steps a world frame by frame to check how dialogs slide and how child objects are looked up. The
// dialog tests build the dialogs under one root, open one with a delay and a duration, run game
// time in slices, and read position, shadow alpha, active flag and time scale in between. Presses
// are judged by the message names the recorder holds afterwards. The lookup tests use no dialogs:
// their fixture builds a small tree by hand and checks which objects come back and in what order.
class DialogSlide : public astro::test::AppScene {
  protected:
    DialogSlide() { BuildDialogs(world, *root, SceneContent{}); }

    static float ShadowAlpha(const engine::UIImage* image) { return image->color().a; }
};

TEST_F(DialogSlide, EveryDialogIsHiddenFromTheStartButFoundByItsLookup) {
    EXPECT_FALSE(Found<CDialogPlay>().gameObject().activeSelf());
    EXPECT_FALSE(Found<CDialogQuit>().gameObject().activeSelf());
    EXPECT_EQ(ActiveButton("ButtonPlay"), nullptr);  // nothing of a hidden dialog can be pressed
}

TEST_F(DialogSlide, ShadowDarkensAtOnceWhileThePanelWaitsOutItsDelay) {
    // The slide should run from 0.5 s to 0.8 s while the shadow starts at zero; the slices below
    // end at about 0.3, 0.31, 0.55 and 0.8 s.
    CDialogPlay& dialog = Open<CDialogPlay>(0.5f, 0.3f);
    engine::GameObject& object = dialog.gameObject();
    EXPECT_EQ(object.position().x, kStart.x);
    Run(0.3f);
    // At its nominal end the fade need only be within a thousandth; one more short slice lets it
    // land before the stricter comparison.
    EXPECT_NEAR(ShadowAlpha(dialog.image), 0.3f, 1e-3f);
    Run(0.01f);
    EXPECT_FLOAT_EQ(ShadowAlpha(dialog.image), 0.3f);
    EXPECT_EQ(object.position().x, kStart.x);  // still waiting
    Run(0.24f);
    EXPECT_GT(object.position().x, kStart.x);  // moving from 0.5 s
    EXPECT_LT(object.position().x, kActive.x);
    Run(0.25f);  // 0.8 s: at rest
    EXPECT_EQ(object.position().x, kActive.x);
    EXPECT_EQ(object.position().y, kActive.y);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);  // dialogs never pause the game
}

TEST_F(DialogSlide, ClosingSlidesOutToTheRightThenHides) {
    CDialogLost& dialog = Open<CDialogLost>(0.0f, 0.3f);
    Run(0.5f);
    // Called directly, without a button, so the latch plays no part. The checks fall at 0.15 s,
    // halfway out, and at 0.35 s, just past the end.
    dialog.ScrollOff(0.3f, false);
    Run(0.15f);
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_LT(ShadowAlpha(dialog.image), 0.3f);
    Run(0.2f);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.gameObject().position().x, kFinish.x);
    EXPECT_FLOAT_EQ(ShadowAlpha(dialog.image), 0.0f);
}

TEST_F(DialogSlide, OnlyTheFirstPressOfAnOpeningActs) {
    Open<CDialogLost>(0.0f, 0.3f);
    Run(0.4f);
    // All three presses report true, because the buttons stay active during the slide-out; the
    // latch holds back the message, which is why one name is recorded and not two.
    EXPECT_TRUE(Press("ButtonRetry"));
    EXPECT_TRUE(Press("ButtonClose"));  // pressed during the slide-out: the latch swallows it
    EXPECT_TRUE(Press("ButtonRetry"));
    Run(0.5f);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessageRetry"});
    // The next opening clears the latch.
    Open<CDialogLost>(0.0f, 0.3f);
    Run(0.4f);
    EXPECT_TRUE(Press("ButtonRetry"));
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"MessageRetry", "MessageRetry"}));
}

TEST_F(DialogSlide, TheMessageIsHandledBeforeTheSlideOutStarts) {
    CDialogPlay& dialog = Open<CDialogPlay>(0.0f, 0.3f);
    Run(0.4f);
    const double pressed = world.clock().time();
    ASSERT_TRUE(Press("ButtonPlay"));
    // No frame runs between the press and this check, so a message put off until the slide-out was
    // under way would leave the recorder empty.
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->received[0].time, pressed);
    EXPECT_TRUE(dialog.gameObject().activeSelf());  // still sliding out
}

TEST_F(DialogSlide, ClosingInsideTheSlideInCancelsTheOpeningAndItsPause) {
    // Opened paused, closed before it lands: the game clock must not stop, and the dialog must end hidden.
    CDialogQuit& dialog = Open<CDialogQuit>(1.0f, 0.3f, true);
    Run(0.2f);
    dialog.ScrollOff(0.3f, true);
    // The close came at 0.2 s, still inside the 1 s delay. Left alive, the opening would land at
    // 1.3 s, so these 2 s run past the moment at which it would stop the clock.
    Run(2.0f);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.gameObject().position().x, kFinish.x);
    EXPECT_FLOAT_EQ(ShadowAlpha(dialog.image), 0.0f);
}

TEST_F(DialogSlide, APausedOpeningStopsTheClockOnlyOnceItLandsAndItsClosingRestartsIt) {
    CDialogQuit& dialog = Open<CDialogQuit>(0.0f, 0.3f, true);
    // At 0.2 s the 0.3 s slide is still moving and at 0.4 s it has landed; the time scale must
    // change between the two.
    Run(0.2f);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    Run(0.2f);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    dialog.ScrollOff(0.3f, true);
    // Read with no frame in between, so the restart has to happen inside ScrollOff itself and not
    // when the slide-out ends.
    EXPECT_EQ(world.clock().timeScale(), 1.0f);  // before anything moves
    Run(0.4f);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
}

TEST_F(DialogSlide, ReopeningDuringTheSlideOutIsNotHiddenByTheOldClosing) {
    CDialogPlay& dialog = Open<CDialogPlay>(0.0f, 0.3f);
    Run(0.4f);
    ASSERT_TRUE(Press("ButtonClose"));
    Run(0.1f);
    Open<CDialogPlay>(0.0f, 0.3f);
    // Twice the length of the slide-in, so the new opening has landed and a late hide from the old
    // closing would show.
    Run(0.6f);
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.gameObject().position().x, kActive.x);
    EXPECT_FLOAT_EQ(ShadowAlpha(dialog.image), 0.3f);
    EXPECT_TRUE(Press("ButtonPlay"));  // and the new opening answers
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"MessagePlay"});
}

TEST_F(DialogSlide, OnlyPrefixedImagesCatchTouchesAfterPreparation) {
    const engine::GameObject& dialog = Found<CDialogPlay>().gameObject();
    std::vector<engine::UIImage*> images;
    dialog.getComponentsInChildren(images);
    // The dialog is never opened here, so its targets are prepared while hidden. Without this
    // check the loop below would pass on an empty list.
    ASSERT_FALSE(images.empty());
    for (const engine::UIImage* image : images) {
        const std::string& name = image->gameObject().name();
        const bool prefixed =
            name.starts_with("Button") || name.starts_with("Dialog") || name.starts_with("Handle");
        EXPECT_EQ(image->raycastTarget(), prefixed) << name;
    }
    std::vector<engine::UIText*> texts;
    dialog.getComponentsInChildren(texts);
    for (const engine::UIText* text : texts) EXPECT_FALSE(text->raycastTarget()) << text->gameObject().name();
    // The shadow keeps catching touches, so the map behind an open dialog cannot be pressed.
    EXPECT_TRUE(Found<CDialogPlay>().image->raycastTarget());
}

// ---- The child lookups ------------------------------------------------------------------------------------

class ChildLookups : public ::testing::Test {
  protected:
    // Panel and the first PickupStar get no RectTransform, so a lookup has to pass through objects
    // that hold nothing. Children are made in the order in which the tests expect to find them.
    ChildLookups() {
        // root { Button { Label }, ButtonLevel, button, Panel { PickupStar { Spark } }, PickupStar }
        root = &Make("root", nullptr, true);
        button = &Make("Button", root, true);
        Make("Label", button, true);
        buttonLevel = &Make("ButtonLevel", root, true);
        Make("button", root, true);
        engine::GameObject& panel = Make("Panel", root, false);
        engine::GameObject& emptyPickup = Make("PickupStar", &panel, false);
        spark = &Make("Spark", &emptyPickup, true);
        secondPickup = &Make("PickupStar", root, true);
    }
    // A null parent makes a root object. Names may repeat, as the two PickupStar objects do.
    engine::GameObject& Make(const char* name, engine::GameObject* parent, bool rect) {
        engine::GameObject& o = world.createObject(name, parent);
        if (rect) o.addComponent<engine::RectTransform>();
        return o;
    }
    engine::World world;
    engine::GameObject* root = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* buttonLevel = nullptr;
    engine::GameObject* spark = nullptr;
    engine::GameObject* secondPickup = nullptr;
};

TEST_F(ChildLookups, PrefixMatchIsCaseSensitiveAndTheEmptyPrefixStartsAtTheRoot) {
    std::vector<engine::RectTransform*> found;
    CExtensionMethods::GetComponentsOnChildObject(*root, found, "Button");
    // Two and not three: the lower-case button is left out, and Label does not count merely for
    // lying under Button.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), button);
    EXPECT_EQ(&found[1]->gameObject(), buttonLevel);

    CExtensionMethods::GetComponentsOnChildObject(*root, found, "");  // appended, not cleared
    // The seven are root, Button, Label, ButtonLevel, button, Spark and the second PickupStar.
    // Button and ButtonLevel are now in the list twice.
    ASSERT_EQ(found.size(), 2u + 7u);
    EXPECT_EQ(&found[2]->gameObject(), root);
}

TEST_F(ChildLookups, ExactNameLookupSearchesBelowAMatchAndMovesOnWhenItHoldsNothing) {
    // The first "PickupStar" has none itself but a child that does.
    EXPECT_EQ(&CExtensionMethods::GetComponentOnChildObject<engine::RectTransform>(*root, "PickupStar")
                   ->gameObject(),
              spark);
    spark->destroy();
    // A frame passes so that Spark is gone from the tree; the first PickupStar then holds nothing
    // at any depth and the search must go on to the second.
    world.frame(0.01f);
    EXPECT_EQ(&CExtensionMethods::GetComponentOnChildObject<engine::RectTransform>(*root, "PickupStar")
                   ->gameObject(),
              secondPickup);
    // Pickup is only the beginning of a name, which the prefix lookup would accept and this one
    // must not.
    EXPECT_EQ(CExtensionMethods::GetComponentOnChildObject<engine::RectTransform>(*root, "Pickup"), nullptr);
}

}  // namespace
