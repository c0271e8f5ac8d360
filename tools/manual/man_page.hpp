// Manual pages in roff, filled from the same option tables that --help prints so the two cannot drift.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace manual {

/// One option or command: "--level N" or "export SCENE [-o FILE]", and what it does.
struct Entry {
    std::string term;
    std::string help;
};

/// Text made safe for roff: backslashes printed, a leading '.' or '\'' kept as text, and the hyphens of
/// option names as real hyphen-minus signs (so they can be searched for and copied).
std::string RoffText(std::string_view text);

/// One tagged paragraph per entry: literal words of the term in bold, upper-case value names in italics.
std::string RoffEntries(std::span<const Entry> entries);

/// The entries of a usage text of the form "usage: PROG WORDS...   what it does" and further lines
/// "       PROG WORDS...   what it does"; the program name (the first word) is dropped, and a line that
/// does not start with it continues the description above.
std::vector<Entry> EntriesFromUsage(std::string_view usage);

/// The entries of a two-column table such as "  0  the run ended ...": a term, a gap of two or more spaces,
/// its meaning; a line without a gap continues the meaning above, and a heading ending in ':' is skipped.
std::vector<Entry> EntriesFromTable(std::string_view table);

/// The template with every @NAME@ replaced by values[NAME]; false (and `error` names it) for a placeholder
/// without a value, so a template cannot ship with a hole in it.
bool FillTemplate(std::string_view text, const std::map<std::string, std::string>& values, std::string& out,
                  std::string& error);

}  // namespace manual
