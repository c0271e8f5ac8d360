// RunLevelsTool: argument handling and reporting around the authoring scene and its export.
#include "tools/levels_cli.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "astro_version.hpp"
#include "engine/regular_file.hpp"
#include "engine/world.hpp"
#include "game/levels/level_validator.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"
#include "tools/number_format.hpp"

namespace {

// Parses the command line, runs the export or the check, and turns the outcome into an exit
// status. For a scene, both commands build it in a local world, take the CBuildjson from its root
// and ask that for problems before they report success or write anything. The check also accepts a
// finished level table, which goes through the level validator instead of a world. Complaints and
// notes go to `err`, while results go to `out`, so an exported table on standard output isn't
// mixed with messages.
constexpr std::string_view kUsage =
    "usage: astrobrick-levels export SCENE [-o FILE]   write the level table (default: ./Levels.json; - is\n"
    "                                                  standard output)\n"
    "       astrobrick-levels check FILE               report problems in a scene or a level table\n"
    "       astrobrick-levels COMMAND -- FILE          a file whose name begins with -, after --\n"
    "       astrobrick-levels --help                   show this text\n"
    "       astrobrick-levels --version                show the version (also -V)\n";

int Status(CLevelsToolStatus s) {
    return static_cast<int>(s);
}

// Returns the status so that a caller can print the problem and leave in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "astrobrick-levels: " << problem << "\n" << kUsage;
    return Status(CLevelsToolStatus::BAD_USAGE);
}

// A line number of 0 or less means that the problem belongs to no single line: 12 gives "file:12:
// what", 0 gives "file: what".
void Report(std::ostream& err, std::string_view file, const std::vector<CSceneProblem>& problems) {
    for (const CSceneProblem& p : problems) {
        err << file;
        if (p.nLine > 0) err << ":" << p.nLine;
        err << ": " << p.szWhat << "\n";
    }
}

// Builds the scene in `world`; reports and returns nullptr on problems.
engine::GameObject* LoadScene(engine::World& world, std::string_view file, std::ostream& err) {
    std::vector<CSceneProblem> problems;
    engine::GameObject* root = CAuthoringScene::BuildFile(world, std::string(file), problems);
    // Reported whether or not a root came back; callers decide success by the null test alone.
    Report(err, file, problems);
    return root;
}

// The export logs "Level014: 1" for a brick on the spot of the one before it (the first brick: on (0, 0)).
// The game spawns every record, so such bricks are all live: a player must break each. Said in words, since
// the log line alone looks like an error.
void ReportSharedSpots(const CBuildjson& build, std::string_view file, std::ostream& err) {
    // `index` counts from 0 but bricks are named from 1, so index 1 reads "Brick 2 lies on the
    // spot of Brick 1". Index 0 has no brick before it and needs its own wording.
    for (const CBuildjson::SharedSpot& s : build.SharedSpots()) {
        std::string at;
        AppendTenths(at, s.x);
        at += ", ";
        AppendTenths(at, s.y);
        err << file << ": " << s.level << ": " << s.index << ": Brick " << s.index + 1;
        if (s.index == 0) {
            err << " lies at (0.0, 0.0), where the export looks for a brick before the first";
        } else {
            err << " lies on the spot of Brick " << s.index << ", (" << at
                << "); the game spawns both, so both "
                << "must be broken";
        }
        err << "\n";
    }
}

// The sink keeps a reference to `err`, so the stream must stay alive as long as the world can log.
// Call this before building the scene, or lines logged during the build miss the sink.
void CaptureLog(engine::World& world, std::ostream& err) {
    world.log().setSink([&err](std::string_view line) { err << line << "\n"; });
}

int Export(std::string_view scene, std::string_view output, std::ostream& out, std::ostream& err) {
    // Only the exact text "-" selects standard output; "./-" is still a path. The output kind is
    // looked up for paths only.
    const bool toStdout = output == "-";
    // Checked before anything is read: an export replaces what it writes to.
    if (const std::string kind = toStdout ? "" : OutputKind(std::string(output)); !kind.empty()) {
        err << "astrobrick-levels: -o " << output << ": it is " << kind
            << "; write to a regular file or a new path\n";
        return Status(CLevelsToolStatus::BAD_USAGE);
    }
    engine::World world;
    CaptureLog(world, err);
    engine::GameObject* root = LoadScene(world, scene, err);
    if (root == nullptr) return Status(CLevelsToolStatus::BAD_INPUT);
    // Relies on the root of a built scene carrying a CBuildjson.
    CBuildjson& build = *root->getComponent<CBuildjson>();
    // The same check as the check command, so that nothing is written that the game would refuse.
    std::vector<std::string> problems = build.Check();
    // Runs only after a clean check. Either call adds its own failures to the same list, so the
    // test below covers the check, the preparation and the writing alike.
    if (problems.empty()) toStdout ? build.Prepare(problems) : build.Sort(std::string(output), problems);
    if (!problems.empty()) {
        for (const std::string& p : problems) err << scene << ": " << p << "\n";
        err << "astrobrick-levels: nothing written\n";
        return Status(CLevelsToolStatus::BAD_INPUT);
    }
    ReportSharedSpots(build, scene, err);
    if (toStdout) {
        out << build.Text();
        // The stream is tested after the text is sent, so a failure it has noted by then ends in
        // status 1 rather than 0.
        return out.good() ? Status(CLevelsToolStatus::OK) : Status(CLevelsToolStatus::BAD_INPUT);
    }
    out << "wrote " << build.Levels().size() << " levels to " << output << "\n";
    return Status(CLevelsToolStatus::OK);
}

