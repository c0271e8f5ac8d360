// Preferences faults: damaged or foreign files moved aside, unusable folders and failing saves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/prefs/move_aside.hpp"
#include "engine/prefs/preferences.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using prefs_test::lines;
using prefs_test::listing;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

// Runs raw SQL on the file behind the back of Preferences. sqlite3_open creates a missing file, so
// this can also build a database from nothing. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT rather than ASSERT, so that the message is freed and the connection closed even when
    // a statement fails. An open connection could keep a lock on the file under test.
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A good store with enough rows to span many pages, so that cutting it leaves a header that promises more.
void makeGoodStore(const fs::path& file) {
    std::ostringstream err;
    Preferences prefs = Preferences::open(file, err);
    // The values alone take 2000 * 40 = 80,000 bytes, far past offset 4096 where ScribbledPages
    // starts its damage. Tests use key1 and key1999 to see whether the old content is there.
    for (int i = 0; i < 2000; ++i) prefs.setString("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(prefs.save());
}

// A store whose index disagrees with its table: one key renamed in the table's page only. quick_check
// passes such a file; an upsert then finds the old key through the index and writes the wrong row.
void makeStaleIndexStore(const fs::path& f) {
    {
        // The scope ends this Preferences before the file is opened by SQLite directly and
        // rewritten as plain bytes.
        std::ostringstream err;
        Preferences prefs = Preferences::open(f, err);
        prefs.setInt("_Stars12", 3);
        prefs.setInt("_Score12", 4200);
        ASSERT_TRUE(prefs.save());
    }
    int tablePage = 0;
    int pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
        // First column of the first row as a number, or 0 without a row. A missing table thus
        // gives page 0, which the check on tablePage catches.
        auto one = [&](const char* q) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, q, -1, &st, nullptr);
            const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
            sqlite3_finalize(st);
            return v;
        };
        tablePage = one("SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'");
        pageSize = one("PRAGMA page_size");
        sqlite3_close(db);
    }
    std::string bytes = readFile(f);
    // SQLite numbers pages from 1, so page 2 of a file with 4096-byte pages starts at byte 4096.
    const std::size_t start = static_cast<std::size_t>(tablePage - 1) * static_cast<std::size_t>(pageSize);
    // The key is stored twice, in the table and in its index. Searching from the table's root
    // page, and then requiring the hit to lie within that page, makes sure that the table's copy
    // is changed. With two short rows the root page holds the data itself.
    const std::size_t at = bytes.find("_Stars12", start);
    ASSERT_TRUE(tablePage > 0 && at != std::string::npos && at < start + static_cast<std::size_t>(pageSize));
    // Offset 7 is the last character of _Stars12. Swapping one character for another keeps the
    // record's length, so the page stays well formed and only its content disagrees with the
    // index.
    bytes[at + 7] = '9';  // "_Stars19" in the table, still "_Stars12" in the index
    writeFile(f, bytes);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    auto verdict = [&](const char* q) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, q, -1, &st, nullptr);
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into a string first.
        std::string v =
            sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(verdict("PRAGMA quick_check"), "ok") << "the fixture must be damage that quick_check misses";
    // integrity_check also compares index entries with table rows, so this proves that the byte
    // change did its work.
    EXPECT_NE(verdict("PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
}

// make is called with a path where no file exists yet and must leave one there. name becomes the
// end of the test's name, so it may hold only characters that GoogleTest accepts in names.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class PrefsDamagedFile : public ::testing::TestWithParam<Damage> {};

// Each kind of damage goes through the same steps: build the bad file, remember its bytes, open
// the store, save one value, then look at the folder, the report and a second open. The kinds
// differ only in make, so a new one needs just another entry in the list below.
TEST_P(PrefsDamagedFile, IsMovedAsideIntactAndPlayStartsFromDefaults) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    GetParam().make(file);
    ASSERT_TRUE(fs::exists(file));
    // Read before the open, because afterwards the file lives under another name and a fresh one
    // has taken this path.
    const std::string original = readFile(file);

    std::ostringstream err;
    {
        Preferences prefs = Preferences::open(file, err);
        EXPECT_TRUE(prefs.isPersistent()) << "a fresh file takes the bad one's place";
        // Stores from makeGoodStore and the table with other columns both hold key1, so finding it
        // would mean that old rows had leaked into the fresh store.
        EXPECT_FALSE(prefs.hasKey("key1"));
        EXPECT_EQ(prefs.getInt("_CurrentLevel", 1), 1);
        prefs.setInt("_CurrentLevel", 4);
        EXPECT_TRUE(prefs.save());
    }

    const auto names = listing(dir.path());
    // Exactly two entries also means that no journal or temporary file stays behind. The plain
    // name sorts first because it is a prefix of the other.
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "prefs.db");
    EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(prefs\.db\.bad-\d{8}-\d{6})"))) << names[1];
    EXPECT_EQ(readFile(dir / names[1]), original) << "the bad file is kept byte for byte";

    const auto said = lines(err);
    // One line for the open and the save together, naming both the old path and the new one.
    ASSERT_EQ(said.size(), 1u) << err.str();
    EXPECT_NE(said[0].find(file.string()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find((dir / names[1]).string()), std::string::npos) << "says where the old file is";

    std::ostringstream again;
    // No default is passed and the value is 4, so it must come from the disk. The silent second
    // open shows that the replacement is itself accepted as a good store.
    EXPECT_EQ(Preferences::open(file, again).getInt("_CurrentLevel"), 4);
    EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsDamagedFile,
    ::testing::Values(
        Damage{"NotSqlite",
               [](const fs::path& f) {
                   // Long enough to hold a whole header, so the content gives it away and not the
                   // size.
                   writeFile(f, "Levels.json is not a database\n" + std::string(5000, '#'));
               }},
        Damage{"ShortGarbage", [](const fs::path& f) { writeFile(f, "x"); }},
        Damage{"ZeroLength", [](const fs::path& f) { writeFile(f, ""); }},
        Damage{"IndexDisagreesWithTable", makeStaleIndexStore},
        Damage{"TruncatedHeader",
               [](const fs::path& f) {
                   makeGoodStore(f);
                   // SQLite's file header is 100 bytes long, so 50 cuts it in the middle.
                   fs::resize_file(f, 50);
               }},
        Damage{"TruncatedHalf",
               [](const fs::path& f) {
                   makeGoodStore(f);
                   // The header survives and still describes the full number of pages, while the
                   // second half of them is gone.
                   fs::resize_file(f, fs::file_size(f) / 2);
               }},
        Damage{"ScribbledPages",
               [](const fs::path& f) {
                   makeGoodStore(f);
                   std::string bytes = readFile(f);
                   // The header and the rest of the first 4096 bytes stay intact, so the file
                   // still looks like a database. XOR with a nonzero value changes each byte it
                   // touches.
                   for (std::size_t i = 4096; i < bytes.size(); i += 97)
                       bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
                   writeFile(f, bytes);
               }},
        Damage{"ForeignDatabase",
               [](const fs::path& f) {
                   // A healthy SQLite file without a prefs table: being readable is not enough to
                   // be taken as the store.
                   sql(f,
                       "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
               }},
        Damage{"OurTableNameOtherColumns",
               [](const fs::path& f) {
                   // The right table name and even a known key, but two columns where the store's
                   // table has three.
                   sql(f,
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES "
                       "('key1', 'x')");
               }},
        Damage{"NewerSchemaVersion",
               [](const fs::path& f) {
                   makeGoodStore(f);
                   // The rows stay perfectly readable; the version number alone must be enough to
                   // set the file aside.
                   sql(f, "PRAGMA user_version = 2");
               }},
        Damage{"ExtraTrigger",
               [](const fs::path& f) {
                   makeGoodStore(f);
                   // Table and rows are in order here, but the first insert would empty the table.
                   // The schema has to be compared beyond the table itself.
                   sql(f, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
               }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST(PrefsFaults, MovingAsideNeverOverwritesAndTakesTheJournalAlong) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // One fixed time serves both moves, so the second is sure to want the name that the first has
    // taken.
    const auto when = std::chrono::system_clock::now();
    std::string why;

    writeFile(file, "first");
    writeFile(dir / "prefs.db-journal", "first journal");
    // An empty path means failure, with the reason left in why.
    const fs::path first = engine::moveAside(file, when, why);
    ASSERT_FALSE(first.empty()) << why;

    writeFile(file, "second");
    const fs::path second = engine::moveAside(file, when, why);  // same second: needs another name
    ASSERT_FALSE(second.empty()) << why;

    EXPECT_NE(first, second);
    EXPECT_EQ(second.string(), first.string() + "-2");
    EXPECT_EQ(readFile(first), "first");
    // The journal's new name is the moved store's name plus -journal, so the two still belong
    // together for SQLite.
    EXPECT_EQ(readFile(first.string() + "-journal"), "first journal");
    EXPECT_EQ(readFile(second), "second");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "prefs.db-journal")) << "a stale journal must not meet the fresh file";
    // The first store, its journal and the second store; the second had no journal to bring along.
    EXPECT_EQ(listing(dir.path()).size(), 3u);
}

TEST(PrefsFaults, FolderThatCannotBeMadePlaysOnInMemoryAndSaysSoOnce) {
    TempDir dir;
    writeFile(dir / "not-a-folder", "a file where the data folder should be");
    const fs::path file = dir / "not-a-folder" / "astrobrick" / "prefs.db";

    std::ostringstream err;
    Preferences prefs = Preferences::open(file, err);
    EXPECT_FALSE(prefs.isPersistent());
    prefs.setFloat("Sound Volume", 0.8f);
    // Asked twice, because the single line expected below has to cover the open and both failed
    // saves.
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    // Exact comparison works because the float comes back from memory as it was set.
    EXPECT_EQ(prefs.getFloat("Sound Volume"), 0.8f);
    const auto said = lines(err);
    ASSERT_EQ(said.size(), 1u) << err.str();
    EXPECT_NE(said[0].find("in memory"), std::string::npos) << said[0];
    EXPECT_EQ(readFile(dir / "not-a-folder"), "a file where the data folder should be");
}

TEST(PrefsFaults, SomethingInTheWayThatIsNotAFileIsNamedAndLeftAlone) {
    // Not damage, so nothing is moved; and never opened for reading, which would block on a pipe.
    const std::pair<std::function<void(const fs::path&)>, std::string_view> kCases[] = {
        {[](const fs::path& f) { fs::create_directory(f); }, "it is a folder, not a regular file"},
        {[](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a named pipe"},
        {[](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "it is a character device"},
    };
    // Each case puts a different kind of entry at the store's own path. The link to /dev/null is
    // reported as a character device, so it is the link's target that gets named.
    for (const auto& [make, found] : kCases) {
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        make(file);
        std::ostringstream err;
        Preferences prefs = Preferences::open(file, err);
        EXPECT_FALSE(prefs.isPersistent());
        const auto said = lines(err);
        ASSERT_EQ(said.size(), 1u) << err.str();
        EXPECT_NE(said[0].find(found), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("in memory"), std::string::npos) << said[0];
        // Still under its own name: nothing was moved aside and no store was made in its place.
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"prefs.db"});
    }
}

// SQLite opens its journal beside the store by itself, and a blocking read of a pipe there would hang the
// start for ever; anything that is not a regular file beside the store is named and left alone.
TEST(PrefsFaults, APipeBesideTheStoreIsNamedAndNeverOpened) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        {
            // A good store is saved first, so the pipe is the only thing that can make the second
            // open fall back to memory.
            std::ostringstream err;
            Preferences prefs = Preferences::open(file, err);
            prefs.setInt("_HighestLevel", 9);
            ASSERT_TRUE(prefs.save());
        }
        const std::string before = readFile(file);
        // Appended to the string, since joining with a slash would give a path below prefs.db
        // instead of prefs.db-wal beside it.
        const fs::path pipe = file.string() + suffix;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        std::ostringstream err;
        Preferences prefs = Preferences::open(file, err);
        EXPECT_FALSE(prefs.isPersistent());
        const auto said = lines(err);
        ASSERT_EQ(said.size(), 1u) << err.str();
        EXPECT_NE(said[0].find(std::string("prefs.db") + suffix + " beside it is a named pipe"),
                  std::string::npos)
            << said[0];
        EXPECT_EQ(readFile(file), before);
        // The store and the pipe, with no .bad- copy: trouble beside the store does not count as
        // damage to it.
        EXPECT_EQ(listing(dir.path()).size(), 2u);
    }
}

// A pipe can also appear beside the store while the game runs, and SQLite looks for a hot journal (and a
// write-ahead log) at every save: the save is refused in one line naming it, progress stays in memory and
// on disk as last saved, and saving works again once the pipe is gone.
TEST(PrefsFaults, APipeMadeBesideTheStoreDuringARunFailsTheSaveAndKeepsProgress) {
    // The log's shared memory is only opened beside a log, so that pipe comes with a stray log (SQLite
    // overlooks an empty one).
    const std::pair<const char*, const char*> kCases[] = {{"-journal", ""}, {"-wal", ""}, {"-shm", "-wal"}};
    for (const auto& [suffix, stray] : kCases) {
        SCOPED_TRACE(suffix);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        std::ostringstream err;
        // The same object lives through the whole case, so the saves below test a store that is
        // already open, not the checks made on opening.
        Preferences prefs = Preferences::open(file, err);
        prefs.setInt("_HighestLevel", 9);
        ASSERT_TRUE(prefs.save());
        const fs::path pipe = file.string() + suffix;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // Any content will do as long as the log is not empty; only -shm comes with one.
        if (*stray != '\0') writeFile(file.string() + stray, std::string(32, 'x'));

        prefs.setInt("_HighestLevel", 10);
        prefs.setInt("_Stars9", 3);
        EXPECT_FALSE(prefs.save());
        EXPECT_FALSE(prefs.save());  // still trying, still one line
        const auto said = lines(err);
        ASSERT_EQ(said.size(), 1u) << err.str();
        EXPECT_NE(said[0].find(std::string("prefs.db") + suffix + " beside it is a named pipe"),
                  std::string::npos)
            << said[0];
        EXPECT_NE(said[0].find("changes are kept in memory"), std::string::npos) << said[0];
        // The failed saves did not roll the value back in memory.
        EXPECT_EQ(prefs.getInt("_HighestLevel", 0), 10);

        ASSERT_TRUE(fs::remove(pipe));
        if (*stray != '\0') fs::remove(file.string() + stray);
        {
            std::ostringstream otherErr;
            // A second open reads what is on disk while prefs still holds 10, so 9 proves that
            // neither failed save got there.
            EXPECT_EQ(Preferences::open(file, otherErr).getInt("_HighestLevel", 0), 9) << otherErr.str();
        }
        // Nothing is set again before this save, so the changes must still be pending after two
        // failures.
        ASSERT_TRUE(prefs.save()) << err.str();
        std::ostringstream againErr;
        Preferences again = Preferences::open(file, againErr);
        EXPECT_EQ(again.getInt("_HighestLevel", 0), 10);
        EXPECT_EQ(again.getInt("_Stars9", 0), 3);
        EXPECT_EQ(listing(dir.path()).size(), 1u);
    }
}

// What a kill during the store's very first creation leaves: an empty file and the journal SQLite wrote
// for it, captured here inside the creating transaction.
void makeCreationCutShort(const fs::path& file) {
    const fs::path journal = file.string() + "-journal";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The transaction is left open on purpose. Until it commits, the new pages stay in SQLite's
    // memory and the store has no bytes, while the journal is already on disk.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE; CREATE TABLE t (x)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::exists(journal)) << "the fixture needs the creation's own journal";
    // Both files are read before the connection closes, because closing would remove the journal
    // that is wanted here.
    const std::string store = readFile(file);
    const std::string written = readFile(journal);
    sqlite3_close(db);  // rolls back and removes the journal: the kill put it back
    ASSERT_EQ(store, "") << "a creation cut short leaves the store empty";
    writeFile(file, store);
    writeFile(journal, written);
}

TEST(PrefsFaults, AnEmptyStoreWithTheJournalOfItsOwnCreationIsANewStore) {
    const std::pair<const char*, std::function<void(const fs::path&)>> kCases[] = {
        {"the creation's journal", makeCreationCutShort},
        {"a journal cut before its header",
         [](const fs::path& f) {
             writeFile(f, "");
             // 12 bytes are too few for a journal header, so there is nothing in it to roll back.
             writeFile(f.string() + "-journal", std::string(12, '\0'));
         }},
    };
    // The journal makes the difference: the ZeroLength case above is also an empty file, but it
    // has none and is moved aside as damaged.
    for (const auto& [name, make] : kCases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        make(file);
        std::ostringstream err;
        {
            Preferences prefs = Preferences::open(file, err);
            EXPECT_TRUE(prefs.isPersistent());
            prefs.setInt("_HighestLevel", 2);
            EXPECT_TRUE(prefs.save());
        }
        EXPECT_EQ(err.str(), "") << "nothing was ever saved, so nothing is damaged";
        // The leftover journal is gone and no .bad- copy was made.
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"prefs.db"});
        std::ostringstream again;
        EXPECT_EQ(Preferences::open(file, again).getInt("_HighestLevel"), 2);
    }
}

