// Play-testing: one measured play, the sums per level and skill, the table and the command line.
#include "tools/playtest.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "game/brick.hpp"
#include "game/game.hpp"
#include "game/levels/custom_levels.hpp"
#include "game/levels/levels.hpp"
#include "game/session/play_session.hpp"
#include "panels/number.hpp"
#include "tools/level_curve.hpp"

// ---- Measuring one play ----------------------------------------------------------------------------------

void CProgressWatch::Sample(double fTime, int32_t nWorkLeft) {
    // The first look only sets the baseline: with no earlier count to compare against, it can't be
    // progress, and the first stretch begins at its time.
    if (!started_) {
        started_ = true;
        left_ = nWorkLeft;
        since_ = fTime;
        return;
    }
    // Only a fall in the count ends a stretch. Looks of 10 at 0 s, 9 at 4 s, 9 at 5 s and 8 at 11
    // s close stretches of 4 s and 7 s, so `longest_` ends at 7.
    if (nWorkLeft < left_) {
        longest_ = std::max(longest_, fTime - since_);
        since_ = fTime;
    }
    // A rise is stored too, without restarting the clock: after 5, 7, 6 the last look counts as
    // progress, because it is compared with 7 and not with 5.
    left_ = nWorkLeft;
}

// The open stretch is measured without being closed, so this can be asked at any moment. With
// `longest_` at 7 and `since_` at 11, an end of 20 gives 9 and an end of 15 still gives 7. Before
// the first look the answer is 0.
double CProgressWatch::Longest(double fEnd) const {
    return started_ ? std::max(longest_, fEnd - since_) : 0.0;
}

namespace {

/// A few of the breakable bricks left, for the designer to find the ones a stretch was spent on.
void BricksLeft(const CGame& game, std::vector<engine::Vec2>& out) {
    constexpr size_t kShown = 6;
    // The caller passes the same vector again and again, so the bricks of the previous call must
    // go first.
    out.clear();
    // Bricks are taken in list order until `kShown` are found, so the choice says nothing about
    // how near they are to the ball.
    for (const CBrick* brick : game.listBricks) {
        if (out.size() == kShown) break;
        if (brick == nullptr || brick->destroy() != CBrick::DESTROY::ACTIVE) continue;
        if (brick->colour() != CBrick::COLOUR::SOLID) out.push_back(brick->gameObject().position());
    }
}

}  // namespace

// Sums the hits over the active bricks. One STONE1, one STONE2, one plain and one SOLID brick make
// 3 + 2 + 1 + 0 = 6. A stone brick weighs less at a later stage, so a hit that doesn't destroy it
// still shows as progress.
int32_t WorkLeft(const CGame& game) {
    int32_t left = 0;
    for (const CBrick* brick : game.listBricks) {
        if (brick == nullptr || brick->destroy() != CBrick::DESTROY::ACTIVE) continue;
        switch (brick->colour()) {
            case CBrick::COLOUR::SOLID:
                // Solid bricks add nothing, so the sum can reach 0 while they still stand.
                break;
            case CBrick::COLOUR::STONE1:
                left += 3;
                break;
            case CBrick::COLOUR::STONE2:
                left += 2;
                break;
            default:
                left += 1;
                break;
        }
    }
    return left;
}

