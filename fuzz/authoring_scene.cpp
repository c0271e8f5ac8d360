// Fuzzes the authoring scene reader and the export's checks: a scene that passes the check exports a
// table that the game's loader takes whole.
#include <sstream>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/levels/level_validator.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    world.log().setSink([](std::string_view) {});
    std::vector<CSceneProblem> problems;
    engine::GameObject* root = CAuthoringScene::Build(world, fuzz::Text(data, size), problems);
    if (root == nullptr) return 0;
    CBuildjson& build = *root->getComponent<CBuildjson>();
    if (!build.Check().empty()) return 0;
    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> tableProblems;
    if (!CLevelValidator::CheckTable(build.Text(), entries, tableProblems) || !tableProblems.empty() ||
        entries.size() != build.Levels().size())
        fuzz::Fail("a scene that passes the check exports a table the game refuses");
    return 0;
}
