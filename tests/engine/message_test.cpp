// Named messages (order, upward dispatch, missing receiver) and delayed calls by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Exercises the two ways to call a component's method by name: sendMessage, which climbs from the
// sender through its ancestors at once, and invoke, which holds the call until enough game time
// has passed. Names are resolved through the kMessages table each receiver declares. Most handlers
// append a line to the running test's list through gCalls, so a test can compare exactly which
// handlers ran and in what order. Time moves only when a test calls world.frame, so delays can be
// counted in frames.
constexpr float kDt = 1.f / 60.f;

// Points to the fixture's `calls` from SetUp to TearDown. Handlers that record write through it
// without a null check, so they may run only inside a MessageTest.
std::vector<std::string>* gCalls = nullptr;

struct Button : Component {
    void MessageLevel() { gCalls->push_back(gameObject().name() + ".Button.MessageLevel"); }
    // The string is what senders match and the member pointer is what runs; a method left out of
    // the table cannot be reached by name.
    static constexpr engine::MessageHandler<Button> kMessages[] = {{"MessageLevel", &Button::MessageLevel}};
    ENGINE_MESSAGES(kMessages)
};

struct App : Component {
    int plays = 0;
    void MessageLevel() { gCalls->push_back(gameObject().name() + ".App.MessageLevel"); }
    void MessagePlay() {
        ++plays;
        gCalls->push_back(gameObject().name() + ".App.MessagePlay");
    }
    void StartGame() { gCalls->push_back(gameObject().name() + ".App.StartGame"); }
    static constexpr engine::MessageHandler<App> kMessages[] = {{"MessageLevel", &App::MessageLevel},
                                                                {"MessagePlay", &App::MessagePlay},
                                                                {"StartGame", &App::StartGame}};
    ENGINE_MESSAGES(kMessages)
};

struct Plain : Component {};

// Changes its own object while a message is being delivered to it: the component list grows under
// the dispatch, and the object goes inactive before the message has climbed further.
struct Mutator : Component {
    void MessagePlay() {
        gameObject().addComponent<Plain>();
        gameObject().addComponent<Plain>();
        gameObject().setActive(false);
    }
    static constexpr engine::MessageHandler<Mutator> kMessages[] = {{"MessagePlay", &Mutator::MessagePlay}};
    ENGINE_MESSAGES(kMessages)
};

struct Canceller : Component {
    App* other = nullptr;
    // Without a name, cancelInvoke drops every pending call of that component. `other` must be set
    // before this runs.
    void First() { other->cancelInvoke(); }
    static constexpr engine::MessageHandler<Canceller> kMessages[] = {{"First", &Canceller::First}};
    ENGINE_MESSAGES(kMessages)
};

