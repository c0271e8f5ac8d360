// Preferences values: defaults, kinds, saving, reopening and keys that look like SQL.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/prefs/preferences.hpp"
#include "tests/engine/prefs_test_support.hpp"

namespace {

using engine::Preferences;
using prefs_test::TempDir;

// Gives each test one folder and one error stream for all the stores it opens. Since err_ gathers
// the output of every open, a single expectNoErrors at the end covers them all. Stores are locals
// of the test body and close before the folder is removed.
class PrefsValues : public ::testing::Test {
  protected:
    // Each call opens the same path, so closing one store and calling this again stands for
    // restarting the game.
    Preferences open() { return Preferences::open(dir_ / "prefs.db", err_); }
    void expectNoErrors() { EXPECT_EQ(err_.str(), ""); }

    TempDir dir_;
    std::ostringstream err_;
};

TEST_F(PrefsValues, FreshStoreGivesTheCallersDefaultsOrItsOwn) {
    Preferences prefs = open();
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_FALSE(prefs.hasKey("Music Track"));
    // Without a second argument a missing key reads as 0, 0.0f or an empty string, depending on
    // the getter.
    EXPECT_EQ(prefs.getInt("Music Track"), 0);
    EXPECT_EQ(prefs.getInt("_CurrentLevel", 1), 1);
    EXPECT_EQ(prefs.getFloat("Sound Volume"), 0.0f);
    EXPECT_EQ(prefs.getFloat("Sound Volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getString("GDPR"), "");
    EXPECT_EQ(prefs.getString("GDPR", "unanswered"), "unanswered");
    EXPECT_TRUE(prefs.save()) << "nothing pending is not a failure";
    expectNoErrors();
}

// Follows one key through three stores: 7 is dropped unsaved, 8 is saved, 9 is set after the save
// and lost, so the last store reads 8.
TEST_F(PrefsValues, WritesAreSeenAtOnceButReachTheFileOnlyOnSave) {
    {
        Preferences prefs = open();
        prefs.setInt("_CurrentLevel", 7);
        prefs.setFloat("Music Volume", 0.25f);
        prefs.setString("GDPR", "Yes");
        // Getters see pending values before any save.
        EXPECT_EQ(prefs.getInt("_CurrentLevel"), 7);
        EXPECT_EQ(prefs.getFloat("Music Volume"), 0.25f);
        EXPECT_EQ(prefs.getString("GDPR"), "Yes");
        EXPECT_TRUE(prefs.hasKey("GDPR"));
    }  // dropped without saving
    {
        Preferences prefs = open();
        EXPECT_FALSE(prefs.hasKey("_CurrentLevel"));
        EXPECT_FALSE(prefs.hasKey("GDPR"));
        prefs.setInt("_CurrentLevel", 8);
        prefs.setString("GDPR", "No");
        ASSERT_TRUE(prefs.save());
        prefs.setInt("_CurrentLevel", 9);  // after the save: lost with the store
    }
    Preferences prefs = open();
    EXPECT_EQ(prefs.getInt("_CurrentLevel"), 8);
    EXPECT_EQ(prefs.getString("GDPR"), "No");
    expectNoErrors();
}

TEST_F(PrefsValues, EveryKindSurvivesReopeningExactly) {
    // The two extremes would show a value being narrowed or losing its sign on the way through the
    // file.
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            0.4f,
                            -3.75f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The explicit length of 10 is needed because a string built from a bare literal would stop at
    // the NUL and hold just "nul".
    const std::string strings[] = {"",
                                   "Yes",
                                   "Grüße, 世界 🚀",
                                   std::string("nul\0inside", 10),
                                   std::string(100000, 'x'),
                                   "line one\nline two"};
    {
        Preferences prefs = open();
        for (std::size_t i = 0; i < std::size(ints); ++i) prefs.setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            prefs.setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            prefs.setString("s" + std::to_string(i), strings[i]);
        // Kept out of the array because NaN compares unequal to itself and SQLite stores a bound
        // NaN as NULL. The test asks that it come back as a NaN, not with the same bits.
        prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs = open();
    // The fallbacks 42, 42.0f and "missing" do not occur in the arrays, so a lost key cannot pass
    // as a stored value.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs.getInt("i" + std::to_string(i), 42), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Bit for bit, so that -0 stays -0 and nothing is rounded on the way through a double.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(prefs.getString("s" + std::to_string(i), "missing"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(prefs.getFloat("nan", 1.0f)));
    expectNoErrors();
}

// The same checks run on pending values and on reloaded ones, so the rule about kinds must hold in
// memory and in the file alike.
TEST_F(PrefsValues, AKeyReadAsAnotherKindGivesTheDefault) {
    const auto fill = [](Preferences& prefs) {
        prefs.setInt("int", 5);
        prefs.setFloat("float", 0.5f);
        prefs.setString("string", "5");
        prefs.setInt("changes kind", 3);
        prefs.setString("changes kind", "three");  // the later kind replaces the earlier one
    };
    const auto check = [](const Preferences& prefs) {
        // Each fallback differs from the stored value, even after conversion: had 5 been turned
        // into 5.0f, this would not read -1.
        EXPECT_EQ(prefs.getFloat("int", -1.0f), -1.0f) << "an integer is not a float";
        EXPECT_EQ(prefs.getString("int", "def"), "def");
        EXPECT_EQ(prefs.getInt("float", -1), -1);
        EXPECT_EQ(prefs.getString("float", "def"), "def");
        EXPECT_EQ(prefs.getInt("string", -1), -1) << "a string of digits is not an integer";
        EXPECT_EQ(prefs.getFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(prefs.getInt("changes kind", -1), -1);
        EXPECT_EQ(prefs.getString("changes kind"), "three");
        EXPECT_TRUE(prefs.hasKey("int") && prefs.hasKey("float") && prefs.hasKey("string"));
    };
    {
        Preferences prefs = open();
        fill(prefs);
        // Both passes fail on the same lines inside the lambda; the trace says which pass it was.
        SCOPED_TRACE("before saving");
        check(prefs);
        ASSERT_TRUE(prefs.save());
    }
    SCOPED_TRACE("after reopening");
    // The temporary store binds to the const reference and lives until check returns.
    check(open());
    expectNoErrors();
}

TEST_F(PrefsValues, DeletedKeysStayDeletedAndCanComeBack) {
    {
        Preferences prefs = open();
        prefs.setInt("gone", 1);
        prefs.setInt("back", 2);
        prefs.setInt("kept", 3);
        ASSERT_TRUE(prefs.save());
        // Both keys are already in the file, so these deletions have to remove rows at the next
        // save, not merely forget pending values.
        prefs.deleteKey("gone");
        prefs.deleteKey("back");
        // Deleting an unknown key is no error, and the save that follows still succeeds.
        prefs.deleteKey("never there");
        EXPECT_FALSE(prefs.hasKey("gone"));
        EXPECT_EQ(prefs.getInt("gone", -1), -1);
        // Set again between the deletion and the save: the later change wins, so 20 is stored and
        // neither the old 2 nor the deletion.
        prefs.setInt("back", 20);
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs = open();
    EXPECT_FALSE(prefs.hasKey("gone"));
    EXPECT_FALSE(prefs.hasKey("never there"));
    EXPECT_EQ(prefs.getInt("back"), 20);
    EXPECT_EQ(prefs.getInt("kept"), 3);
    expectNoErrors();
}

TEST_F(PrefsValues, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    // Quotes and statement ends would break SQL put together from text, ?1 and :key look like
    // parameters, and % and _ are LIKE wildcards. The empty key and the one with a NUL inside are
    // valid keys too.
    const std::string keys[] = {"'",
                                "\"",
                                "'; DROP TABLE prefs; --",
                                "x'); DELETE FROM prefs; --",
                                "a;b",
                                "%",
                                "_",
                                "?1",
                                ":key",
                                "[key]",
                                "`key`",
                                "\\",
                                "",
                                "Sound Volume",
                                std::string("nul\0key", 7),
                                "ключ"};
    {
        Preferences prefs = open();
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // Each value is built from its own key, and the companion key ending in # holds the
            // index, so two keys mixed up or merged would show.
            prefs.setString(keys[i], keys[i] + " value");
            prefs.setInt(keys[i] + "#", static_cast<std::int32_t>(i));
        }
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs = open();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(prefs.getString(keys[i], "missing"), keys[i] + " value") << i;
        EXPECT_EQ(prefs.getInt(keys[i] + "#", -1), static_cast<std::int32_t>(i)) << i;
    }
    // Keys are matched exactly, never as patterns or by a prefix up to a NUL.
    EXPECT_FALSE(prefs.hasKey("a"));
    // This would be found if the key with the NUL were cut short when stored or compared.
    EXPECT_FALSE(prefs.hasKey("nul"));
    // One stored key starts with x, which must not be enough to match.
    EXPECT_FALSE(prefs.hasKey("x"));
    expectNoErrors();
}

TEST_F(PrefsValues, ManyKeysSaveAndReloadAndLaterChangesTouchOnlyThemselves) {
    constexpr int kKeys = 5000;
    {
        Preferences prefs = open();
        for (int i = 0; i < kKeys; ++i) {
            prefs.setInt("Score" + std::to_string(i), i * 3);
            // Division by 8 is exact in binary for these sizes, for example 4999 / 8 = 624.875, so
            // the comparison below can ask for equality.
            prefs.setFloat("Float" + std::to_string(i), static_cast<float>(i) / 8.0f);
        }
        ASSERT_TRUE(prefs.save());
    }
    {
        Preferences prefs = open();
        // Changes Score0, Score7 and so on up to Score1393, a small part of the rows already in
        // the file.
        for (int i = 0; i < 200; ++i) prefs.setInt("Score" + std::to_string(i * 7), -i);
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs = open();
    for (int i = 0; i < kKeys; ++i) {
        // Score14 was rewritten with i = 2 and gives -2. Score1400 is also a multiple of 7, but
        // 1400 / 7 = 200 is past the last rewrite, so it keeps 4200.
        const int expected = (i % 7 == 0 && i / 7 < 200) ? -(i / 7) : i * 3;
        // ASSERT stops at the first mismatch instead of printing thousands of them.
        ASSERT_EQ(prefs.getInt("Score" + std::to_string(i), -99), expected) << i;
        ASSERT_EQ(prefs.getFloat("Float" + std::to_string(i)), static_cast<float>(i) / 8.0f) << i;
    }
    expectNoErrors();
}

TEST(PrefsInMemory, WorksWithoutAFileAndSaveHasNowhereToGo) {
    Preferences prefs = Preferences::inMemory();
    EXPECT_FALSE(prefs.isPersistent());
    prefs.setInt("_HighestLevel", 12);
    prefs.setString("GDPR", "Yes");
    // False although nothing went wrong with the values: save reports whether they reached a file.
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(prefs.getInt("_HighestLevel"), 12) << "values stay after a save that could not write";
    EXPECT_EQ(prefs.getString("GDPR"), "Yes");
}

}  // namespace
