// Fuzzes one level string through the strict validator and the lenient reader that spawns the bricks:
// whatever the validator passes must give 1 .. MAX_BRICKS bricks of a real kind, on the field. Each input
// is read twice: as the text itself, and as the choices of the exporter's grammar, which builds a level the
// validator passes most of the time, so that most executions reach the promise.
#include <cmath>

#include "fuzz/fuzz_support.hpp"
#include "fuzz/level_grammar.hpp"
#include "game/levels/level_reader.hpp"
#include "game/levels/level_validator.hpp"

namespace {

void CheckLevel(std::string_view level) {
    std::string why;
    const bool valid = CLevelValidator::CheckLevelString(level, why);
    size_t bricks = 0;
    const CLevelSchedule schedule = ReadLevelString(level, [&](CBrickKinds::COLOUR sColour, bool,
                                                               engine::Vec2 at) {
        ++bricks;
        if (!valid) return;
        if (sColour == CBrickKinds::COLOUR::BLANK) fuzz::Fail("a valid level spawns a BLANK brick");
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::fabs(at.x) > 7.0f || std::fabs(at.y) > 11.2f)
            fuzz::Fail("a valid level spawns a brick off the field");
    });
    if (valid && (bricks == 0 || bricks > CLevelValidator::MAX_BRICKS))
        fuzz::Fail("brick count out of bounds");
    if (!std::isfinite(schedule.fSpaceshipGap)) fuzz::Fail("spaceship gap is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckLevel(fuzz::Text(data, size));
    FuzzedDataProvider in(data, size);
    CheckLevel(fuzz::GrammarLevel(in));
    return 0;
}