TEST(PrefsFaults, FileLockedByAnotherProgramIsNotMovedAside) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    makeGoodStore(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well, so the open cannot
    // even inspect the file. That it is busy says nothing about damage, and moving it would take
    // it from the program using it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::ostringstream err;
    {
        // The scope ends this in-memory Preferences before the lock is released and the folder is
        // looked at.
        Preferences prefs = Preferences::open(file, err);
        EXPECT_FALSE(prefs.isPersistent());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(lines(err).size(), 1u) << err.str();
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"prefs.db"});
    std::ostringstream again;
    // key1999 is the last row of makeGoodStore, so the old content is still there once the lock is
    // gone.
    EXPECT_TRUE(Preferences::open(file, again).hasKey("key1999"));
    EXPECT_EQ(again.str(), "");
}

TEST(PrefsFaults, FailingSavesAreReportedOnceAndRetriedUntilOneWorks) {
    TempDir dir;
    const fs::path folder = dir / "data";
    const fs::path file = folder / "prefs.db";
    std::ostringstream err;
    Preferences prefs = Preferences::open(file, err);
    prefs.setInt("_HighestLevel", 3);
    ASSERT_TRUE(prefs.save());

    // The folder vanishing under a running game: the journal has nowhere to go.
    fs::rename(folder, dir / "away");
    // Values set before the first failure and between the two failures must all reach the disk
    // later, so one is added after each step.
    prefs.setInt("_HighestLevel", 4);
    prefs.setString("GDPR", "Yes");
    EXPECT_FALSE(prefs.save());
    prefs.setInt("_Stars4", 2);
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(prefs.getInt("_HighestLevel"), 4);
    ASSERT_EQ(lines(err).size(), 1u) << err.str();
    EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();

    // Only the folder comes back. The same object must then save by itself, without being opened
    // again.
    fs::rename(dir / "away", folder);
    EXPECT_TRUE(prefs.save()) << err.str();
    // The count is still 1, so the successful save adds no line of its own.
    EXPECT_EQ(lines(err).size(), 1u);

    std::ostringstream again;
    Preferences reopened = Preferences::open(file, again);
    EXPECT_EQ(reopened.getInt("_HighestLevel"), 4) << "changes made while saving failed are not lost";
    EXPECT_EQ(reopened.getString("GDPR"), "Yes");
    EXPECT_EQ(reopened.getInt("_Stars4"), 2);
    EXPECT_EQ(again.str(), "");
}