// Alternates the model's input and one session frame until the session has a result, and reads the
// field after each frame in the RUNNING state. Stretches are cut wherever WorkLeft changes. Once
// `endAt` is set the measuring stops, but the frames go on until the session reports how the level
// ended.
PlaytestPlay PlayOnce(int32_t nLevel, const PlayerSkill& skill, uint64_t seed, double fCapSeconds) {
    SessionOptions options;
    options.nLevel = nLevel;
    options.seed = seed;
    options.maxGameSeconds = fCapSeconds;
    CPlaySession session(options);
    PlaytestPlay play;
    if (!session.Start()) return play;
    // The model's noise is its own, apart from the game's, and differs per level and skill; the name is
    // hashed by hand so that a seed gives the same play with any standard library.
    uint64_t skillHash = 0xcbf29ce484222325ull;
    // The cast to unsigned char keeps the hash the same whether plain char is signed or not, and
    // the unsigned product simply wraps at 64 bits.
    for (const char c : skill.name)
        skillHash = (skillHash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    // The seed's multiplier is odd, so with wrapping at 64 bits two different seeds never give the
    // same model seed for one level and skill.
    CPlayerModel player(skill,
                        seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(nLevel) * 1000003u + skillHash);
    CProgressWatch watch;
    // For these times -1 means not reached yet, which works because the checks below take 0 and
    // above as a real time.
    double runningSince = -1.0;
    double wonAt = -1.0;
    double endAt = -1.0;  // the last brick or the last ball: the end sequence runs from here
    // -1 marks that no count was read yet. The first reading of `spare` then can't be taken for a
    // loss, and since WorkLeft is never negative, the first running frame always differs from
    // `lastLeft` and starts the watch.
    int32_t spare = -1;
    int32_t lastLeft = -1;
    double bestStretch = -1.0;
    std::vector<engine::Vec2> sinceBricks;  // the bricks left since the last progress
    while (session.result() == LevelResult::NONE) {
        // Think fills the input that Frame then plays, so it has to come first; the other way
        // round each decision would be used one frame late.
        player.Think(session.world());
        session.Frame();
        const CGame* game = session.game();
        const double now = session.world().clock().time();
        // Frames outside the RUNNING state are played but not measured, so time before play begins
        // doesn't count towards a stretch or the clear time.
        if (game->state() != CGame::STATE::RUNNING || endAt >= 0.0) continue;
        if (runningSince < 0.0) runningSince = now;
        const int32_t left = WorkLeft(*game);
        if (left != lastLeft) {
            // A stretch ends here; if it was the longest, what was left during it is worth keeping.
            const double longest = watch.Longest(now);
            watch.Sample(now, left);
            // `bestStretch` is the length that belongs to the saved bricks. For stretches of 12, 5
            // and 20 s the bricks are saved at 12 and again at 20; the 5 leaves the longest at 12,
            // which is not greater, so the saved ones stay.
            if (watch.Longest(now) == longest && longest > bestStretch) {
                bestStretch = longest;
                play.stretchBricks = sinceBricks;
            }
            // Taken only after the copy above: until here `sinceBricks` holds the field as it was
            // when the ended stretch began, and from here on it describes the new one.
            BricksLeft(*game, sinceBricks);
            lastLeft = left;
        }
        // The level is cleared when only solid bricks remain in the list. A brick that is breaking
        // no longer counts in WorkLeft but may still be listed, so the work can reach 0 before
        // this holds.
        if (static_cast<int32_t>(game->listBricks.size()) == game->nSolidBricks) {
            wonAt = endAt = now;
            continue;
        }
        if (const CBalls* balls = CBalls::Instance()) {
            // Only a drop counts, by its full size: 3 to 2 adds one. A rise just becomes the new
            // level to compare with.
            if (spare >= 0 && balls->number() < spare) play.ballsLost += spare - balls->number();
            spare = balls->number();
            // No ball in play and none to spare means the level is lost, so the stretch clock
            // stops here. That last ball isn't seen as a drop in `spare`; it is added after the
            // loop when the result is LOST.
            if (game->listBalls.empty() && spare == 0) endAt = now;
        }
    }
    play.won = session.result() == LevelResult::WON || session.result() == LevelResult::HISCORE;
    // Left at 0 for plays that weren't won; the median of clear times therefore has to leave those
    // out.
    if (play.won) play.clearSeconds = wonAt - runningSince;
    // The won or lost sequence after the end is no stretch of play.
    const double end = endAt >= 0.0 ? endAt : session.world().clock().time();
    play.stalled = session.result() == LevelResult::STALLED;
    if (session.result() == LevelResult::LOST) play.ballsLost += 1;
    play.longestStretch = watch.Longest(end);
    // The loop saves bricks only when the work changes, so a stretch that lasts to the end is
    // compared here. If it is the longest, `sinceBricks` still holds the field from its start.
    if (play.longestStretch > bestStretch) play.stretchBricks = sinceBricks;  // the stretch still open
    return play;
}

// ---- Summing up ------------------------------------------------------------------------------------------

namespace {

// Takes a copy because sorting reorders it. {9, 3, 5} gives 5 and {10, 4} gives 7. An empty list
// gives -1, which can't be mistaken for a measured time.
double Median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

double PlaytestCell::WonShare() const {
    // A cell without plays gives 0 instead of dividing by zero.
    if (plays.empty()) return 0.0;
    const auto won = std::count_if(plays.begin(), plays.end(), [](const PlaytestPlay& p) { return p.won; });
    return static_cast<double>(won) / static_cast<double>(plays.size());
}

double PlaytestCell::MeanBallsLost() const {
    if (plays.empty()) return 0.0;
    double sum = 0.0;
    for (const PlaytestPlay& p : plays) sum += p.ballsLost;
    return sum / static_cast<double>(plays.size());
}

double PlaytestCell::MedianClearSeconds() const {
    std::vector<double> values;
    for (const PlaytestPlay& p : plays) {
        // A play that wasn't won has a clear time of 0, which would drag the median down.
        if (p.won) values.push_back(p.clearSeconds);
    }
    return Median(values);
}

double PlaytestCell::MedianLongestStretch() const {
    std::vector<double> values;
    for (const PlaytestPlay& p : plays) values.push_back(p.longestStretch);
    return Median(values);
}

double PlaytestCell::WorstStretch() const {
    double worst = 0.0;
    for (const PlaytestPlay& p : plays) worst = std::max(worst, p.longestStretch);
    return worst;
}

int32_t PlaytestCell::Stalled() const {
    return static_cast<int32_t>(
        std::count_if(plays.begin(), plays.end(), [](const PlaytestPlay& p) { return p.stalled; }));
}

// ---- Playing many ---------------------------------------------------------------------------------------

PlaytestRun Playtest(std::vector<int32_t> levels, std::vector<const PlayerSkill*> skills, int32_t nPlays,
                     uint64_t seed, double fCapSeconds, unsigned nThreads) {
    // The lists are moved into the run first, and everything below reads them from there, because
    // the parameters are empty or unspecified afterwards.
    PlaytestRun run{.levels = std::move(levels), .skills = std::move(skills), .cells = {}};
    const size_t perCell = static_cast<size_t>(std::max(nPlays, 0));
    run.cells.resize(run.levels.size() * run.skills.size());
    // All slots exist before the threads start. Each job then writes to its own element and no
    // vector grows, so the results need no lock.
    for (PlaytestCell& cell : run.cells) cell.plays.resize(perCell);
    std::atomic<size_t> next{0};
    const size_t total = run.cells.size() * perCell;
    auto work = [&] {
        // The atomic step hands each job number to one thread only. A thread that finds no work
        // left still takes a number, so `next` ends above `total`.
        for (size_t job = next++; job < total; job = next++) {
            // Jobs run through plays first, then skills, then levels. With 30 plays and 2 skills,
            // job 95 is cell 3, play 5: level index 3 / 2 = 1 and skill index 3 % 2 = 1. With no
            // plays or no cells `total` is 0 and these divisions are never reached.
            const size_t c = job / perCell;
            const size_t play = job % perCell;
            const int32_t level = run.levels[c / run.skills.size()];
            const PlayerSkill& skill = *run.skills[c % run.skills.size()];
            // The seed depends on the play number alone, so every level and skill meets the same
            // row of seeds, and the order in which threads take jobs doesn't change where a result
            // lands.
            run.cells[c].plays[play] = PlayOnce(level, skill, seed + play, fCapSeconds);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(nThreads, 1u); ++t) workers.emplace_back(work);
    // The workers use `run` and `next` by reference, so all must have finished before the function
    // returns.
    for (std::thread& worker : workers) worker.join();
    return run;
}

// ---- The command line ------------------------------------------------------------------------------------

namespace {

struct Options {
    int32_t plays = 30;
    std::vector<int32_t> levels;
    std::vector<const PlayerSkill*> skills;
    unsigned threads = 8;
    uint64_t seed = 1;
    double cap = 600.0;
    std::string table;
    std::string before;  // a level table to play as well, for the curve before and after
    std::string curve;   // where the Markdown tables of the curve go
    std::string plot;    // where the SVG plot of the curve goes
    bool each = false;
    bool check = false;
};

constexpr std::string_view kUsage =
    "usage: astrobrick-playtest [--plays N] [--levels 1-60|18,22,...] [--skills novice,casual,good]\n"
    "                           [--threads N] [--seed S] [--cap SECONDS] [--table Levels.json] [--each]\n"
    "                           [--check] [--before Levels.json] [--curve FILE.md] [--plot FILE.svg]\n"
    "Plays each level N times per skill (seeds S .. S+N-1) with a human-like player and prints per level\n"
    "and skill: the share won, balls lost per play, the median time to clear (won plays), the median and\n"
    "the worst longest stretch without a brick hit, and the plays that reached the game-time cap.\n"
    "--each also prints one line per play first, to find the seed of a play worth watching.\n"
    "--check fails (status 1) when a casual or good play goes over 60 s without progress (level 40, given\n"
    "brick by brick, is only shown), a band of ten levels is easier than the one before it for a skill, or "
    "a\n"
    "level takes twice as long to clear as its neighbours.\n"
    "--curve and --plot write the curve per band and level as Markdown tables and as an SVG picture;\n"
    "--before plays that table too and shows it beside, as before and after.\n";

template <class T>
bool Number(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" fails although a number was read from it. Empty
    // text, a leading space and a value too large for the type fail as well.
    return ec == std::errc{} && end == text.data() + text.size();
}

// Reads items from left to right and keeps their order and repeats: "1-3,7" gives 1, 2, 3, 7. An
// empty item as in "4,,5" is refused because it is no number, but a comma at the very end is
// accepted, since nothing is left to read after it.
bool ParseLevels(std::string_view text, std::vector<int32_t>& levels) {
    // Drops the default levels that Parse put in before it read the options.
    levels.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t dash = item.find('-');
        int32_t first = 0;
        int32_t last = 0;
        if (dash == std::string_view::npos) {
            if (!Number(item, first)) return false;
            last = first;
        } else if (!Number(item.substr(0, dash), first) || !Number(item.substr(dash + 1), last)) {
            return false;
        }
        // Checking the two ends is enough, because `first` must not exceed `last`. A range written
        // backwards such as "9-3" is refused, not turned round.
        if (first < 1 || last > 100 || first > last) return false;
        for (int32_t n = first; n <= last; ++n) levels.push_back(n);
    }
    return !levels.empty();
}

bool ParseSkills(std::string_view text, std::vector<const PlayerSkill*>& skills) {
    skills.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const PlayerSkill* found = nullptr;
        for (const PlayerSkill* skill : {&PlayerSkill::NOVICE, &PlayerSkill::CASUAL, &PlayerSkill::GOOD}) {
            // Names must match exactly, in case too. The pointer is to a static preset, so it
            // stays valid for as long as the run needs it.
            if (skill->name == item) found = skill;
        }
        if (found == nullptr) return false;
        skills.push_back(found);
    }
    return !skills.empty();
}

/// Empty when the options are good, else the one line that says what is wrong.
std::string Parse(std::span<const std::string_view> args, Options& o) {
    // Defaults go in first; --levels and --skills clear them before adding their own.
    for (int32_t n = 1; n <= 60; ++n) o.levels.push_back(n);
    o.skills = {&PlayerSkill::NOVICE, &PlayerSkill::CASUAL, &PlayerSkill::GOOD};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        // These two take no value, so they are handled before the check that a value follows.
        if (name == "--each" || name == "--check") {
            (name == "--each" ? o.each : o.check) = true;
            continue;
        }
        if (i + 1 >= args.size()) return std::string(name) + " needs a value";
        // Whatever word comes next is the value, even one that starts with dashes, and the step
        // past it keeps it from being read as an option.
        const std::string_view value = args[++i];
        bool good = true;
        if (name == "--plays") {
            good = Number(value, o.plays) && o.plays > 0;
        } else if (name == "--levels") {
            good = ParseLevels(value, o.levels);
        } else if (name == "--skills") {
            good = ParseSkills(value, o.skills);
        } else if (name == "--threads") {
            good = Number(value, o.threads) && o.threads > 0 && o.threads <= 64;
        } else if (name == "--seed") {
            good = Number(value, o.seed);
        } else if (name == "--cap") {
            good = Number(value, o.cap) && o.cap > 0.0;
        } else if (name == "--table") {
            o.table = std::string(value);
        } else if (name == "--before") {
            o.before = std::string(value);
        } else if (name == "--curve") {
            o.curve = std::string(value);
        } else if (name == "--plot") {
            o.plot = std::string(value);
        } else {
            return "unknown option " + std::string(name);
        }
        if (!good) return "bad value \"" + std::string(value) + "\" for " + std::string(name);
    }
    return {};
}

void PrintPlays(const Options& o, const std::vector<PlaytestCell>& cells, std::ostream& out) {
    char line[256];
    out << "level skill  seed result lost  clear stretch  bricks left when it began\n";
    for (size_t c = 0; c < cells.size(); ++c) {
        for (size_t i = 0; i < cells[c].plays.size(); ++i) {
            const PlaytestPlay& p = cells[c].plays[i];
            std::snprintf(line, sizeof(line), "%5d %-6s %5llu %-6s %4d %6.0f %7.1f ",
                          o.levels[c / o.skills.size()],
                          std::string(o.skills[c % o.skills.size()]->name).c_str(),
                          static_cast<unsigned long long>(o.seed + i),
                          p.won       ? "won"
                          : p.stalled ? "capped"
                                      : "lost",
                          p.ballsLost, p.clearSeconds, p.longestStretch);
            out << line;
            for (const engine::Vec2& at : p.stretchBricks) {
                std::snprintf(line, sizeof(line), " %.1f,%.1f", at.x, at.y);
                out << line;
            }
            out << "\n";
        }
    }
}

void PrintTable(const Options& o, const std::vector<PlaytestCell>& cells, std::ostream& out) {
    char line[512];
    std::snprintf(line, sizeof(line), "%d plays per level and skill, seeds %llu..%llu, cap %.0f s\n", o.plays,
                  static_cast<unsigned long long>(o.seed),
                  static_cast<unsigned long long>(o.seed + static_cast<uint64_t>(o.plays) - 1), o.cap);
    out << line;
    out << "level";
    for (const PlayerSkill* skill : o.skills) {
        std::snprintf(line, sizeof(line), " | %-37s", std::string(skill->name).c_str());
        out << line;
    }
    out << "\n     ";
    for (size_t s = 0; s < o.skills.size(); ++s) out << " |  won%  lost  clear  stretch  worst cap";
    out << "\n";
    for (size_t l = 0; l < o.levels.size(); ++l) {
        std::snprintf(line, sizeof(line), "%5d", o.levels[l]);
        out << line;
        for (size_t s = 0; s < o.skills.size(); ++s) {
            // The same layout as in Playtest: the skills of one level lie next to each other.
            const PlaytestCell& cell = cells[l * o.skills.size() + s];
            const double clear = cell.MedianClearSeconds();
            char clearText[16];
            // A negative median means no play was won. The dash is padded to the width of the
            // number so that the columns stay in line.
            if (clear < 0.0) {
                std::snprintf(clearText, sizeof(clearText), "%6s", "-");
            } else {
                std::snprintf(clearText, sizeof(clearText), "%6.0f", clear);
            }
            std::snprintf(line, sizeof(line), " | %5.0f %5.2f %s %8.1f %6.0f %3d", 100.0 * cell.WonShare(),
                          cell.MeanBallsLost(), clearText, cell.MedianLongestStretch(), cell.WorstStretch(),
                          cell.Stalled());
            out << line;
        }
        out << "\n";
    }
}

}  // namespace

