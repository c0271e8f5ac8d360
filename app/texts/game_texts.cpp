// The game's texts: choice, then the catalogue, with English whenever the catalogue lets the player down.
#include "app/texts/game_texts.hpp"

#include "app/texts/languages.hpp"
#include "engine/device.hpp"

namespace App {

std::string ChooseLanguage(const engine::Device& device) {
    return engine::chooseLanguage(device.languageChoices(), CatalogueFor);
}

engine::Texts LoadTexts(const engine::Device& device, const std::filesystem::path& localeFolder,
                        std::ostream& log) {
    std::string language = ChooseLanguage(device);
    // English needs no file: the texts in the code are already English, so empty Texts will do.
    if (language == "en") return {};
    const std::filesystem::path file = engine::Catalogue::fileIn(localeFolder, language, TEXT_DOMAIN);
    engine::Catalogue catalogue;
    std::string error;
    if (!engine::Catalogue::load(file, catalogue, error)) {
        log << "astrobrick: catalogue " << file.string() << ": " << error << "; playing in English\n";
        // Keeps the chosen language beside an empty catalogue, so a failed load costs the
        // translations but never stops the start. `language` is moved from only in the returns,
        // after fileIn() has used it.
        return engine::Texts(std::move(language), engine::Catalogue{});
    }
    return engine::Texts(std::move(language), std::move(catalogue));
}

}  // namespace App
