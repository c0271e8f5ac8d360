// astrobrick-playtest: plays levels with a human-like player and prints how each level went.
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/playtest.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunPlaytestTool(args, std::cout, std::cerr);
}
