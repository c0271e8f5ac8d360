// Kill a process in the middle of saving, again and again: the store must always open to one whole saved set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/preferences.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

using prefs_test::listing;

namespace fs = std::filesystem;
using engine::Preferences;
using prefs_test::TempDir;

constexpr int kKeys = 300;  // each save rewrites them all, so a save is long enough to be hit

// Written by the child, read by the parent after the kill: how far the child got.
struct Progress {
    std::atomic<int> saving{0};     // round whose save has begun
    std::atomic<int> committed{0};  // last round whose save returned true
    std::atomic<int> failed{0};     // the child saw something wrong before it was killed
};

class SharedProgress {
  public:
    SharedProgress() {
        void* memory =
            mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) std::abort();
        progress_ = new (memory) Progress();
    }
    SharedProgress(const SharedProgress&) = delete;
    SharedProgress& operator=(const SharedProgress&) = delete;
    ~SharedProgress() { munmap(progress_, sizeof(Progress)); }
    Progress* operator->() const { return progress_; }
    Progress& operator*() const { return *progress_; }

  private:
    Progress* progress_;
};

std::string text(int round, int key) {
    return std::string(60, static_cast<char>('a' + round % 26)) + std::to_string(round * 1000 + key);
}

[[noreturn]] void saveForever(const fs::path& file, Progress& progress) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::ostringstream err;
    Preferences prefs = Preferences::open(file, err);
    if (!err.str().empty() || !prefs.isPersistent()) {
        progress.failed = 1;
        _exit(1);
    }
    for (int round = prefs.getInt("round") + 1; round < 1'000'000; ++round) {
        for (int key = 0; key < kKeys; ++key) {
            prefs.setInt("int" + std::to_string(key), round);
            prefs.setString("text" + std::to_string(key), text(round, key));
        }
        prefs.setInt("round", round);
        progress.saving = round;
        if (!prefs.save()) {
            progress.failed = 2;
            _exit(2);
        }
        progress.committed = round;
    }
    _exit(0);
}

// Waits until the child has begun saving round `round`; false if it died first.
bool waitForSave(pid_t child, const Progress& progress, int round) {
    for (int polls = 0; polls < 200'000; ++polls) {
        if (progress.saving >= round) return true;
        if (progress.failed != 0 || waitpid(child, nullptr, WNOHANG) == child) return false;
        usleep(100);
    }
    return false;
}

TEST(PrefsDurability, KillDuringSaveAlwaysLeavesOneWholeSavedSet) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    const fs::path journal = dir / "prefs.db-journal";
    SharedProgress progress;
    int killsMidSave = 0;
    int attempts = 0;

    // Keep killing until several kills have landed inside a transaction (a journal left behind proves it).
    for (; attempts < 60 && killsMidSave < 8; ++attempts) {
        SCOPED_TRACE("attempt " + std::to_string(attempts));
        const int before = progress->committed;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file, *progress);

        // Vary the moment: sometimes in the child's first save, sometimes a few saves in, at shifting delays.
        const bool started = waitForSave(child, *progress, before + 1 + attempts % 3);
        usleep(static_cast<useconds_t>((attempts * 1733) % 6000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "child stopped on its own, failure code " << progress->failed;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const bool inTransaction = fs::exists(journal) && fs::file_size(journal) > 0;
        killsMidSave += inTransaction ? 1 : 0;
        const int committed = progress->committed;

        std::ostringstream err;
        Preferences prefs = Preferences::open(file, err);
        ASSERT_EQ(err.str(), "") << "the file must open cleanly after a kill";
        ASSERT_TRUE(prefs.isPersistent());
        const int round = prefs.getInt("round");
        // The last save that returned is kept; the one in flight is either all there or not at all.
        if (inTransaction)
            ASSERT_EQ(round, committed);
        else
            ASSERT_TRUE(round == committed || round == committed + 1) << round << " vs " << committed;
        for (int key = 0; key < kKeys; ++key) {
            // Round 0: no save has landed yet, so nothing at all may be there.
            ASSERT_EQ(prefs.getInt("int" + std::to_string(key), -1), round == 0 ? -1 : round)
                << "torn save at key " << key;
            ASSERT_EQ(prefs.getString("text" + std::to_string(key), "none"),
                      round == 0 ? "none" : text(round, key))
                << key;
        }
        progress->committed = round;
    }
    RecordProperty("kills", attempts);
    RecordProperty("killsMidSave", killsMidSave);
    EXPECT_GE(killsMidSave, 8) << "only " << killsMidSave << " of " << attempts << " kills hit a save";
    for (const auto& name : prefs_test::listing(dir.path()))
        EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
}

TEST(DataFolderDurability, KillDuringWriteLeavesTheOldOrTheNewBlobWhole) {
    TempDir dir;
    const fs::path root = dir / "data";
    constexpr std::size_t kSize = 4 << 20;  // big enough that a write takes a while
    const auto blob = [](int round) {
        return std::vector<std::uint8_t>(kSize, static_cast<std::uint8_t>(round));
    };
    SharedProgress progress;

    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const int before = progress->committed;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::ostringstream err;
            engine::DataFolder folder(root, err);
            for (int round = before + 1; round < 1'000'000; ++round) {
                progress->saving = round;
                if (!folder.write("_Avatar", blob(round))) _exit(2);
                progress->committed = round;
            }
            _exit(0);
        }
        const bool started = waitForSave(child, *progress, before + 1 + attempt % 2);
        usleep(static_cast<useconds_t>((attempt * 2917) % 8000));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        ASSERT_TRUE(started);

        std::ostringstream err;
        const auto read = engine::DataFolder(root, err).read("_Avatar");
        const int committed = progress->committed;
        if (committed == 0 && !read) continue;  // killed before the first write landed
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), kSize);
        const int round = (*read)[0];
        EXPECT_TRUE(round == committed % 256 || round == (committed + 1) % 256)
            << round << " vs " << committed;
        EXPECT_EQ(*read, blob(round)) << "a blob is never a mix of two writes";
        progress->committed = committed;
    }
    // The killed writes left their temporary files; the cleanup at start takes every one of them.
    std::ostringstream err;
    engine::DataFolder restarted(root, err);
    restarted.removeStaleTemporaries();
    EXPECT_EQ(listing(root), std::vector<std::string>{"_Avatar"});
}

}  // namespace
