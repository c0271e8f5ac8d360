// astrobrick-levels: exports and checks the level authoring scene.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/levels_cli.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunLevelsTool(args, std::cout, std::cerr);
}
