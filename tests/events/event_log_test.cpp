// CEventLog writing to files: every failure is kept, the first one is said, and nothing is written after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

namespace {

// Writes events through CEventLog to a full device, to a path that cannot be created and to a real
// temporary file, then checks what Open, Close and WriteError report. Emit is static and takes no
// log, and the fixture makes its world current before it adds the CEventLog. No test runs a frame,
// so the clock stays at zero.
class EventLogFile : public ::testing::Test {
  protected:
    EventLogFile() {
        world.makeCurrent();
        log = &world.createObject("Game").addComponent<CEventLog>();
    }
    engine::World world;
    CEventLog* log = nullptr;
};

TEST_F(EventLogFile, AFullDiskFailsTheCloseWithTheSystemsReason) {
    ASSERT_TRUE(log->Open("/dev/full"));  // opens fine; the writes fail once the buffer is flushed
    for (int i = 0; i < 2000; ++i) CEventLog::Emit("brick_hit", {{"points", i}});
    EXPECT_FALSE(log->Close());
    EXPECT_EQ(log->WriteError(), "No space left on device");
    EXPECT_FALSE(log->Close()) << "the failure stays until the log is opened again";
}

TEST_F(EventLogFile, AFileThatCannotBeMadeSaysWhy) {
    EXPECT_FALSE(log->Open("/nonexistent-folder/events.jsonl"));
    // The folder is missing and Open does not create it, so the system's reason is about the path.
    EXPECT_EQ(log->WriteError(), "No such file or directory");
    EXPECT_FALSE(log->IsOpen());
}

TEST_F(EventLogFile, AGoodFileClosesCleanAndHoldsEveryLine) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("astro_events_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    ASSERT_TRUE(log->Open(path.string()));
    for (int i = 0; i < 3; ++i) CEventLog::Emit("tick", {{"n", i}});
    // Closing comes before reading, so buffered lines have reached the file.
    EXPECT_TRUE(log->Close());
    EXPECT_EQ(log->WriteError(), "");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"t\":0.000,\"type\":\"tick\",\"n\":0}\n{\"t\":0.000,\"type\":\"tick\",\"n\":1}\n"
              "{\"t\":0.000,\"type\":\"tick\",\"n\":2}\n");
    // The checks above are EXPECTs, which do not end the test, so the file is removed even when
    // one of them fails.
    std::filesystem::remove(path);
}

}  // namespace
