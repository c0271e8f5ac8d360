// The look of the play field as built: the top panel and the top wall meet, panels keep their parts inside
// their margins and apart, shadows are thin, and the top panel shows the multiplier and the power-up.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/rect_transform.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_shadow.hpp"
#include "engine/ui_text.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/top_panel_status.hpp"
#include "model/play_messages.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

/// A UI rectangle in canvas units.
struct Rect {
    // Used only to label failure messages. The edges follow a Y axis that grows upwards, so bottom
    // is the smaller of the two heights.
    std::string name;
    float left, bottom, right, top;
};

// Treats the object's position as the rectangle's centre and goes half the size each way: at (100,
// 50) with size (40, 20) it gives left 80, bottom 40, right 120, top 60. An object without a
// RectTransform becomes a point, with all its edges at its position.
Rect RectOf(const engine::GameObject& object) {
    const engine::RectTransform* rect = object.getComponent<engine::RectTransform>();
    const engine::Vec2 size = rect != nullptr ? rect->size() : engine::Vec2{};
    const engine::Vec2 at = object.position();
    return {object.name(), at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f,
            at.y + size.y * 0.5f};
}

// Strict comparisons, so rectangles that merely share an edge do not overlap: one ending at x = 10
// and one starting at 10 are apart. A zero-size rectangle strictly inside another still counts as
// overlapping.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

/// Every object with a rectangle below `root` (not `root` itself), children before their own children.
void RectsBelow(const engine::GameObject& root, std::vector<const engine::GameObject*>& out) {
    // A child without a RectTransform is not listed itself, but the walk still goes into it, so
    // rectangles grouped under a plain object are found.
    for (const engine::GameObject* child : root.children()) {
        if (child->getComponent<engine::RectTransform>() != nullptr) out.push_back(child);
        RectsBelow(*child, out);
    }
}

class PlayFieldLook : public GameSceneFixture {
  protected:
    /// Canvas y to play-field y through the main camera: the sheet spans the view's height.
    float WorldY(float canvasY) const {
        const engine::Camera* camera = world.mainCamera();
        // The orthographic size is half the view's height, so this is canvas units per world unit.
        // For instance, a sheet 1600 high over an orthographic size of 8 gives 100, and a canvas y
        // of 400 then lies 4 world units above the camera. Canvas y is therefore measured from the
        // centre of the view.
        const float perUnit = play_layout::kSheetSize.y / (2.0f * camera->orthographicSize());
        return camera->gameObject().position().y + canvasY / perUnit;
    }
    std::vector<CMessage*> Panels() const {
        std::vector<CMessage*> panels;
        game->gameObject().getComponentsInChildren(panels);
        return panels;
    }
};

// The panel is laid out in canvas units while the walls and the camera use world units, so the
// panel's edges go through WorldY before they are compared with anything in the field.
TEST_F(PlayFieldLook, TopPanelRunsFromTheTopOfTheViewDownToTheTopWallSoEveryBallAndShipShows) {
    const engine::GameObject* panel = world.find("GameTopPanel");
    ASSERT_NE(panel, nullptr);
    const Rect rect = RectOf(*panel);
    const engine::Camera* camera = world.mainCamera();
    const float viewTop = camera->gameObject().position().y + camera->orthographicSize();
    const float viewBottom = camera->gameObject().position().y - camera->orthographicSize();

    const engine::GameObject* top = world.find("Top");
    ASSERT_NE(top, nullptr);
    const engine::BoxCollider2D* wall = top->getComponent<engine::BoxCollider2D>();
    // The collider's lower face, which is the one a ball coming from below meets: the centre is
    // the object's position plus the collider's offset, and half the height is taken off.
    const float topFace = top->position().y + wall->offset().y - wall->size().y * 0.5f;

    // A ball turns at the panel's edge, never behind it; nothing of the field shows above the panel.
    EXPECT_NEAR(WorldY(rect.bottom), topFace, 0.01f);
    EXPECT_NEAR(WorldY(rect.top), viewTop, 0.01f);
    // A ship is wholly below the panel once its drop-in ends, and a ball is seen until the ground takes it.
    EXPECT_LT(CSpaceship::DROP_TO + 0.55f, topFace);
    const engine::GameObject* ground = world.find("Ground");
    ASSERT_NE(ground, nullptr);
    // Here half the height is added instead, giving the ground's upper face. It has to lie above
    // the bottom of the view, or a ball would leave the picture before touching the ground.
    const engine::BoxCollider2D* floor = ground->getComponent<engine::BoxCollider2D>();
    EXPECT_LT(viewBottom, ground->position().y + floor->offset().y + floor->size().y * 0.5f);
}

