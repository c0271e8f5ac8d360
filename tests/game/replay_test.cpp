// Headless runs replay exactly: the same seed gives the same event stream, line for line.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/session/play_session.hpp"

namespace {

// Plays headless sessions and judges them by the events they emit, either captured in a string or
// written to a file. Play builds an autoplay session from a seed, a level and a time limit, runs
// it to its end and returns the text, so that whole runs can be compared as strings. Start has to
// succeed before RunToEnd. The string or path goes into the options before the session is built
// from them.
std::string Play(uint64_t seed, int32_t level, double seconds) {
    std::string events;
    SessionOptions options;
    options.nLevel = level;
    options.seed = seed;
    options.autoplay = true;
    options.maxGameSeconds = seconds;
    options.eventsCapture = &events;
    CPlaySession session(options);
    EXPECT_TRUE(session.Start());
    session.RunToEnd();
    return events;
}

TEST(Replay, TheSameSeedGivesTheSameEventsAndAnotherSeedOtherEvents) {
    const std::string first = Play(42, 26, 60.0);
    const std::string second = Play(42, 26, 60.0);
    const std::string other = Play(43, 26, 60.0);
    // The floor keeps two empty or nearly empty streams from passing as equal.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    for (const char* type : {"\"level_started\"", "\"bricks_spawned\"", "\"ball_spawned\"",
                             "\"brick_broken\"", "\"counter\"", "\"state\""}) {
        EXPECT_NE(first.find(type), std::string::npos) << type;
    }
}

TEST(Replay, TheEventFileHoldsOneJsonObjectPerLine) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("astro_events_" + std::to_string(::getpid()) + ".jsonl");
    {
        // The inner block destroys the session before the file is opened for reading.
        SessionOptions options;
        options.nLevel = 3;
        options.autoplay = true;
        options.maxGameSeconds = 120.0;
        options.eventsPath = path.string();
        CPlaySession session(options);
        ASSERT_TRUE(session.Start());
        EXPECT_EQ(session.RunToEnd(), LevelResult::WON);
    }
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    std::string last;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        last = line;
    }
    EXPECT_GT(lines, 20);
    EXPECT_NE(last.find("\"result\":\"WON\""), std::string::npos) << last;
    std::filesystem::remove(path);
}

TEST(Replay, WithoutTheBotTheOpeningMessagesCloseThemselvesAndTheHeldBallWaits) {
    std::string events;
    SessionOptions options;
    options.nLevel = 1;
    options.maxGameSeconds = 10.0;
    options.eventsCapture = &events;
    CPlaySession session(options);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.RunToEnd(), LevelResult::STALLED);
    // Tip and introduction, each closed after a second: play begins about 1 + 1.3 + 1.3 s in.
    const size_t running = events.find("\"state\":\"RUNNING\"");
    ASSERT_NE(running, std::string::npos);
    // Steps back from the RUNNING state to the nearest line start, then skips its five characters
    // so that stod begins at the number and stops at the comma.
    const double t = std::stod(events.substr(events.rfind("{\"t\":", running) + 5));
    EXPECT_NEAR(t, 3.6, 0.2);
    EXPECT_EQ(events.find("\"brick_broken\""), std::string::npos);
}

}  // namespace