TEST(PrefsFaults, RowsWhoseValueDoesNotFitTheirKindAreSkipped) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
        std::ostringstream err;
        Preferences prefs = Preferences::open(file, err);
        prefs.setInt("good int", 7);
        prefs.setString("good string", "ok");
        ASSERT_TRUE(prefs.save());
    }
    // The columns are name, kind and value, and the good rows show that kind 0 is an int.
    // 4294967296 is 2^32, one more than even an unsigned 32-bit number can hold, and 1e300 is far
    // above the largest float, about 3.4e38. SQLite stores all four rows without complaint, so the
    // check has to happen on reading.
    sql(file,
        "INSERT INTO prefs VALUES ('text as int', 0, 'seven'), ('too big', 0, 4294967296), "
        "('int as string', 2, 5), ('huge float', 1, 1e300)");

    std::ostringstream err;
    Preferences prefs = Preferences::open(file, err);
    // Bad rows cost only themselves: the file stays in use and the good rows keep their values.
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.getInt("good int"), 7);
    EXPECT_EQ(prefs.getString("good string"), "ok");
    for (const char* bad : {"text as int", "too big", "int as string", "huge float"})
        EXPECT_FALSE(prefs.hasKey(bad)) << bad;
    const auto said = lines(err);
    ASSERT_EQ(said.size(), 1u) << err.str();
    // One line with a total instead of one per row. The space after the 4 keeps a count such as 40
    // from matching.
    EXPECT_NE(said[0].find("ignored 4 "), std::string::npos) << said[0];
}

}  // namespace
