// CData and CPlayerPrefs: keys, defaults, clamps, the per-user prefix and blob names that stay inside the
// data folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/prefs/data_folder.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/world.hpp"
#include "progress/data.hpp"
#include "progress/player_prefs.hpp"

namespace {

// Checks saved progress and saved blobs against an in-memory preference store. Tests write through
// CData or CPlayerPrefs and then often read prefs directly, so the exact key names are pinned as
// well as the values. A key is the stored PlayFabID, an underscore and a name, and with no id it
// starts at the underscore. Blobs adds a real folder on disk for the byte data, whose file names
// are built the same way.
class PlayerData : public ::testing::Test {
  protected:
    PlayerData() {
        // The CPlayerPrefs calls are static and take no world, so they depend on this one being
        // current to find the store set on the next line.
        world.makeCurrent();
        world.setPreferences(&prefs);
        data = &world.createObject("Data").addComponent<CData>();
    }
    // Declared before world, so it is destroyed after it and the pointer given to setPreferences
    // stays valid for the world's whole life.
    engine::Preferences prefs = engine::Preferences::inMemory();
    engine::World world;
    CData* data = nullptr;
};

TEST_F(PlayerData, AFreshStoreStartsAtLevelOneWithNothingWon) {
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->HighestLevel(), 1);
    EXPECT_EQ(data->GetScore(37), 0);
    EXPECT_EQ(data->GetStars(37), 0);
    EXPECT_TRUE(data->gameObject().survivesSceneLoad());
}

TEST_F(PlayerData, LevelNumbersAreClampedOnReadButStoredAsWritten) {
    struct Case {
        int32_t stored, read;
    };
    // Reads stay within 1 to 100: -5 comes back as 1 and 250 as 100, while the store keeps the
    // number it was given.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{101, 100}, Case{250, 100}, Case{42, 42}}) {
        prefs.setInt("_HighestLevel", c.stored);
        prefs.setInt("_CurrentLevel", c.stored);
        EXPECT_EQ(data->HighestLevel(), c.read) << c.stored;
        EXPECT_EQ(data->CurrentLevel(), c.read) << c.stored;
        EXPECT_EQ(prefs.getInt("_HighestLevel"), c.stored);
    }
    data->SetHighestLevel(250);
    EXPECT_EQ(prefs.getInt("_HighestLevel"), 250);
}

TEST_F(PlayerData, ChoosingALevelRaisesTheHighestLevelButNeverLowersIt) {
    data->SetHighestLevel(3);
    data->SetCurrentLevel(5);
    EXPECT_EQ(prefs.getInt("_CurrentLevel"), 5);
    EXPECT_EQ(prefs.getInt("_HighestLevel"), 5);
    // Going back to level 2 after level 5 must leave the highest level at 5, or replaying an early
    // level would lose progress.
    data->SetCurrentLevel(2);
    EXPECT_EQ(prefs.getInt("_CurrentLevel"), 2);
    EXPECT_EQ(prefs.getInt("_HighestLevel"), 5);
}

TEST_F(PlayerData, ScoreAndStarsFollowTheCurrentLevelAtTheMomentOfTheCall) {
    data->SetCurrentLevel(12);
    data->SetStars(3);
    data->SetScore(850);
    EXPECT_EQ(prefs.getInt("_Stars12"), 3);
    EXPECT_EQ(prefs.getInt("_Score12"), 850);
    // The level is part of the key, so after this switch the score 40 goes to _Score8 and the 850
    // under _Score12 stays as it was.
    data->SetCurrentLevel(8);
    data->SetScore(40);
    EXPECT_EQ(prefs.getInt("_Score8"), 40);
    EXPECT_EQ(data->Score(), 40);
    EXPECT_EQ(data->GetScore(12), 850);
    EXPECT_EQ(data->GetStars(12), 3);
    data->SetCurrentLevel(100);
    data->SetScore(1);
    EXPECT_EQ(prefs.getInt("_Score100"), 1);
}

