// CBuildjson: level numbering, export checks and the all-or-nothing write of the table file.
#include "tools/buildjson.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "game/levels/level_validator.hpp"
#include "model/level_codes.hpp"
#include "tools/number_format.hpp"

namespace {

// Turns a tree of level objects into the text of the level table and replaces the file on disk
// only after the checks pass. Saving goes through Prepare, which refuses non-finite positions,
// renumbers the levels, sorts them and collects other problems; then Text() goes to
// WriteReplacing. Check instead renumbers, calls Write on the levels and, if Problems() finds
// nothing, runs the game's reader over the text. Both paths work on the same object tree and
// change its level names and order, so later messages carry the new names.
std::string LevelName(size_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "Level" + digits;
}

// Writes the whole text to a new file beside `file`, flushes it to disk and renames it over `file`. Only a
// regular file is replaced: renaming over a symbolic link or a device node would replace that instead.
bool WriteReplacing(const std::filesystem::path& file, const std::string& text, std::string& error) {
    if (const std::string kind = OutputKind(file); !kind.empty()) {
        error = file.string() + " is " + kind + "; write to a regular file or a new path";
        return false;
    }
    // The temporary file lies in the target's own folder because rename cannot move a file between
    // file systems. The process id keeps two runs at the same time from choosing the same name.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    // O_EXCL: never write through something already lying at the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    size_t written = 0;
    bool ok = true;
    int failure = 0;
    while (ok && written < text.size()) {
        // write may take only part of the text, so the loop goes on from the count reached. An
        // interrupted call is repeated, and a result of 0 is treated as a full disk so that the
        // loop cannot spin.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            ok = false;
        } else {
            written += static_cast<size_t>(n);
        }
    }
    // The flush comes before the rename; otherwise a crash could leave the final name on data that
    // had not reached the disk.
    if (ok && ::fsync(fd) != 0) {
        failure = errno;
        ok = false;
    }
    // The descriptor is closed on failure too, but its error is recorded only if nothing failed
    // earlier, so the message names the first cause.
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        error = "cannot write " + temp.string() + " (" + std::strerror(failure) + ")";
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string OutputKind(const std::filesystem::path& file) {
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it and report the target. An empty
    // result means that the path does not stand in the way of writing.
    if (::lstat(file.c_str(), &info) != 0) return {};  // nothing there: a new file
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a named pipe";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    return "not a regular file";
}

std::vector<CLevelLevel*> CBuildjson::Levels() const {
    std::vector<CLevelLevel*> levels;
    for (engine::GameObject* child : gameObject().children()) {
        if (CLevelLevel* level = child->getComponent<CLevelLevel>()) levels.push_back(level);
    }
    return levels;
}

void CBuildjson::OrderLevels() {
    std::vector<CLevelLevel*> levels = Levels();
    // Names are compared as text, so order follows the numbers when they are padded: "Level002"
    // comes before "Level010". The stable sort keeps levels with equal names in their present
    // order.
    std::stable_sort(levels.begin(), levels.end(), [](const CLevelLevel* a, const CLevelLevel* b) {
        return a->gameObject().name() < b->gameObject().name();
    });
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i]->gameObject().setName(LevelName(i + 1));
        const auto& children = gameObject().children();
        // Slots 0 to i - 1 already hold the earlier levels, so this level can only move forward.
        // Children that are not levels end up behind them, and numbering closes gaps: Level001 and
        // Level005 become Level001 and Level002.
        if (i >= children.size() || children[i] != &levels[i]->gameObject())
            levels[i]->gameObject().setSiblingIndex(i);
    }
}

std::vector<std::string> CBuildjson::Problems() const {
    std::vector<std::string> problems;
    for (const CLevelLevel* level : Levels()) {
        const std::string& name = level->gameObject().name();
        std::string why;
        if (!CLevelValidator::CheckSpaceships(level->shaceships, why)) problems.push_back(name + ": " + why);
        // Called after the levels were ordered, so child order is reading order.
        const std::vector<CLevelBrick*> bricks = level->Bricks();
        for (size_t i = 0; i < bricks.size(); ++i) {
            const CLevelBrick& brick = *bricks[i];
            const engine::Vec2 p = brick.gameObject().position();
            const std::string label = name + ", Brick " + std::to_string(i + 1);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                problems.push_back(label + ": position is not a finite number");
                // The checks below would print the coordinates, so a brick with a non-finite
                // position gets this one message only.
                continue;
            }
            // A zero character means that the kind cannot be written. The message falls back to
            // the kind's number when it has no name either.
            if (CLevelCodes::BrickCode(brick._colour) == '\0') {
                std::string at;
                AppendTenths(at, p.x);
                at += ", ";
                AppendTenths(at, p.y);
                const std::string_view kind = CLevelCodes::BrickKindName(brick._colour);
                problems.push_back(
                    label + " at (" + at + "): kind " +
                    (kind.empty() ? std::to_string(static_cast<int32_t>(brick._colour)) : std::string(kind)) +
                    " has no code in the level format");
            }
        }
    }
    return problems;
}

