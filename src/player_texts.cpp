// The run's texts, found by the program's own path and never by the working folder.
#include "src/player_texts.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/texts/game_texts.hpp"
#include "engine/data_location.hpp"

namespace astro {

namespace {

std::filesystem::path LocaleFolder() {
    const std::filesystem::path program = engine::runningProgram();
    if (program.empty()) return {};
    std::error_code ec;
    // A build folder keeps the compiled catalogues beside its programs.
    const std::filesystem::path built = program.parent_path() / "locale";
    if (std::filesystem::is_directory(built, ec)) return built;
    return (program.parent_path() / ASTRO_LOCALE_FROM_PROGRAM).lexically_normal();
}

}  // namespace

engine::Texts LoadPlayerTexts(const engine::Device& device) {
    return App::LoadTexts(device, LocaleFolder(), std::cerr);
}

}  // namespace astro
