// The debug log sink: one line per report, to stderr unless a test or tool captures it.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Receives the engine's diagnostic lines (a message nobody handled, a refused call, ...).
class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line (without a trailing newline) to the sink.
    void line(std::string_view text) const;
    /// Replaces the sink; an empty function restores stderr.
    void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    Sink sink_;
};

}  // namespace engine
