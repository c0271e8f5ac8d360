// The include check of the layers: it sees an include however it is written, and every layer's library
// waits for it, so no build of a single target slips past it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// A small tree with the real layer table and check: engine/ and game/ with a header each.
class LayerCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "astro-layers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "cmake");
        for (const char* file : {"cmake/layers.cmake", "cmake/check_layers.cmake"})
            fs::copy_file(fs::path(ASTRO_SOURCE_DIR) / file, root_ / file);
        Write("engine/math.hpp", "#pragma once\n");
        Write("game/game.hpp", "#pragma once\n#include \"engine/math.hpp\"\n");
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    /// Runs the check; its exit status and what it printed.
    std::pair<int, std::string> Check() {
        const std::string command = std::string(ASTRO_CMAKE_COMMAND) + " -DROOT=" + root_.string() + " -P " +
                                    (root_ / "cmake/check_layers.cmake").string() + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        std::array<char, 512> buffer{};
        while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            out += buffer.data();
        const int status = pipe != nullptr ? ::pclose(pipe) : -1;
        // CMake wraps its messages: one space for every run of white space.
        std::string flat;
        for (const char c : out) {
            const bool space = c == ' ' || c == '\n' || c == '\t';
            if (!space || flat.empty() || flat.back() != ' ') flat.push_back(space ? ' ' : c);
        }
        return {status, flat};
    }
    fs::path root_;
};

TEST_F(LayerCheck, PassesIncludesThatPointDownAndAreWrittenFromTheRoot) {
    Write("game/game.cpp", "#include \"game/game.hpp\"\n#include <vector>\n#include <box2d/box2d.h>\n");
    const auto [status, out] = Check();
    EXPECT_EQ(status, 0) << out;
}

TEST_F(LayerCheck, FailsAnUpwardIncludeHoweverItIsWritten) {
    struct Case {
        const char* include;
        const char* why;
    };
    for (const Case& c : {Case{"#include \"game/game.hpp\"", "from the root"},
                          Case{"#include \"../game/game.hpp\"", "relative"},
                          Case{"#include <game/game.hpp>", "in angle brackets"},
                          Case{"  #  include   \"../game/game.hpp\"", "spaced"}}) {
        SCOPED_TRACE(c.why);
        Write("engine/world.cpp", std::string(c.include) + "\n");
        const auto [status, out] = Check();
        EXPECT_NE(status, 0) << out;
        EXPECT_NE(out.find("engine/world.cpp: includes game/game.hpp, which engine/ may not use"),
                  std::string::npos)
            << out;
    }
}

TEST_F(LayerCheck, FailsAnIncludeOfItsOwnLayerWrittenSoThatOnlyTheCompilerCouldFollowIt) {
    for (const char* include :
         {"#include \"math.hpp\"", "#include <engine/math.hpp>", "#include \"./math.hpp\""}) {
        SCOPED_TRACE(include);
        Write("engine/world.cpp", std::string(include) + "\n");
        const auto [status, out] = Check();
        EXPECT_NE(status, 0) << out;
        EXPECT_NE(out.find("write it from the source root, quoted: #include \"engine/math.hpp\""),
                  std::string::npos)
            << out;
    }
}

// A build of one library, as of one test program or of the fuzzing targets, compiles nothing before the
// check has run.
TEST(LayerCheckInTheBuild, EveryLayerLibraryWaitsForTheCheck) {
    const fs::path build = ASTRO_BINARY_DIR;
    if (!fs::exists(build / "build.ninja")) GTEST_SKIP() << "not a Ninja build";
    for (const char* library : {"astro_engine", "astro_events", "astro_progress", "astro_audio",
                                "astro_visuals", "astro_panels", "astro_game", "astro_app", "astro_tools"}) {
        SCOPED_TRACE(library);
        const std::string command =
            "ninja -C " + build.string() + " -t query cmake_object_order_depends_target_" + library + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
        ::pclose(pipe);
        EXPECT_NE(out.find("|| check_layers"), std::string::npos) << out;
    }
}

}  // namespace
