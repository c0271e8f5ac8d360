// The app's event stream as the monkey reads it: one line at a time, the few fields its rules need.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

/// One event line's fields by key, read without a JSON library: the stream writes flat objects only.
struct CMonkeyEvent {
    std::string_view line;

    /// The raw value of "key": a string without its quotes, or a number or true/false as written.
    [[nodiscard]] std::optional<std::string_view> Field(std::string_view key) const;
    [[nodiscard]] std::string_view Type() const { return Field("type").value_or(""); }
    [[nodiscard]] int32_t Int(std::string_view key, int32_t fallback = 0) const;
};

/// Takes the new lines of a captured stream each frame, keeping the last few for a failure report.
class CMonkeyEvents {
  public:
    explicit CMonkeyEvents(std::string& capture) : capture_(capture) {}

    /// Calls `each` with every complete line appended since the last call, then drops them from the capture.
    template <class F>
    void Take(F&& each) {
        size_t from = 0;
        for (size_t end = capture_.find('\n'); end != std::string::npos; end = capture_.find('\n', from)) {
            const std::string_view line(capture_.data() + from, end - from);
            Remember(line);
            each(CMonkeyEvent{line});
            from = end + 1;
        }
        capture_.erase(0, from);
    }
    /// The last lines seen, oldest first, one a line.
    [[nodiscard]] std::string Tail() const;

  private:
    void Remember(std::string_view line);

    std::string& capture_;
    std::deque<std::string> tail_;
};
