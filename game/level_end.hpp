// CLevelEnd: the hand-over at the end of a level, heard in one place. The controller ends a level with a
// named message ("MessageWon", "MessageHiScore", "MessageLost") that climbs to the app, or to the scene's
// root where there is no app; a CLevelEnd beside whoever acts on it turns the message into one result.
#pragma once

#include <functional>
#include <string_view>

#include "engine/component.hpp"
#include "engine/message_table.hpp"

/// How a level ended. NONE: not yet; STALLED: a run gave up waiting (only a session that limits its time
/// says so).
enum class LevelResult { NONE, WON, HISCORE, LOST, STALLED };

/// The upper-case name of a result ("WON", "NONE", ...).
std::string_view LevelResultName(LevelResult result);

class CLevelEnd : public engine::Component {
  public:
    /// Called with WON, HISCORE or LOST for every hand-over heard.
    std::function<void(LevelResult)> onResult;

    void MessageWon() { Heard(LevelResult::WON); }
    void MessageHiScore() { Heard(LevelResult::HISCORE); }
    void MessageLost() { Heard(LevelResult::LOST); }

    static constexpr engine::MessageHandler<CLevelEnd> kMessages[] = {
        {"MessageWon", &CLevelEnd::MessageWon},
        {"MessageHiScore", &CLevelEnd::MessageHiScore},
        {"MessageLost", &CLevelEnd::MessageLost},
    };
    ENGINE_MESSAGES(kMessages)

  private:
    void Heard(LevelResult result) {
        if (onResult) onResult(result);
    }
};
