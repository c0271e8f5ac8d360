// Debug log sink: stderr by default.
#include "engine/log.hpp"

#include <cstdio>

namespace engine {

void Log::line(std::string_view text) const {
    if (sink_) {
        sink_(text);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace engine
