// The value kinds a preference can hold.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// ---- Values ----

/// One stored preference: a 32-bit integer, a float or a string (the alternative's index is its kind on
/// disk).
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// Preferences by key; the transparent comparator lets lookups take a string_view.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
