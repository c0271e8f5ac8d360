// RunLevelsTool: argument handling and reporting around the authoring scene and its export.
#include "tools/levels_cli.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/regular_file.hpp"
#include "engine/world.hpp"
#include "game/levels/level_validator.hpp"
#include "tools/authoring_scene.hpp"
#include "tools/buildjson.hpp"

namespace {

// Runs the export and check commands of the level tool and turns their outcome into an exit
// status. RunLevelsTool sorts out the arguments, then Export or Check does the work; Check reads
// the file and CheckText decides from its first visible character whether it is a table or a
// scene. A scene is built in a World local to the call, so its root must not be used after that
// call returns. Problems and log lines go to `err`, the closing summary to `out`.
constexpr std::string_view kUsage =
    "usage: astrobrick-levels export SCENE [-o FILE]   write the level table (default: ./Levels.json)\n"
    "       astrobrick-levels check FILE               report problems in a scene or a level table\n"
    "       astrobrick-levels --help                   show this text\n";

int Status(CLevelsToolStatus s) {
    return static_cast<int>(s);
}

// Returns the status so that a caller can report and leave in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "astrobrick-levels: " << problem << "\n" << kUsage;
    return Status(CLevelsToolStatus::BAD_USAGE);
}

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
    Report(err, file, problems);
    return root;
}

// The sink keeps a reference to `err`, so the stream must outlive the world's use of its log. It
// is set before the scene is built, so that lines logged from then on are shown.
void CaptureLog(engine::World& world, std::ostream& err) {
    world.log().setSink([&err](std::string_view line) { err << line << "\n"; });
}

int Export(std::string_view scene, std::string_view output, std::ostream& out, std::ostream& err) {
    // Checked before anything is read: an export replaces what it writes to.
    if (const std::string kind = OutputKind(std::string(output)); !kind.empty()) {
        err << "astrobrick-levels: -o " << output << ": it is " << kind
            << "; write to a regular file or a new path\n";
        return Status(CLevelsToolStatus::BAD_USAGE);
    }
    engine::World world;
    CaptureLog(world, err);
    engine::GameObject* root = LoadScene(world, scene, err);
    if (root == nullptr) return Status(CLevelsToolStatus::BAD_INPUT);
    // Dereferenced without a test because a root returned by the scene builder carries a
    // CBuildjson.
    CBuildjson& build = *root->getComponent<CBuildjson>();
    // The same check as the check command, so that nothing is written that the game would refuse.
    std::vector<std::string> problems = build.Check();
    // Check has already named and ordered everything, so Sort repeats that on a settled scene,
    // adds the log lines for bricks on one spot and writes. It appends to the same list, so a
    // failed write also ends in the "nothing written" branch.
    if (problems.empty()) build.Sort(std::string(output), problems);
    if (!problems.empty()) {
        for (const std::string& p : problems) err << scene << ": " << p << "\n";
        err << "astrobrick-levels: nothing written\n";
        return Status(CLevelsToolStatus::BAD_INPUT);
    }
    out << "wrote " << build.Levels().size() << " levels to " << output << "\n";
    return Status(CLevelsToolStatus::OK);
}

// Skips blanks and line ends, then looks for the opening brace of a table. Empty or blank text
// yields npos and is therefore treated as a scene.
bool LooksLikeLevelTable(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string::npos && text[start] == '{';
}

int CheckTable(std::string_view file, std::string_view text, std::ostream& out, std::ostream& err) {
    // Check reads up to the scene limit, because the kind of file is not known until its text is
    // there; a table has its own limit, tested here.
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
    // Copied into the scene's problem type so that Report prints both kinds of file alike.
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

// `file` serves just as the label in front of messages; the content comes from `text`. Scene
// problems with a line number end the call first, since without a root there is nothing for the
// export checks to look at.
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
    // Counted by walking the levels, as the export root keeps no total of its own.
    size_t bricks = 0;
    for (const CLevelLevel* level : build.Levels()) bricks += level->Bricks().size();
    out << file << ": " << build.Levels().size() << " levels, " << bricks << " bricks, no problems\n";
    return Status(CLevelsToolStatus::OK);
}

// `args` starts with the command itself, not with the program name.
int RunLevelsTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return Status(CLevelsToolStatus::OK);
    }
    if (command == "export") {
        std::string_view scene;
        std::string_view output = "Levels.json";
        for (size_t i = 1; i < args.size(); ++i) {
            // Options and scene may come in either order: in "export -o out.json a.txt" the extra
            // step of i consumes "out.json", and "a.txt" becomes the scene. When -o is repeated,
            // the last one counts.
            if (args[i] == "-o" || args[i] == "--output") {
                if (i + 1 >= args.size() || args[i + 1].empty()) return Usage(err, "-o needs a file name");
                output = args[++i];
            } else if (args[i].starts_with('-')) {
                return Usage(err, "unknown option " + std::string(args[i]));
            } else if (scene.empty()) {
                scene = args[i];
            } else {
                return Usage(err, "more than one scene given");
            }
        }
        // An empty string stands for "not given", so a lone empty scene argument ends here too.
        if (scene.empty()) return Usage(err, "export needs a scene file");
        return Export(scene, output, out, err);
    }
    if (command == "check") {
        // The size counts the command as well, so 2 means one file.
        if (args.size() != 2 || args[1].starts_with('-')) return Usage(err, "check needs exactly one file");
        return Check(args[1], out, err);
    }
    return Usage(err, "unknown command " + std::string(command));
}
