// The page's query (?level=3&autoplay=1) read as the command line would read the same options.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/options.hpp"

namespace astro {

/// The event stream's destination when the page is opened with ?events=1: the console, a line each.
inline constexpr const char* kConsoleEvents = "/dev/stdout";

/// Applies the query's parameters (name, value) in order: events=1, press=LIST, level=N, autoplay=1,
/// seed=S and lang=CODE set what --events (to the console), --press, --level, --autoplay, --seed and --lang
/// set. A parameter that is unknown or whose value the command line would refuse gets one line on `log`
/// and is ignored; the others still apply.
void ApplyQuery(const std::vector<std::pair<std::string, std::string>>& query, ProgramOptions& options,
                std::ostream& log);

/// Splits "name=value" arguments (as the page hands them over) into pairs; a bare "name" has an empty value.
std::vector<std::pair<std::string, std::string>> QueryPairs(int argc, char** argv);

}  // namespace astro
