// Fuzzes the pointer script reader: a script that parses has finite, ordered times and positions in 0 .. 1.
#include <cmath>

#include "engine/sdl/event_script.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::sdl::ScriptStep> steps;
    std::string error;
    if (!engine::sdl::parseEventScript(fuzz::Text(data, size), "fuzz.txt", steps, error)) return 0;
    float last = 0.f;
    for (const engine::sdl::ScriptStep& step : steps) {
        if (!std::isfinite(step.at) || step.at < last) fuzz::Fail("times not finite and ordered");
        if (!(step.x >= 0.f && step.x <= 1.f && step.y >= 0.f && step.y <= 1.f)) fuzz::Fail("position off");
        last = step.at;
    }
    return 0;
}
