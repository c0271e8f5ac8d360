// Fuzzes the --press list: a list either parses into steps that are exactly its comma-separated parts, each
// a control name, "back" or a good wait, or is refused in one line; and a list that is not done when the
// run ends is a failure naming a step of it in one line.
#include <string>
#include <vector>

#include "app/session/control_script.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> steps;
    std::string error;
    if (!CControlScript::Parse(text, steps, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) fuzz::Fail("a refusal is not one line");
        return 0;
    }
    std::string joined;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].empty()) fuzz::Fail("an empty step passed");
        joined += (i ? "," : "") + steps[i];
    }
    if (joined != text) fuzz::Fail("the steps are not the list's own parts");

    CControlScript script;
    script.SetSteps(steps);
    script.RunEnded("time limit");
    bool onlyWaits = true;
    for (const std::string& step : steps) onlyWaits = onlyWaits && step.rfind("wait:", 0) == 0;
    if (script.failed() == onlyWaits) fuzz::Fail("an unfinished list is judged wrongly when the run ends");
    if (script.failed() && (script.error().find('\n') != std::string::npos ||
                            script.error().find("\" was not done") == std::string::npos))
        fuzz::Fail("an unfinished list's failure is not one line naming its step");
    return 0;
}