// A dialog base with its own handlers and a derived dialog that adds one: both stay reachable.
struct DialogBase : Component {
    int closes = 0;
    void ButtonClose() { ++closes; }
    static constexpr engine::MessageHandler<DialogBase> kMessages[] = {
        {"ButtonClose", &DialogBase::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};
struct DialogPlay : DialogBase {
    int plays = 0;
    void ButtonPlay() { ++plays; }
    static constexpr engine::MessageHandler<DialogPlay> kMessages[] = {
        {"ButtonPlay", &DialogPlay::ButtonPlay}};
    // The kMessages declared here hides the base's member of the same name, so the base has to be
    // named for ButtonClose to be found as well.
    ENGINE_MESSAGES_EXTEND(DialogBase, kMessages)
};

// The tree for each test is root > panel > button. Member order matters: the objects are created
// from top to bottom after the world, and the world is destroyed before the two vectors that
// handlers and the log sink write to.
struct MessageTest : ::testing::Test {
    std::vector<std::string> calls;
    std::vector<std::string> logLines;
    World world;
    GameObject& root = world.createObject("root");
    GameObject& panel = world.createObject("panel", &root);
    GameObject& button = world.createObject("button", &panel);

    void SetUp() override {
        gCalls = &calls;
        world.log().setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { gCalls = nullptr; }
};

TEST_F(MessageTest, SenderFirstThenEachAncestorAndEveryHandlerRuns) {
    root.addComponent<App>();
    button.addComponent<Plain>();
    // Plain, which has no table, sits in front of Button on the same object and must not stop the
    // search.
    button.addComponent<Button>();
    panel.addComponent<App>();  // two receivers up the chain both run
    EXPECT_TRUE(button.sendMessage("MessageLevel"));
    // A handled message keeps climbing. The order follows the tree, not the order of adding, since
    // root's App was added first and runs last.
    EXPECT_EQ(calls, (std::vector<std::string>{"button.Button.MessageLevel", "panel.App.MessageLevel",
                                               "root.App.MessageLevel"}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(MessageTest, MessagesDoNotGoDownOrSideways) {
    GameObject& other = world.createObject("other", &root);
    other.addComponent<App>();
    button.addComponent<App>();
    // Receivers exist only on a child and on a sibling of panel, neither of which lies on the way
    // up, so the send reports failure.
    EXPECT_FALSE(panel.sendMessage("MessagePlay"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageTest, ExtendedTablesKeepTheBaseHandlers) {
    auto& dialog = button.addComponent<DialogPlay>();
    EXPECT_TRUE(button.sendMessage("ButtonPlay"));
    EXPECT_TRUE(button.sendMessage("ButtonClose"));
    EXPECT_EQ(dialog.plays, 1);
    EXPECT_EQ(dialog.closes, 1);
    // A delayed call finds base handlers through the extended table too. With zero delay it has
    // run by the end of the next frame, taking closes from 1 to 2.
    EXPECT_TRUE(dialog.invoke("ButtonClose", 0.f));
    world.frame(kDt);
    EXPECT_EQ(dialog.closes, 2);
}

TEST_F(MessageTest, MissingReceiverWritesOneLogLineAndChangesNothing) {
    button.addComponent<Button>();
    EXPECT_FALSE(button.sendMessage("MessageNobody"));
    ASSERT_EQ(logLines.size(), 1u);
    // The line has to name both the message and the sender, the two facts needed to find a
    // miswired button.
    EXPECT_NE(logLines[0].find("MessageNobody"), std::string::npos);
    EXPECT_NE(logLines[0].find("button"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageTest, DisabledAndInactiveReceiversStillGetMessages) {
    auto& app = root.addComponent<App>();
    app.setEnabled(false);
    // This makes the button inactive as well, so the message starts at an inactive sender, passes
    // an inactive parent and reaches a disabled component.
    panel.setActive(false);
    EXPECT_TRUE(button.sendMessage("MessagePlay"));
    EXPECT_EQ(app.plays, 1);
}

TEST_F(MessageTest, HandlerMayAddComponentsAndDeactivateDuringDispatch) {
    button.addComponent<Mutator>();
    auto& app = root.addComponent<App>();
    EXPECT_TRUE(button.sendMessage("MessagePlay"));
    EXPECT_EQ(app.plays, 1);
}

TEST_F(MessageTest, DelayedCallRunsByNameAfterGameSeconds) {
    auto& app = root.addComponent<App>();
    ASSERT_TRUE(app.invoke("StartGame", 0.5f));
    EXPECT_TRUE(app.isInvoking("StartGame"));
    // 29 frames make about 0.483 s, just short of the 0.5 s delay; the next frame reaches it.
    for (int i = 0; i < 29; ++i) world.frame(kDt);
    EXPECT_TRUE(calls.empty());
    world.frame(kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"root.App.StartGame"}));
    EXPECT_FALSE(app.isInvoking("StartGame"));
    for (int i = 0; i < 60; ++i) world.frame(kDt);
    EXPECT_EQ(calls.size(), 1u);  // once only
}

TEST_F(MessageTest, DelayedCallsFreezeWithTheClockAndRunInDueOrder) {
    auto& app = root.addComponent<App>();
    // Queued with the later call first, so running them in the order of queueing would fail the
    // test.
    app.invoke("MessagePlay", 0.2f);
    app.invoke("StartGame", 0.1f);
    world.clock().setTimeScale(0.f);
    // Two seconds of real time, far beyond both delays, but at time scale 0 no game time passes.
    for (int i = 0; i < 120; ++i) world.frame(kDt);
    EXPECT_TRUE(calls.empty());
    world.clock().setTimeScale(1.f);
    // One long frame makes both due at once: the earlier one runs first.
    world.frame(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"root.App.StartGame", "root.App.MessagePlay"}));
}

TEST_F(MessageTest, CancelDeactivationAndUnknownNames) {
    auto& app = root.addComponent<App>();
    app.invoke("StartGame", 0.1f);
    app.invoke("MessagePlay", 0.1f);
    app.cancelInvoke("StartGame");
    EXPECT_FALSE(app.isInvoking("StartGame"));
    EXPECT_TRUE(app.isInvoking("MessagePlay"));

    // An unknown name is refused when the call is made, with one log line, and not when it would
    // fall due.
    EXPECT_FALSE(app.invoke("NoSuchMethod", 0.1f));
    EXPECT_EQ(logLines.size(), 1u);

    root.setActive(false);  // deactivation drops pending calls
    EXPECT_FALSE(app.isInvoking("MessagePlay"));
    root.setActive(true);
    // Half a second, well past the 0.1 s delay: activating the object again does not bring the
    // dropped call back.
    for (int i = 0; i < 30; ++i) world.frame(kDt);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageTest, ACallMayCancelAnotherDueInTheSameFrame) {
    auto& app = root.addComponent<App>();
    auto& canceller = panel.addComponent<Canceller>();
    canceller.other = &app;
    canceller.invoke("First", 0.05f);
    app.invoke("StartGame", 0.1f);
    // One frame makes both calls due. First, due at 0.05 s, cancels StartGame, due at 0.1 s, so a
    // call has to be checked as still pending right before it runs, even when it was already due
    // as the frame began.
    world.frame(0.2f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
