// Message words: a table row's English looked up in the catalogue.
#include "game/scene/message_words.hpp"

#include "engine/texts/texts.hpp"

namespace game_scene {

std::string MessageTitle(const engine::Texts& texts, const CPlayMessages::ROW& row) {
    return std::string(texts.tr(row.title));
}

std::string MessageBody(const engine::Texts& texts, const CPlayMessages::ROW& row) {
    if (!row.counted.szOne.empty()) return texts.trn(row.counted.szOne, row.counted.szMany, row.nCount);
    return std::string(texts.tr(row.body));
}

}  // namespace game_scene
