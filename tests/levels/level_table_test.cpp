// CLevels: the key format, lookups and the add-or-replace rule.
#include <gtest/gtest.h>

#include "game/levels/level_table.hpp"
#include "game/levels/levels.hpp"

namespace {

// Tests the level table at two depths: through the shared CLevels data, and on a local
// CLevelTable. The shared table outlives a single test, so the fixture restores the built-in
// levels after each test that uses it. A key already present keeps its position when its value
// changes, while a new key goes to the end.
class LevelsTable : public ::testing::Test {
  protected:
    void TearDown() override { CLevels::ResetToBuiltIn(); }
};

TEST(LevelKey, ZeroPadsToThreeDigitsAndWritesLongerNumbersInFull) {
    // The minus stands outside the padding, so -1 becomes "-001", with three digits after the
    // sign.
    const std::pair<int32_t, std::string_view> kCases[] = {{1, "Level001"},
                                                           {60, "Level060"},
                                                           {100, "Level100"},
                                                           {0, "Level000"},
                                                           {1234, "Level1234"},
                                                           {-1, "Level-001"},
                                                           {2147483647, "Level2147483647"}};
    for (const auto& [n, key] : kCases) EXPECT_EQ(CLevels::LevelKey(n), key) << n;
}

TEST_F(LevelsTable, AddOrUpdateReplacesInPlaceAndAppendsInOrder) {
    // A copy, because the entry is about to be replaced and is compared again after the reset.
    const std::string original = *CLevels::data().Find("Level002");
    CLevels::AddOrUpdateLevels({{"Level061", "B,-,-,-"},
                                {"Level002", ",-,-,-,R,0,0.0,0.0"},
                                {"Level061", "E,-,-,-"},
                                {"Level070", ""}});
    const CLevelTable& table = CLevels::data();
    // Four pairs add two entries to the 60 built-in ones: Level002 exists already and Level061
    // comes twice.
    EXPECT_EQ(table.Count(), 62u);
    EXPECT_EQ(*table.Find("Level002"), ",-,-,-,R,0,0.0,0.0");
    EXPECT_EQ(*table.Find("Level061"), "E,-,-,-");  // later pairs win
    EXPECT_EQ(table.Entries()[1].key, "Level002");  // replaced where it stood
    EXPECT_EQ(table.Entries()[60].key, "Level061");
    EXPECT_EQ(table.Entries()[61].key, "Level070");
    EXPECT_EQ(table.Find("Level071"), nullptr);
    CLevels::ResetToBuiltIn();
    EXPECT_EQ(*CLevels::data().Find("Level002"), original);
    EXPECT_EQ(CLevels::data().Count(), 60u);
}

TEST(LevelTable, LookupsByViewNeedNoCopyAndMissReturnNull) {
    CLevelTable table;
    table.AddOrUpdate("a", "1");
    table.AddOrUpdate("b", "2");
    const std::string_view key = "b-and-more";
    // The view covers just the "b" of a longer text with no terminator behind it, so the lookup
    // has to respect the view's length.
    EXPECT_EQ(*table.Find(key.substr(0, 1)), "2");
    EXPECT_FALSE(table.Contains("c"));
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find("a"), nullptr);
}

}  // namespace
