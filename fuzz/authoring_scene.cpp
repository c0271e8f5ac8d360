// Fuzzes the authoring scene reader and the export's checks: a scene that passes the check is one the
// export writes, to a table the game's loader takes whole, holding every brick as the author placed it.
// Each input is read twice: as the text itself, and as the choices of the scene grammar, which builds a
// scene that gets to the export most of the time.
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/scene_grammar.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/level_validator.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"

namespace {

// The table rounds positions to tenths.
constexpr float TENTHS_ROUNDING = 0.05f + 1e-3f;

void CheckBricks(const CLevelLevel& level, std::string_view levelString) {
    const std::vector<CLevelBrick*> bricks = level.Bricks();
    size_t read = 0;
    ReadLevelString(levelString, [&](CBrickKinds::COLOUR sColour, bool bSmall, engine::Vec2 at) {
        if (read >= bricks.size()) fuzz::Fail("the table holds more bricks than the scene");
        const CLevelBrick& brick = *bricks[read++];
        const engine::Vec2 placed = brick.gameObject().position();
        if (sColour != brick._colour || bSmall != brick._size)
            fuzz::Fail("a brick's kind or size differs between the scene and the table");
        if (!(std::fabs(at.x - placed.x) <= TENTHS_ROUNDING && std::fabs(at.y - placed.y) <= TENTHS_ROUNDING))
            fuzz::Fail("a brick moved by more than the rounding to tenths");
    });
    if (read != bricks.size()) fuzz::Fail("the table holds fewer bricks than the scene");
}

void CheckScene(std::string_view text) {
    engine::World world;
    world.log().setSink([](std::string_view) {});
    std::vector<CSceneProblem> problems;
    engine::GameObject* root = CAuthoringScene::Build(world, text, problems);
    if (root == nullptr) return;
    CBuildjson& build = *root->getComponent<CBuildjson>();
    if (!build.Check().empty()) return;
    const std::string checked = build.Text();

    std::vector<std::string> exportProblems;
    if (!build.Prepare(exportProblems)) fuzz::Fail("the export refuses a scene that passes the check");
    if (build.Text() != checked) fuzz::Fail("the export writes another table than the check read");

    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> tableProblems;
    const std::vector<CLevelLevel*> levels = build.Levels();
    if (!CLevelValidator::CheckTable(checked, entries, tableProblems) || !tableProblems.empty() ||
        entries.size() != levels.size())
        fuzz::Fail("a scene that passes the check exports a table the game refuses");
    for (size_t i = 0; i < levels.size(); ++i) {
        if (entries[i].key != levels[i]->gameObject().name())
            fuzz::Fail("a level is written under another name than the export gave it");
        CheckBricks(*levels[i], entries[i].value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckScene(fuzz::Text(data, size));
    FuzzedDataProvider in(data, size);
    CheckScene(fuzz::GrammarScene(in));
    return 0;
}