TEST_F(PlayerData, ThePrefixIsReadAtEveryAccessSoSwitchingItSwitchesAllProgress) {
    data->SetCurrentLevel(7);
    prefs.setString("PlayFabID", "ALICE");
    EXPECT_EQ(data->CurrentLevel(), 1);  // Alice has nothing yet
    data->SetCurrentLevel(20);
    EXPECT_EQ(prefs.getInt("ALICE_CurrentLevel"), 20);
    EXPECT_EQ(prefs.getInt("ALICE_HighestLevel"), 20);
    // Without the id the keys have no prefix again, so the 7 stored at the start reappears.
    // Nothing is copied between the two sets of keys.
    prefs.deleteKey("PlayFabID");
    EXPECT_EQ(data->CurrentLevel(), 7);
    prefs.setString("PlayFabID", "ALICE");
    EXPECT_EQ(data->CurrentLevel(), 20);
}

TEST_F(PlayerData, WithoutAStoreReadsGiveDefaultsAndWritesDoNothing) {
    world.setPreferences(nullptr);
    data->SetCurrentLevel(9);
    // The 9 written above was dropped, so this is the default of 1 and not a remembered value.
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(CPlayerPrefs::GetString("x", "fallback"), "fallback");
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("x", 0.25f), 0.25f);
}

class Blobs : public PlayerData {
  protected:
    Blobs() {
        // The process id keeps test processes running at the same time out of each other's
        // folders. A folder left by an earlier process with the same id is removed next.
        root = std::filesystem::temp_directory_path() / ("astro_blobs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        folder = std::make_unique<engine::DataFolder>(root / "data", err);
        CPlayerPrefs::SetDataFolder(folder.get());
    }
    ~Blobs() override {
        // CPlayerPrefs holds a plain pointer that outlasts the test, so it is cleared here, before
        // the member folder is destroyed.
        CPlayerPrefs::SetDataFolder(nullptr);
        std::filesystem::remove_all(root);
    }
    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
    std::ostringstream err;
    std::filesystem::path root;
    std::unique_ptr<engine::DataFolder> folder;
};

TEST_F(Blobs, AKeyNamesAFileInTheDataFolderThatASecondWriteReplaces) {
    EXPECT_TRUE(CPlayerPrefs::SetBytes("avatar", Bytes("first version")));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "_avatar"));
    EXPECT_EQ(CPlayerPrefs::GetBytes("avatar"), Bytes("first version"));
    EXPECT_TRUE(CPlayerPrefs::SetBytes("avatar", Bytes("2")));
    // The second value is shorter on purpose: overwriting without truncating would leave "2irst
    // version".
    EXPECT_EQ(CPlayerPrefs::GetBytes("avatar"), Bytes("2"));
    prefs.setString("PlayFabID", "P1");
    EXPECT_TRUE(CPlayerPrefs::GetBytes("avatar").empty());  // another player's file
    EXPECT_TRUE(CPlayerPrefs::SetBytes("avatar", Bytes("mine")));
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "P1_avatar"));
}

TEST_F(Blobs, NamesThatWouldLeaveTheDataFolderAreRefused) {
    // A file beside the folder that a crafted id or key would reach.
    std::filesystem::create_directories(root / "data");
    { std::ofstream(root / "secret") << "do not touch"; }
    struct Case {
        const char* id;
        const char* key;
    };
    // A slash, a backslash or two dots in a row is enough for refusal, in the id as well as in the
    // key. Even "a..b", which has no separator, is turned down. An id of "/tmp" matters because
    // joining an absolute path to a folder discards the folder.
    const Case cases[] = {{"", "../secret"}, {"..", "secret"},   {"a/../..", "x"}, {"", "sub/file"},
                          {"/tmp", "x"},     {"", "..\\secret"}, {"", "a..b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " | " + c.key);
        prefs.setString("PlayFabID", c.id);
        EXPECT_FALSE(CPlayerPrefs::BlobName(c.key).has_value());
        EXPECT_FALSE(CPlayerPrefs::SetBytes(c.key, Bytes("overwritten")));
        EXPECT_TRUE(CPlayerPrefs::GetBytes(c.key).empty());
    }
    std::ifstream in(root / "secret");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "do not touch");
    // The folder must still be empty, so a refused name was not quietly changed and written under
    // another one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "data"), {}), 0);
}

TEST_F(Blobs, AMissingBlobReadsAsEmpty) {
    EXPECT_TRUE(CPlayerPrefs::GetBytes("never-written").empty());
    CPlayerPrefs::SetDataFolder(nullptr);
    // The same key is accepted in the test above, so only the absent folder can make this write
    // fail.
    EXPECT_FALSE(CPlayerPrefs::SetBytes("avatar", Bytes("x")));
}

}  // namespace