// Returns 0 when all went well or help was asked for, 1 when a table can't be loaded, a file can't
// be written or --check finds faults, and 2 for a bad command line.
int RunPlaytestTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    Options o;
    if (const std::string problem = Parse(args, o); !problem.empty()) {
        err << "astrobrick-playtest: " << problem << " (see --help)\n";
        return 2;
    }
    // Plays whatever level table is loaded at the moment of the call, so both runs share the same
    // options and differ only in the table.
    auto play = [&o] { return Playtest(o.levels, o.skills, o.plays, o.seed, o.cap, o.threads); };
    PlaytestRun before;
    if (!o.before.empty()) {
        if (!LoadCustomLevels(o.before, err)) return 1;
        (void)CLevels::data();  // build the shared table before the threads read it
        before = play();
        // Without this the main run would play the --before table whenever no --table is given.
        CLevels::ResetToBuiltIn();
    }
    if (!o.table.empty() && !LoadCustomLevels(o.table, err)) return 1;
    (void)CLevels::data();
    const PlaytestRun run = play();
    if (o.each) PrintPlays(o, run.cells, out);
    PrintTable(o, run.cells, out);
    const PlaytestRun* was = o.before.empty() ? nullptr : &before;
    for (const auto& [path, write] :
         {std::pair{o.curve, &WriteCurveTable}, std::pair{o.plot, &WriteCurvePlot}}) {
        if (path.empty()) continue;
        std::ofstream file(path, std::ios::binary);
        write(was, run, file);
        // A file that couldn't be opened leaves the stream failed, so this one test after flushing
        // catches that as well as a failed write.
        if (!file.flush()) {
            err << "astrobrick-playtest: cannot write " << path << "\n";
            return 1;
        }
    }
    // Only the main run is judged, never the one before. It comes after the tables and files are
    // written, so they are there to look at even when the status is 1.
    if (o.check) {
        const std::vector<std::string> faults = CheckCurve(run);
        for (const std::string& fault : faults) out << "check: " << fault << "\n";
        out << "check: "
            << (faults.empty() ? "the curve rises band by band and no play grinds"
                               : std::to_string(faults.size()) + " faults")
            << "\n";
        if (!faults.empty()) return 1;
    }
    return 0;
}
