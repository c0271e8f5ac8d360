// Fuzzes the program's command line: arguments are the input split at NUL bytes. Whatever parses must be
// in the ranges the options promise.
#include <cmath>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "src/options.hpp"
#include "src/window_options.hpp"

// Feeds the split input to one parser that fills both option structs, then checks either the
// refusal text or the parsed values, never both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string_view> args;
    // "a", NUL, "b" gives two arguments. The <= lets empty input or a trailing NUL yield one last
    // empty argument, and the cap of 64 bounds the work.
    for (size_t start = 0; start <= text.size() && args.size() < 64;) {
        const size_t end = text.find('\0', start);
        args.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    astro::ProgramOptions options;
    astro::WindowProgramOptions window;
    engine::CommandLine cl = astro::programCommandLine(options);
    astro::addWindowOptions(cl, window);
    const engine::CommandLine::Result result = cl.parse(args);
    if (!result.ok) {
        if (result.error.empty() || result.error.find('\n') != std::string::npos)
            fuzz::Fail("a refusal is not one line");
        return 0;
    }
    // 0 is accepted besides 1 .. 100.
    if (options.level != 0 && (options.level < 1 || options.level > 100)) fuzz::Fail("--level out of range");
    // NaN fails every comparison, so the finite test is needed as well as the sign test.
    if (!std::isfinite(options.seconds) || options.seconds < 0.f) fuzz::Fail("--seconds not a finite time");
    if (!std::isfinite(window.screenshotAt) || !std::isfinite(window.windowSeconds))
        fuzz::Fail("a window time is not finite");
    return 0;
}