std::vector<std::string> CBuildjson::GameProblems() const {
    std::vector<std::string> problems;
    // The game's own reading of the very text that would be written: what passes here plays.
    std::vector<CLevelFileEntry> entries;
    std::vector<CLevelProblem> found;
    CLevelValidator::CheckTable(Text(), entries, found);
    const std::vector<CLevelLevel*> levels = Levels();
    for (const CLevelProblem& problem : found) {
        // Line 1 is the opening "{", so level i is on line i + 2.
        const size_t index = problem.nLine >= 2 ? static_cast<size_t>(problem.nLine - 2) : levels.size();
        const std::string name = index < levels.size() ? levels[index]->gameObject().name() : "";
        const bool named = name.empty() || problem.szWhat.find(name) != std::string::npos;
        problems.push_back(named ? problem.szWhat : name + ": " + problem.szWhat);
    }
    return problems;
}

std::string CBuildjson::Text() const {
    std::string text = "\t{\n";
    const std::vector<CLevelLevel*> levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i]->WriteLevel(text);
        // The comma goes between levels and not after the last. GameProblems counts on one line
        // per level, so a change to these line breaks must be matched there.
        if (i + 1 < levels.size()) text += ',';
        text += '\n';
    }
    text += "\t};\n";
    return text;
}

std::vector<std::string> CBuildjson::Check() {
    OrderLevels();
    for (CLevelLevel* level : Levels()) level->Write();
    std::vector<std::string> problems = Problems();
    // A brick without a code would also fail the game's reading; one line for it is enough.
    if (problems.empty()) problems = GameProblems();
    return problems;
}

// Returns false with the reasons in problems, and the table file is then left as it was: it is
// touched only by the final rename.
bool CBuildjson::Sort(const std::filesystem::path& file, std::vector<std::string>& problems) {
    if (!Prepare(problems)) return false;
    std::string error;
    if (!WriteReplacing(file, Text(), error)) {
        problems.push_back(error);
        return false;
    }
    return true;
}

// Each brick is compared only with the one before it, so bricks on one spot must be neighbours in
// Bricks() order to be found. The stored index counts from 0, while Problems() numbers bricks from
// 1.
std::vector<CBuildjson::SharedSpot> CBuildjson::SharedSpots() const {
    std::vector<SharedSpot> spots;
    for (const CLevelLevel* level : Levels()) {
        engine::Vec2 previous{0.0f, 0.0f};
        const std::vector<CLevelBrick*> bricks = level->Bricks();
        for (size_t i = 0; i < bricks.size(); ++i) {
            const engine::Vec2 p = bricks[i]->gameObject().position();
            if (CLevelLevel::SameSpot(previous, p))
                spots.push_back({level->gameObject().name(), i, p.x, p.y});
            previous = p;
        }
    }
    return spots;
}

bool CBuildjson::Prepare(std::vector<std::string>& problems) {
    // Positions must be finite before anything is sorted by them.
    for (const CLevelLevel* level : Levels()) {
        for (const CLevelBrick* brick : level->Bricks()) {
            const engine::Vec2 p = brick->gameObject().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                problems.push_back(level->gameObject().name() + ", brick \"" + brick->gameObject().name() +
                                   "\": position is not a finite number");
            }
        }
    }
    // Entries already in the list when Prepare is called stop it as well, so callers pass an empty
    // one.
    if (!problems.empty()) return false;
    OrderLevels();
    for (CLevelLevel* level : Levels()) level->Sort();
    // Runs after the sorting so that the brick numbers in the messages match the final order.
    std::vector<std::string> found = Problems();
    if (!found.empty()) {
        problems.insert(problems.end(), found.begin(), found.end());
        return false;
    }
    return true;
}

bool CBuildjson::Sort() {
    std::vector<std::string> problems;
    // The name is relative, so the file lands in the current working directory. This form has no
    // list to return, so the problems go to the world's log.
    const bool ok = Sort("Levels.json", problems);
    for (const std::string& problem : problems) world().log().line(problem);
    return ok;
}
