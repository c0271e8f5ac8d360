// Where a program's read-only data lives: beside an installed program, or in the checkout it was built in.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The path of the running program ("" when the system cannot tell).
std::filesystem::path runningProgram();

/// The first folder that exists of: `program`'s folder / `installed` (a relative path such as
/// "../share/astrobrick/voices", so an installation under any prefix finds its data), then `inCheckout`
/// under the folder one or two levels above the program (a build folder inside the checkout, or the
/// checkout itself). The working folder is never consulted, so what is found depends only on where the
/// program is. Empty when none exists.
std::filesystem::path findDataFolder(const std::filesystem::path& program, std::string_view installed,
                                     std::string_view inCheckout);

}  // namespace engine