// Parts are measured only against their own panel, so it does not matter where on the canvas a
// panel is standing at the time.
TEST_F(PlayFieldLook, EveryMessagePanelKeepsItsPartsInsideItsMarginsApartAndItsButtonsCentred) {
    const std::vector<CMessage*> panels = Panels();
    // A fixed total of 35 keeps the loop below from passing on an empty or partial list. Adding or
    // removing a message panel means changing this sum.
    ASSERT_EQ(panels.size(), 6u + 20u + 6u + 3u);
    for (const CMessage* message : panels) {
        const engine::GameObject& object = message->gameObject();
        SCOPED_TRACE(object.name());
        const Rect panel = RectOf(object);
        std::vector<Rect> parts;
        std::vector<const engine::GameObject*> buttons;
        // Only direct children count as parts. Something nested in a button, such as its label,
        // lies within the button by design and would fail the overlap check if it were listed too.
        for (const engine::GameObject* child : object.children()) {
            parts.push_back(RectOf(*child));
            if (child->getComponent<engine::UIButton>() != nullptr) buttons.push_back(child);
        }
        for (const Rect& part : parts) {
            SCOPED_TRACE(part.name);
            // The 0.01 allows for float rounding in positions and halved sizes; a part exactly on
            // the margin passes.
            EXPECT_GE(part.left - panel.left, play_layout::kPanelMargin - 0.01f);
            EXPECT_GE(panel.right - part.right, play_layout::kPanelMargin - 0.01f);
            EXPECT_GE(part.bottom - panel.bottom, play_layout::kPanelMargin - 0.01f);
            EXPECT_GE(panel.top - part.top, play_layout::kPanelMargin - 0.01f);
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a part with itself, which would
            // count as an overlap.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i], parts[j])) << parts[i].name << " / " << parts[j].name;
        }
        // The lowest row of buttons is centred on the panel.
        float lowest = panel.top;
        // The search starts from the panel's top edge, which the margin check puts above the
        // buttons. A panel without buttons leaves the sum below at zero and passes.
        for (const engine::GameObject* b : buttons) lowest = std::min(lowest, b->position().y);
        float sum = 0.0f;
        for (const engine::GameObject* b : buttons) {
            // Buttons within one canvas unit of the lowest height form the row. Their offsets from
            // the panel's centre cancel when the row is balanced: two at -80 and 80 sum to 0, as
            // does a single one at 0, while -80 and 100 give 20 and fail.
            if (std::fabs(b->position().y - lowest) < 1.0f) sum += b->position().x - object.position().x;
        }
        EXPECT_NEAR(sum, 0.0f, 0.5f);
    }
}

TEST_F(PlayFieldLook, ThePauseMessageHasItsCloseButtonInsideTheBorderAndTwoEqualButtons) {
    const engine::GameObject& paused = game->Message("MessagePaused")->gameObject();
    const engine::GameObject* end = paused.findChild("ButtonLevelEnd");
    const engine::GameObject* resume = paused.findChild("ButtonLevelResume");
    const engine::GameObject* close = paused.findChild("ButtonLevelClose");
    ASSERT_NE(end, nullptr);
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(close, nullptr);
    const engine::RectTransform* endRect = end->getComponent<engine::RectTransform>();
    const engine::RectTransform* resumeRect = resume->getComponent<engine::RectTransform>();
    ASSERT_NE(endRect, nullptr);
    ASSERT_NE(resumeRect, nullptr);
    EXPECT_EQ(endRect->size(), resumeRect->size());
    EXPECT_FLOAT_EQ(end->localPosition().y, resume->localPosition().y);
    // Local positions are relative to the panel, so opposite x values of equal size put the two
    // buttons the same distance either side of its centre line.
    EXPECT_FLOAT_EQ(end->localPosition().x, -resume->localPosition().x);
    // Top right, in the title's row, and the round close of every dialog rather than a pill with a letter.
    EXPECT_GT(close->localPosition().x, 0.0f);
    EXPECT_GT(close->localPosition().y, 0.0f);
    EXPECT_EQ(close->findChild("Text"), nullptr);
    EXPECT_NE(close->getComponent<engine::UIImage>(), nullptr);
}

