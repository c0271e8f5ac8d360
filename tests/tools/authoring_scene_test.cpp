// CAuthoringScene: the text form builds the three-level tree; malformed files name each problem's line.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"

namespace {

// Feeds scene text to CAuthoringScene::Build and checks both outcomes: a tree of export root,
// levels and bricks in the world, or a null result with a list of problems. A good scene is
// examined through the components on its objects, CBuildjson on the root, then CLevelLevel and
// CLevelBrick below it. A bad scene must leave the world without roots. Its problems are compared
// with the expected ones in both directions, so a missing report and a surplus one both fail.
TEST(AuthoringScene, BuildsTheTreeWithFieldsAndPositions) {
    engine::World world;
    std::vector<CSceneProblem> problems;
    engine::GameObject* root =
        CAuthoringScene::Build(world,
                               "# levels\n"
                               "export \"Levels\"\n"
                               "  level \"Level002\" shaceships=\"BEY\" x=1.0\n"
                               "    brick _colour=ICE _size=true x=-0.7 y=4.2\n"
                               "    object \"marker\"\n"
                               "    brick \"Named\" _colour=STONE2 _size=false x=0 y=-1.5\n"
                               "\n"
                               "  object \"notes\"\r\n"
                               "  level \"Level001\" shaceships=\"\"\n",
                               problems);
    // The message is evaluated only when the assertion fails, so front() isn't called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front().nLine << ": " << problems.front().szWhat;
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getComponent<CBuildjson>(), nullptr);
    const std::vector<CLevelLevel*> levels = root->getComponent<CBuildjson>()->Levels();
    // Levels come back in the order of the text, Level002 before Level001: building doesn't sort
    // them.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->gameObject().name(), "Level002");
    EXPECT_EQ(levels[0]->shaceships, "BEY");
    EXPECT_EQ(levels[1]->shaceships, "");
    // Two levels and the plain object "notes". That line ends in \r\n, so this also shows that
    // Windows line ends are accepted.
    EXPECT_EQ(root->children().size(), 3u);
    const std::vector<CLevelBrick*> bricks = levels[0]->Bricks();
    ASSERT_EQ(bricks.size(), 2u);
    EXPECT_EQ(bricks[0]->_colour, CBrick::COLOUR::ICE);
    EXPECT_TRUE(bricks[0]->_size);
    // The brick's x is relative to its level: 1.0 + -0.7 = 0.3. The level gives no y, which counts
    // as 0 and leaves 4.2.
    EXPECT_EQ(bricks[0]->gameObject().position(), (engine::Vec2{0.3f, 4.2f}));
    EXPECT_EQ(bricks[1]->gameObject().name(), "Named");
    EXPECT_EQ(bricks[1]->_colour, CBrick::COLOUR::STONE2);
    EXPECT_FALSE(bricks[1]->_size);
    // Two bricks and "marker", which Bricks() passes over because it carries no brick component.
    EXPECT_EQ(levels[0]->gameObject().children().size(), 3u);
}

TEST(AuthoringScene, EveryProblemIsReportedWithItsLineAndNothingIsBuilt) {
    // The number after each row is the line the problem must name, counted from 1. Rows spoil one
    // thing each, apart from row 6 with three faults, which shows that reading goes on after a bad
    // field. Row 8 is wrong only because row 2 already used the name, and row 15 jumps from one
    // indent step to four.
    const std::string_view text =
        "export \"Levels\"\n"                                  // 1
        "  level \"Level001\" shaceships=\"B\"\n"              // 2
        "    brick _colour=PURPLE _size=false x=0.0 y=1.0\n"   // 3
        "    brick _size=false x=0.0 y=1.0\n"                  // 4
        "    brick _colour=RED _size=false x=1,5 y=1.0\n"      // 5
        "    brick _colour=RED _size=maybe x=abc\n"            // 6
        "  level \"Stage2\" shaceships=\"\"\n"                 // 7
        "  level \"Level001\" shaceships=\"\"\n"               // 8
        "  level \"Level003\"\n"                               // 9
        "   brick _colour=RED _size=false x=0.0 y=0.0\n"       // 10
        "  brick _colour=RED _size=false x=0.0 y=0.0\n"        // 11
        "  sprite \"x\"\n"                                     // 12
        "  level \"Level004\" shaceships=\"B\" colour=RED\n"   // 13
        "  level \"Level005 shaceships=x\n"                    // 14
        "        brick _colour=RED _size=false x=0.0 y=0.0\n"  // 15
        "\tlevel \"Level006\" shaceships=\"\"\n"               // 16
        "  level \"Level007\" shaceships=\"B\" x=1.0 x=2.0\n"  // 17
        "export \"Again\"\n";                                  // 18
    // The texts are matched as parts of the reported message, so wording around them may change
    // without breaking the test.
    const std::pair<int32_t, std::string_view> kExpected[] = {
        {3, "unknown kind _colour=PURPLE"},
        {4, "brick has no _colour"},
        {5, "coordinate x=1,5 is not a decimal number"},
        {6, "_size=maybe is neither true nor false"},
        {6, "coordinate x=abc is not a decimal number"},
        {6, "brick has no y"},
        {7, "level name \"Stage2\" is not \"Level\" followed by digits"},
        {8, "level name \"Level001\" is used twice"},
        {9, "level has no shaceships"},
        {10, "indentation is not a multiple of two spaces"},
        {11, "a brick must sit directly under a level"},
        {12, "unknown object \"sprite\""},
        {13, "unknown field colour"},
        {14, "a quoted text is not closed"},
        {15, "indented deeper than one step under its parent"},
        {16, "indent with spaces, not tabs"},
        {17, "field x is given twice"},
        {18, "a second export root"},
    };
    engine::World world;
    std::vector<CSceneProblem> problems;
    EXPECT_EQ(CAuthoringScene::Build(world, text, problems), nullptr);
    EXPECT_EQ(world.roots().size(), 0u);
    for (const auto& [line, what] : kExpected) {
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const CSceneProblem& p) {
            return p.nLine == line && p.szWhat.find(what) != std::string::npos;
        });
        EXPECT_TRUE(found) << "line " << line << ": " << what;
    }
    // The other direction: a report that matches no expected row fails. This catches follow-on
    // errors, such as a second complaint caused by a line that was already refused.
    for (const CSceneProblem& p : problems) {
        const bool expected = std::any_of(std::begin(kExpected), std::end(kExpected), [&](const auto& e) {
            return e.first == p.nLine && p.szWhat.find(e.second) != std::string::npos;
        });
        EXPECT_TRUE(expected) << "unexpected problem at line " << p.nLine << ": " << p.szWhat;
    }
}

TEST(AuthoringScene, ASceneWithoutAnExportRootIsAProblem) {
    engine::World world;
    std::vector<CSceneProblem> problems;
    EXPECT_EQ(CAuthoringScene::Build(world, "# nothing here\nobject \"x\"\n", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // Text lines count from 1, so 0 marks a problem that belongs to the scene as a whole.
    EXPECT_EQ(problems[0].nLine, 0);
    EXPECT_NE(problems[0].szWhat.find("no export root"), std::string::npos);
    // Emptied so that the count below covers only what BuildFile reports.
    problems.clear();
    EXPECT_EQ(CAuthoringScene::BuildFile(world, "/nonexistent/levels.scene", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].szWhat.find("cannot read"), std::string::npos);
}

}  // namespace
