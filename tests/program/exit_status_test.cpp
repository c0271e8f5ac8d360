// The astrobrick program end to end on bad input: one line on stderr and the exit status --help lists.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/preferences.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the built astrobrick binary through the shell and checks what a caller can see: exit
// status, standard output and standard error. Each test writes its input files into a fresh
// temporary folder, calls Run, and compares the Outcome that comes back. Exit status 2 goes with a
// refused request, 1 with a failure while running, and 0 with trouble the program reports but
// plays through. The whole suite is skipped when the binary has not been built.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = fs::path(ASTRO_BINARY_DIR) / "astrobrick";
        if (!fs::exists(program_)) GTEST_SKIP() << "astrobrick not built";
        // mkdtemp needs a writable buffer ending in six X characters and fills them in place, so
        // after the call pattern holds the name of the folder it made.
        std::string pattern = (fs::temp_directory_path() / "astro-program-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // TearDown also runs after a skip, when dir_ is still empty. The error_code overload
        // reports a failed removal through ec instead of throwing out of the fixture.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the program is started on it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Always with a data folder of its own, so no run touches the real player's store; `timeout` turns a
    // hang into a failure instead of a stuck test.
    Outcome Run(const std::string& args, const fs::path& data = {}) const {
        const fs::path dataDir = data.empty() ? dir_ / "data" : data;
        // The shell splits this string, which is how args can carry several options, and also why
        // no path in it may contain a space. Both output files are overwritten by the next Run, so
        // their text is read back before returning.
        const std::string command = "timeout 60 " + program_.string() + " --headless --data-dir " +
                                    dataDir.string() + " " + args + " >" + (dir_ / "out").string() + " 2>" +
                                    (dir_ / "err").string();
        const int raw = std::system(command.c_str());
        // A shell ended by a signal gives -1, which no expected status matches. A run stopped by
        // timeout exits normally with 124.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(dir_ / "out"), Read(dir_ / "err")};
    }
    static size_t Lines(const std::string& text) {
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    fs::path program_;
    fs::path dir_;
};

TEST_F(Program, BadRequestsGetOneLineAndTheirExitStatus) {
    const std::string empty61 =
        Write("empty61.json", "\t{\n\t\t{\"Level061\", \",-,-,-,\"}\n\t};\n").string();
    struct Case {
        std::string args;
        int status;
        std::string_view said;
    };
    const Case kCases[] = {
        {"--frames 2 --level 61", 2, "astrobrick: --level 61: there is no such level"},
        {"--frames 2 --events /nonexistent-folder/e.jsonl", 2,
         "astrobrick: --events /nonexistent-folder/e.jsonl: cannot create the file (No such file"},
        {"--frames 60 --events /dev/full", 1,
         "astrobrick: --events /dev/full: writing the event file failed (No space left on device)"},
        {"--frames 2 --levels /dev/zero", 0,
         "/dev/zero: cannot read the level file: it is a character device"},
        {"--frames 2 --levels " + empty61 + " --level 61", 2, "Level061: the level has no bricks"},
        {"--frames nope", 2, "--frames"},
        {"--frames 2 --press 'ButtonPlay,Button\tClose'", 2,
         "astrobrick: --press: step 2 holds a control character"},
    };
    for (const Case& c : kCases) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.args << "\n" << run.err;
        // The empty level adds its own skipped-entry line before the refusal of --level.
        EXPECT_LE(Lines(run.err), c.args.find("empty61") == std::string::npos ? 1u : 2u) << run.err;
    }
}

TEST_F(Program, ACustomLevelBeyondTheBuiltInOnesPlays) {
    // The entry differs from the one in empty61.json only by the four fields after the dashes, and
    // those are enough for level 61 to be accepted.
    const std::string table =
        Write("l61.json", "\t{\n\t\t{\"Level061\", \",-,-,-,R,0,0.0,3.0\"}\n\t};\n").string();
    const Outcome run = Run("--frames 2 --levels " + table + " --level 61");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("astrobrick: level 61 result"), std::string::npos) << run.out;
}

TEST_F(Program, AStoreThatIsEmptyOrAPipeIsNamedAndPlayGoesOn) {
    const fs::path emptyDir = dir_ / "empty";
    fs::create_directories(emptyDir);
    std::ofstream(emptyDir / "prefs.db");
    const fs::path pipeDir = dir_ / "pipe";
    fs::create_directories(pipeDir);
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so the program has to look at the file type first.
    ASSERT_EQ(::mkfifo((pipeDir / "prefs.db").c_str(), 0600), 0);

    const Outcome empty = Run("--frames 2", emptyDir);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(Lines(empty.err), 1u) << empty.err;
    EXPECT_NE(empty.err.find("was unreadable (the file is empty); moved it to"), std::string::npos)
        << empty.err;

    const Outcome pipe = Run("--frames 2", pipeDir);
    EXPECT_EQ(pipe.status, 0) << "and not 124, the status of a run that timed out";
    EXPECT_EQ(Lines(pipe.err), 1u) << pipe.err;
    EXPECT_NE(pipe.err.find("it is a named pipe, not a regular file"), std::string::npos) << pipe.err;
}