TEST_F(PlayFieldLook, TopPanelCellsStayInsideThePanelAndApart) {
    const engine::GameObject* panel = world.find("GameTopPanel");
    ASSERT_NE(panel, nullptr);
    const Rect outer = RectOf(*panel);
    std::vector<const engine::GameObject*> objects;
    // The walk yields the texts rather than the six cells around them: the cells have no rectangle
    // of their own, which is why the count below is 13. Giving a cell a RectTransform would change
    // that count and make the cell overlap its own texts.
    RectsBelow(*panel, objects);
    std::vector<Rect> rects;
    for (const engine::GameObject* o : objects) {
        Rect r = RectOf(*o);
        // Cells reuse names such as "Caption" and "Value" for their texts, so the parent's name is
        // put in front to tell them apart in a failure message.
        r.name = (o->parent() != nullptr ? o->parent()->name() + "/" : std::string()) + r.name;
        rects.push_back(r);
    }
    // Level, score, best, balls, multiplier and power-up, two texts each, and the pause control.
    ASSERT_EQ(rects.size(), 13u);
    for (const Rect& r : rects) {
        SCOPED_TRACE(r.name);
        // The sides need 8 canvas units of clearance, while the upper and lower edges may be
        // touched but not crossed.
        EXPECT_GE(r.left, outer.left + 8.0f);
        EXPECT_LE(r.right, outer.right - 8.0f);
        EXPECT_GE(r.bottom, outer.bottom);
        EXPECT_LE(r.top, outer.top);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << rects[i].name << " / " << rects[j].name;
    }
}

TEST_F(PlayFieldLook, TextShadowsAreAThinOffsetInProportionToTheText) {
    std::vector<engine::UIText*> texts;
    game->gameObject().getComponentsInChildren(texts);  // the message panels
    const engine::GameObject* panel = world.find("GameTopPanel");
    ASSERT_NE(panel, nullptr);
    panel->getComponentsInChildren(texts);
    ASSERT_FALSE(texts.empty());
    // Texts without a shadow are skipped, so this counter is what stops the test from passing when
    // no shadow was examined.
    int shadowed = 0;
    for (const engine::UIText* text : texts) {
        const engine::UIShadow* shadow = text->gameObject().getComponent<engine::UIShadow>();
        if (shadow == nullptr) continue;
        ++shadowed;
        const engine::Vec2 d = shadow->distance();
        SCOPED_TRACE(text->text());
        EXPECT_GT(std::fabs(d.y), 0.0f);
        // The limit grows with the text: at font size 50 the shadow may be offset by up to 4 units
        // on each axis. The sideways offset may be zero, but the vertical one may not.
        EXPECT_LE(std::fabs(d.x), text->fontSize() * 0.08f);
        EXPECT_LE(std::fabs(d.y), text->fontSize() * 0.08f);
    }
    EXPECT_GT(shadowed, 0);
}

