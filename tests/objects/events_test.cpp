// Tests of the game events the play objects write: brick hits and breaks, caught and grounded ships, bat
// types.
#include <gtest/gtest.h>

#include <string>

#include "events/event_log.hpp"
#include "tests/support/play_field_fixture.hpp"

namespace {

using play_field::PlayFieldFixture;

// Captures the event log in a string and searches it for the text that hits, catches and type
// changes must write. Events pile up over a test, so a search covers everything logged since its
// start.
class EventsTest : public PlayFieldFixture {
  protected:
    // Members are built before this body runs, so the string exists when its address is passed.
    EventsTest() { game->gameObject().addComponent<CEventLog>().Capture(&lines); }

    bool Has(const std::string& fragment) const { return lines.find(fragment) != std::string::npos; }

    std::string lines;
    CBrick* keeper = Keeper();
};

TEST_F(EventsTest, BricksReportKindPointsAndMultiplier) {
    CBall* ball = FlyingBall({0.0f, 0.0f}, {});
    ball->SetBonus(3);
    Brick(CBrick::COLOUR::CYAN)->HitByBall(ball);
    // CYAN's 50 points times the bonus of 3.
    EXPECT_TRUE(Has(R"("type":"brick_broken","kind":"CYAN","by":"ball","points":150,"multiplier":3)"))
        << lines;
    Brick(CBrick::COLOUR::STONE1, {2.0f, 3.0f})->HitByBall(ball);
    // An unbroken stone reports no points and a multiplier of 1, whatever the ball's bonus.
    EXPECT_TRUE(Has(R"("type":"brick_hit","kind":"STONE1","by":"ball","points":0,"multiplier":1)")) << lines;
    Brick(CBrick::COLOUR::GOLD, {-2.0f, 3.0f})->HitByBullet(nullptr);
    EXPECT_TRUE(Has(R"("type":"brick_broken","kind":"GOLD","by":"bullet","points":100,"multiplier":1)"))
        << lines;
}

TEST_F(EventsTest, ShipsAndBatReportTheirChanges) {
    CBat* bat = Bat();
    CSpaceship* caught = FlyingShip(CSpaceship::TYPE::STICKY, CGame::SPACESHIP_ENTRY);
    bat->HitBySpaceship(caught);
    EXPECT_TRUE(Has(R"("type":"bat_type","from":"NORMAL","to":"STICKY")")) << lines;
    EXPECT_TRUE(Has(R"("type":"spaceship_caught","ship":"STICKY")")) << lines;
    CSpaceship* grounded = Must(game->SpawnSpaceship(CSpaceship::TYPE::SLOW, CGame::SPACESHIP_ENTRY, {}));
    // The event is written by the call itself; no frame runs before the check.
    grounded->SetAction(CSpaceship::ACTION::HIT_GROUND);
    EXPECT_TRUE(Has(R"("type":"spaceship_grounded","ship":"SLOW")")) << lines;
    // No change, no event.
    const size_t before = lines.size();
    // The bat is already STICKY. The search starts at the old end, because the earlier change is
    // still in the text.
    bat->SetType(CBat::TYPE::STICKY);
    EXPECT_EQ(lines.find("bat_type", before), std::string::npos);
}

}  // namespace
