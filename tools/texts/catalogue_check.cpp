// The catalogue check: English entries looked up one by one, then the translated ones no English has.
#include "tools/texts/catalogue_check.hpp"

#include <map>
#include <utility>

#include "engine/texts/catalogue.hpp"
#include "engine/texts/texts.hpp"

namespace texts_check {

namespace {

using Key = std::pair<std::string, std::string>;  // context, English

std::string Quoted(const engine::Catalogue::Entry& e) {
    std::string out = "\"" + e.id + "\"";
    if (!e.context.empty()) out += " (" + e.context + ")";
    return out;
}

std::string Listed(const std::vector<std::string>& placeholders) {
    if (placeholders.empty()) return "none";
    std::string out;
    for (const std::string& p : placeholders) out += (out.empty() ? "" : " ") + p;
    return out;
}

}  // namespace

std::vector<std::string> CheckCatalogue(const engine::Catalogue& english, const engine::Catalogue& translated,
                                        std::string_view szName) {
    const std::string name(szName);
    std::vector<std::string> problems;
    std::map<Key, const engine::Catalogue::Entry*> theirs;
    // Should a context and id occur twice, the later entry replaces the earlier.
    for (const engine::Catalogue::Entry& e : translated.entries()) theirs[{e.context, e.id}] = &e;
    for (const engine::Catalogue::Entry& source : english.entries()) {
        const auto found = theirs.find({source.context, source.id});
        if (found == theirs.end()) {
            problems.push_back(name + ": " + Quoted(source) + " is not translated");
            continue;
        }
        const engine::Catalogue::Entry& t = *found->second;
        // Taken out before the checks below, so an entry with a fault isn't also reported as no
        // longer in the game. What remains in the map at the end has no English counterpart.
        theirs.erase(found);
        if (source.idPlural.empty() != t.idPlural.empty()) {
            problems.push_back(name + ": " + Quoted(source) +
                               (source.idPlural.empty() ? " counts nothing in English but has plural forms"
                                                        : " counts in English but has no plural forms"));
            // The forms don't correspond, so comparing their placeholders would only add
            // misleading reports.
            continue;
        }
        // For a counted text the plural is the measure for every form, the singular one included.
        const std::vector<std::string> wanted =
            engine::placeholdersOf(source.idPlural.empty() ? source.id : source.idPlural);
        for (size_t form = 0; form < t.forms.size(); ++form) {
            const std::string which =
                t.forms.size() > 1 ? " (plural form " + std::to_string(form) + ")" : std::string();
            // An empty form gets this one report, not a second about its placeholders.
            if (t.forms[form].empty()) {
                problems.push_back(name + ": " + Quoted(source) + which + " is empty");
                continue;
            }
            const std::vector<std::string> got = engine::placeholdersOf(t.forms[form]);
            // The lists are compared item by item, so a missing, extra or repeated placeholder
            // counts, as does a different order in what placeholdersOf returns.
            if (got != wanted)
                problems.push_back(name + ": " + Quoted(source) + which + " has placeholders " + Listed(got) +
                                   " where the English has " + Listed(wanted));
        }
    }
    // The map is sorted, so these reports come by context and then by English text, after those in
    // the order of the English catalogue.
    for (const auto& [key, entry] : theirs)
        problems.push_back(name + ": " + Quoted(*entry) + " is no longer a text of the game; remove it");
    return problems;
}

}  // namespace texts_check