TEST(MessageWords, TipsAndIntroductionsSayNothingOnlyTrueOfATouchScreenOrAMouse) {
    // Whole words in lower case, matched exactly after the text is lowered. Other forms such as
    // "tapping" are not caught unless they are listed here.
    const std::set<std::string> deviceWords = {"finger", "fingers", "tap",  "taps", "click",
                                               "clicks", "mouse",   "lift", "swipe"};
    for (const CPlayMessages::ROW& t : CPlayMessages::kRows) {
        if (t.field != CPlayMessages::FIELD::TIP && t.field != CPlayMessages::FIELD::INTRODUCTION) continue;
        std::string word;
        // A word is looked up only when a non-letter follows it, so the final space is needed to
        // have the last word checked. The space in the middle keeps the two texts from joining
        // into one word. In "Tap it!", "tap" is looked up at the space and "it" at the exclamation
        // mark; the empty word left at the final space matches nothing.
        for (const char c : std::string(t.body) + " " + std::string(t.counted.szMany) + " ") {
            // The cast matters because isalpha is undefined for negative values, which a plain
            // char can hold for bytes outside ASCII.
            if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
                word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
                continue;
            }
            EXPECT_EQ(deviceWords.count(word), 0u) << t.name << ": " << word;
            word.clear();
        }
    }
}

class TopPanelStatus : public GameSceneFixture {
  protected:
    // Each step of the path from panel to cell to text to label tolerates a missing object, so a
    // renamed part shows up as "(missing)" in the comparison instead of crashing the test.
    std::string Shown(const char* szCell, const char* szText) const {
        const engine::GameObject* panel = world.find("GameTopPanel");
        const engine::GameObject* cell = panel != nullptr ? panel->findChild(szCell) : nullptr;
        const engine::GameObject* text = cell != nullptr ? cell->findChild(szText) : nullptr;
        const engine::UIText* label = text != nullptr ? text->getComponent<engine::UIText>() : nullptr;
        return label != nullptr ? label->text() : std::string("(missing)");
    }
};

TEST_F(TopPanelStatus, ShowsTheHighestMultiplierOfTheBallsInFlight) {
    StartRunning();
    ASSERT_FALSE(game->listBalls.empty());
    CBall* held = game->listBalls.front();
    held->SetBonus(7);  // held on the bat: its multiplier is not in play
    // The panel's text is read only after a frame has run, so that it can pick up the new
    // multiplier; the same holds after each change below.
    Frames(1);
    EXPECT_EQ(Shown("Multiplier", "Value"), CTopPanelStatus::MultiplierText(1));
    // Letting go of the pointer launches the held ball, so from here on its multiplier counts.
    Release();
    held->SetBonus(4);
    CBall* other = game->SpawnBall(CBall::COLOUR::GREEN, {2.0f, 0.0f}, {0.0f, 10.0f}, 0.0f);
    ASSERT_NE(other, nullptr);
    other->SetStuck(false);
    other->SetBonus(6);
    Frames(1);
    EXPECT_EQ(Shown("Multiplier", "Value"), CTopPanelStatus::MultiplierText(6));
    // Dropping the leader from 6 to 2 leaves the first ball's 4 as the highest. This shows that
    // the panel works out the maximum afresh and does not hold on to a past peak.
    other->SetBonus(2);
    Frames(1);
    EXPECT_EQ(Shown("Multiplier", "Value"), CTopPanelStatus::MultiplierText(4));
}

TEST_F(TopPanelStatus, ShowsThePowerUpByNameWithTheSecondsItHasLeft) {
    StartRunning();
    Frames(1);
    EXPECT_EQ(Shown("PowerUp", "Caption"), "POWER");
    EXPECT_EQ(Shown("PowerUp", "Value"), "-");
    CBat* bat = game->GetBat();
    ASSERT_NE(bat, nullptr);
    bat->SetType(CBat::TYPE::LASER);
    Frames(1);
    EXPECT_EQ(Shown("PowerUp", "Caption"), "LASER");
    EXPECT_EQ(Shown("PowerUp", "Value"), "5s");
    // The controller's once-a-second tick counts it down, and the panel follows.
    Seconds(2.05);
    // Compared with the bat's own timer rather than a fixed number, because where the
    // once-a-second tick falls within these 2.05 seconds is not fixed here. The next check makes
    // sure that at least one tick has happened.
    EXPECT_EQ(Shown("PowerUp", "Value"), std::to_string(bat->timer()) + "s");
    EXPECT_LT(bat->timer(), 5);
    Until([&] { return bat->type() == CBat::TYPE::NORMAL; }, 10.0);
    Frames(1);
    EXPECT_EQ(Shown("PowerUp", "Caption"), "POWER");
    EXPECT_EQ(Shown("PowerUp", "Value"), "-");
}

