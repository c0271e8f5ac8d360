// English(): marks a player-visible English text where a table holds it. It is looked up in the player's
// language where it is shown (engine::Texts), and the build's catalogue tools collect every marked text.
#pragma once

#include <string_view>

/// A text as it is written in English; the value is the text itself.
constexpr std::string_view English(std::string_view szText) {
    return szText;
}

/// A text that counts something, in English's two forms ("%d point", "%d points"); the language's own
/// plural rule picks its form where it is shown.
struct CEnglishCounted {
    std::string_view szOne;
    std::string_view szMany;
};

/// Marks a counting text.
constexpr CEnglishCounted EnglishCounted(std::string_view szOne, std::string_view szMany) {
    return {szOne, szMany};
}