bool LooksLikeLevelTable(std::string_view text) {
    // Blank or empty text finds no start and so counts as a scene. For "\n {" the start is 2 and
    // the text is a table.
    const size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string::npos && text[start] == '{';
}

int CheckTable(std::string_view file, std::string_view text, std::ostream& out, std::ostream& err) {
    // The file was read under the scene size limit, before its kind was known, so the table's own
    // limit is applied here. A text of exactly the limit passes.
    if (text.size() > CLevelValidator::MAX_TABLE_FILE) {
        err << file << ": the level table is larger than "
            << engine::byteSize(CLevelValidator::MAX_TABLE_FILE) << "; the game would not read it\n";
        return Status(CLevelsToolStatus::BAD_INPUT);
    }
    // The game's own loader reads through the same validator, so "no problems" means the game plays it.
    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> problems;
    CLevelValidator::CheckTable(text, entries, problems);
    std::vector<CSceneProblem> lines;
    // Copied into the scene's problem type so that one Report serves both kinds of file.
    for (const CLevelProblem& p : problems) lines.push_back({p.nLine, p.szWhat});
    Report(err, file, lines);
    if (!lines.empty()) return Status(CLevelsToolStatus::BAD_INPUT);
    out << file << ": " << entries.size() << " levels, no problems\n";
    return Status(CLevelsToolStatus::OK);
}

int Check(std::string_view file, std::ostream& out, std::ostream& err) {
    std::string text;
    std::string why;
    if (!engine::readRegularFile(std::string(file), CAuthoringScene::MAX_SCENE_FILE, text, why)) {
        err << file << ": cannot read the file: " << why << "\n";
        return Status(CLevelsToolStatus::BAD_INPUT);
    }
    return CheckText(file, text, out, err);
}

}  // namespace

int CheckText(std::string_view file, std::string_view text, std::ostream& out, std::ostream& err) {
    if (LooksLikeLevelTable(text)) return CheckTable(file, text, out, err);

    engine::World world;
    CaptureLog(world, err);
    std::vector<CSceneProblem> sceneProblems;
    engine::GameObject* root = CAuthoringScene::Build(world, text, sceneProblems);
    Report(err, file, sceneProblems);
    if (root == nullptr) return Status(CLevelsToolStatus::BAD_INPUT);
    CBuildjson& build = *root->getComponent<CBuildjson>();
    const std::vector<std::string> problems = build.Check();
    for (const std::string& p : problems) err << file << ": " << p << "\n";
    if (!problems.empty()) return Status(CLevelsToolStatus::BAD_INPUT);
    // Shared spots are notes, not problems: the status stays OK and the summary below only
    // mentions them.
    ReportSharedSpots(build, file, err);
    size_t bricks = 0;
    for (const CLevelLevel* level : build.Levels()) bricks += level->Bricks().size();
    out << file << ": " << build.Levels().size() << " levels, " << bricks << " bricks, no problems";
    if (const size_t shared = build.SharedSpots().size(); shared > 0)
        out << " (" << shared << (shared == 1 ? " brick lies" : " bricks lie")
            << " on another's spot, as said above)";
    out << "\n";
    return Status(CLevelsToolStatus::OK);
}

std::string_view LevelsToolUsage() {
    return kUsage;
}

int RunLevelsTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // --help wins wherever it stands before "--", even beside a mistake.
    const auto end = std::find(args.begin(), args.end(), std::string_view("--"));
    // The search stops at the first "--", or at the end of the arguments if there is none. So
    // `check -- --help` checks a file named "--help", while `export a -o --help` shows the help.
    const auto asked = [&](std::initializer_list<std::string_view> names) {
        return std::find_first_of(args.begin(), end, names.begin(), names.end()) != end;
    };
    // The bare word counts only in first place; in `check help` it is a file name.
    if (asked({"--help", "-h"}) || (!args.empty() && args[0] == "help")) {
        out << kUsage;
        return Status(CLevelsToolStatus::OK);
    }
    if (asked({"--version", "-V"})) {
        out << "astrobrick-levels " << build_config::kVersion << "\n";
        return Status(CLevelsToolStatus::OK);
    }
    // Must come before `args[0]` is read below.
    if (args.empty()) return Usage(err, "no command given");
    const std::string_view command = args[0];
    // Operands: what is not an option, and everything after "--".
    std::vector<std::string_view> operands;
    std::string_view output = "Levels.json";
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        // The order of these tests matters. After "--" everything is an operand, even a second
        // "--". A lone "-" is an operand too, as is an empty argument.
        if (optionsEnded || args[i] == "-" || !args[i].starts_with('-')) {
            operands.push_back(args[i]);
        } else if (args[i] == "--") {
            optionsEnded = true;
        } else if (command == "export" && (args[i] == "-o" || args[i] == "--output")) {
            // The value is taken as it stands, even with a leading "-", which is how `-o -`
            // reaches standard output. Stepping `i` keeps it from being read again as an operand,
            // and the last -o given wins.
            if (i + 1 >= args.size() || args[i + 1].empty()) return Usage(err, "-o needs a file name");
            output = args[++i];
        } else {
            return Usage(err, "unknown option " + std::string(args[i]));
        }
    }
    if (command == "export") {
        if (operands.empty()) return Usage(err, "export needs a scene file");
        if (operands.size() > 1) return Usage(err, "more than one scene given");
        return Export(operands[0], output, out, err);
    }
    if (command == "check") {
        if (operands.size() != 1) return Usage(err, "check needs exactly one file");
        return Check(operands[0], out, err);
    }
    // Reached only when the options parsed, so `foo --bar` complains about the option, not the
    // command.
    return Usage(err, "unknown command " + std::string(command));
}