TEST_F(GameSceneFixture, PopUpsThatWouldCoverEachOtherStepApartAndALoneOneStaysPut) {
    std::vector<CBrickScore*> pops;
    // All three are asked for at the same point, so the second and third have to give way while
    // the first keeps the place.
    for (int i = 0; i < 3; ++i) pops.push_back(game->SpawnBrickScore(100, i + 1, {1.0f, 2.0f}));
    CBrickScore* alone = game->SpawnBrickScore(10, 1, {-5.0f, -3.0f});
    for (CBrickScore* p : pops) ASSERT_NE(p, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(pops[0]->gameObject().position(), (engine::Vec2{1.0f, 2.0f}));
    EXPECT_EQ(alone->gameObject().position(), (engine::Vec2{-5.0f, -3.0f}));
    // Apart at their full size, so apart for their whole rise.
    for (size_t i = 0; i < pops.size(); ++i) {
        EXPECT_FLOAT_EQ(pops[i]->gameObject().position().x, 1.0f);
        for (size_t j = i + 1; j < pops.size(); ++j) {
            const CBrickScore::Box a = pops[i]->FullBox();
            const CBrickScore::Box b = pops[j]->FullBox();
            // Centres at least half the summed heights apart means no vertical overlap; both sides
            // are doubled here. With two boxes 0.5 high, centres 0.5 apart give 1.0 against 1.0,
            // which passes as just touching.
            EXPECT_GE(std::fabs(a.centre.y - b.centre.y) * 2.0f, a.size.y + b.size.y - 1e-4f)
                << i << "," << j;
        }
    }
    // Once the first has gone, its place is free again.
    Until([&] { return !pops[0]->gameObject().activeSelf(); }, 2.0);
    // The three were spawned together and end together, so none is left to push the next one
    // aside. Finished pop-ups are switched off, and their pointers can still be read here.
    for (CBrickScore* p : pops) EXPECT_FALSE(p->gameObject().activeSelf());
    CBrickScore* again = game->SpawnBrickScore(50, 2, {1.0f, 2.0f});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().position(), (engine::Vec2{1.0f, 2.0f}));
}

TEST_F(GameSceneFixture, BallsAndShipsAreDrawnOverScorePopUps) {
    // A pop-up stepped aside may land on a ball; the ball must still show.
    const auto orders = [&](const engine::Template* tmpl) {
        // Draw orders are read from a spawned instance, across all the renderers it contains. A
        // failed spawn returns an empty list, which the callers' checks for emptiness turn into a
        // test failure.
        std::vector<engine::SpriteRenderer*> renderers;
        engine::GameObject* object = world.pool().spawn(*tmpl);
        if (object != nullptr) object->getComponentsInChildren(renderers);
        std::vector<int> out;
        for (const engine::SpriteRenderer* r : renderers) out.push_back(r->order());
        return out;
    };
    const std::vector<int> pops = orders(game->templateBrickScore);
    ASSERT_FALSE(pops.empty());
    for (const engine::Template* tmpl : {game->templateBall, game->templateSpaceship, game->templateBat}) {
        const std::vector<int> above = orders(tmpl);
        ASSERT_FALSE(above.empty()) << tmpl->name;
        for (int a : above) {
            // Each renderer is compared with each one of the pop-up, so even the lowest layer of a
            // ball, ship or bat must be drawn above the pop-up's highest.
            for (int p : pops) EXPECT_GT(a, p) << tmpl->name;
        }
    }
}