TEST_F(Program, TemporariesOfKilledBlobWritesAreGoneAfterAStart) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    std::ofstream(data / ".astro-tmp-k1ll3d") << "half a blob";
    std::ofstream(data / "_Avatar") << "a blob";
    const Outcome run = Run("--frames 1", data);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(data / ".astro-tmp-k1ll3d"));
    // The blob with an ordinary name must survive, which shows that the clean-up picks out
    // temporaries and does not empty the folder.
    EXPECT_TRUE(fs::exists(data / "_Avatar"));
}

// However the run ends, a press list not done is a failure: here the default limit of headless runs comes
// long before a step would give up waiting.
TEST_F(Program, APressListNotDoneWhenTheRunEndsFails) {
    const Outcome run = Run("--seconds 5 --press ButtonLevel1,ButtonNoSuchControl");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("step 2 \"ButtonNoSuchControl\" was not done when the run ended (time limit)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Run("--seconds 20 --press ButtonLevel1,ButtonClose").status, 0);
}

// The press lists of a hostile run: a pause in the last moments of a won level's ending froze the game on
// the map, and the pause panel's end button then turned the win into a loss.
TEST_F(Program, APauseDuringAWonEndingNeitherFreezesTheGameNorLosesTheWin) {
    const std::string events = (dir_ / "e.jsonl").string();
    // Without adverts, so that no card comes between the won dialog and its next button.
    const Outcome next = Run("--ads none --autoplay --seed 1 --seconds 120 --events " + events +
                             " --press ButtonLevel1,ButtonPlay,wait:21.5,back,ButtonNext");
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_NE(next.out.find("5 of 5 presses"), std::string::npos) << next.out;

    const Outcome end = Run("--autoplay --seed 1 --seconds 60 --events " + events +
                            " --press ButtonLevel1,ButtonPlay,wait:21.0,back,ButtonLevelEnd");
    EXPECT_EQ(end.status, 1) << "the end button is never on screen once the win has begun\n" << end.err;
    const std::string log = Read(events);
    EXPECT_NE(log.find("\"won\":true"), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("\"won\":false"), std::string::npos);
    EXPECT_NE(log.find("\"MessageWon\""), std::string::npos);
}

// A run that ends in the 2.25 s between a won level's last brick and its hand-over (the window closed, a
// signal, here the time limit) keeps the win: the next start has the level won and the next one open.
TEST_F(Program, ARunEndedDuringAWonEndingKeepsTheWin) {
    const std::string events = (dir_ / "e.jsonl").string();
    const Outcome run = Run("--ads none --autoplay --seed 1 --seconds 21.5 --events " + events +
                            " --press ButtonLevel1,ButtonPlay,wait:1000");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string log = Read(events);
    ASSERT_NE(log.find("\"level_ending\",\"won\":true"), std::string::npos) << log.substr(0, 2000);
    ASSERT_EQ(log.find("\"message_sent\""), std::string::npos) << "the run must end before the hand-over";
    std::ostringstream said;
    const engine::Preferences store =
        engine::Preferences::open(dir_ / "data" / engine::Preferences::kFileName, said);
    EXPECT_EQ(store.getInt("_HighestLevel", 0), 2) << said.str();
    EXPECT_GT(store.getInt("_Score1", 0), 0);
    EXPECT_GT(store.getInt("_Stars1", 0), 0);
}

// Without a home folder nothing can be kept: the player is told once, and a relative HOME never puts the
// store under whatever folder the game was started from.
TEST_F(Program, NoHomeFolderSaysProgressWillNotBeKept) {
    for (const std::string_view env : {"-u HOME -u XDG_DATA_HOME", "-u XDG_DATA_HOME HOME=rel"}) {
        SCOPED_TRACE(env);
        const std::string command = "cd " + dir_.string() + " && env " + std::string(env) + " timeout 60 " +
                                    program_.string() + " --headless --frames 2 >out 2>err";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
        const std::string err = Read(dir_ / "err");
        EXPECT_EQ(Lines(err), 1u) << err;
        EXPECT_NE(err.find("progress will not be kept after this run"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "rel"));
    }
}

TEST_F(Program, HelpListsTheExitStatuses) {
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const std::string_view line : {"exit status:", "  0  ", "  1  ", "  2  bad command line"})
        EXPECT_NE(help.out.find(line), std::string::npos) << help.out;
}

}  // namespace