TEST_F(GameSceneFixture, ASceneLoadWithPopUpsInFlightLeavesNoPopUpBehindInTheNewCrowd) {
    // The scene is torn down with pop-ups rising: their crowd may go before they do.
    for (int i = 0; i < 4; ++i) ASSERT_NE(game->SpawnBrickScore(100, 1, {0.0f, 0.0f}), nullptr);
    world.loadScene("Game");
    Frames(2);
    // The fixture's own game pointer was taken from the scene that has just been replaced, so the
    // new controller is fetched once frames have run, as the fixture's constructor does.
    CGame* fresh = CGame::Instance();
    ASSERT_NE(fresh, nullptr);
    const CBrickScoreCrowd* crowd = fresh->gameObject().getComponent<CBrickScoreCrowd>();
    ASSERT_NE(crowd, nullptr);
    EXPECT_TRUE(crowd->live.empty());
    CBrickScore* pop = fresh->SpawnBrickScore(100, 1, {0.0f, 0.0f});
    ASSERT_NE(pop, nullptr);
    // A leftover entry at this spot would have made the new pop-up step aside, so landing exactly
    // on the requested point confirms that the crowd started empty.
    EXPECT_EQ(pop->gameObject().position(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(GameSceneFixture, APopUpAtTheWallIsMovedWhollyOntoTheField) {
    // Both points are only 0.1 inside the field's edges at -7 and 7, so a box wider than 0.2 would
    // stick out. One 2 wide at 6.9 would reach 7.9 and has to move to 6 for its right edge to meet
    // 7.
    for (const float x : {-6.9f, 6.9f}) {
        CBrickScore* pop = game->SpawnBrickScore(1000, 1, {x, 0.0f});
        ASSERT_NE(pop, nullptr);
        const CBrickScore::Box box = pop->FullBox();
        EXPECT_GE(box.centre.x - box.size.x * 0.5f, -7.0f - 1e-4f) << x;
        EXPECT_LE(box.centre.x + box.size.x * 0.5f, 7.0f + 1e-4f) << x;
        EXPECT_LT(std::fabs(pop->gameObject().position().x), 6.9f) << x;
    }
}

// One row of the table below: the boxes already taken, and the centre that the new box should be
// given.
struct PlaceCase {
    const char* what;
    std::vector<CBrickScore::Box> others;
    engine::Vec2 expected;
};

TEST(BrickScorePlace, ClearPlaceIsTheNearestFreeStepBelowFirstThenAbove) {
    // The box is 0.5 high and moves in steps of that height, so the places the cases expect are y
    // = 0, -0.5, 0.5 and -1. In "one on the spot" the other box spans -0.15 to 0.35 and blocks 0;
    // one step down spans -0.75 to -0.25 and is free.
    const CBrickScore::Box box{{0.0f, 0.0f}, {2.0f, 0.5f}};
    // Touching is allowed: in "below taken too" the box ends at 0.5, its lower edge on the upper
    // edge of the one at 0. The tall one spans -10 to 10 and blocks each step tried, and the box
    // then stays where it was asked for, overlap and all.
    const std::vector<PlaceCase> cases = {
        {"nothing in the way", {}, {0.0f, 0.0f}},
        {"a neighbour beside it", {{{2.5f, 0.0f}, {2.0f, 0.5f}}}, {0.0f, 0.0f}},
        {"one on the spot", {{{0.0f, 0.1f}, {2.0f, 0.5f}}}, {0.0f, -0.5f}},
        {"below taken too", {{{0.0f, 0.0f}, {2.0f, 0.5f}}, {{0.3f, -0.5f}, {2.0f, 0.5f}}}, {0.0f, 0.5f}},
        {"both first steps taken",
         {{{0.0f, 0.0f}, {2.0f, 0.5f}}, {{0.0f, -0.5f}, {2.0f, 0.5f}}, {{0.0f, 0.5f}, {2.0f, 0.5f}}},
         {0.0f, -1.0f}},
        {"a tall one across every step", {{{0.0f, 0.0f}, {2.0f, 20.0f}}}, {0.0f, 0.0f}},
    };
    for (const PlaceCase& c : cases) {
        const engine::Vec2 at = CBrickScore::ClearPlace(box, c.others);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.what;
    }
}

}  // namespace
