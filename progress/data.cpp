// CData: progress keys, their defaults and the level clamp.
#include "progress/data.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "progress/player_prefs.hpp"

namespace {
// Maps progress onto integer keys in CPlayerPrefs and keeps no copy, so a read sees the latest
// write. Scores and stars have one key per level, and their setters take that level from
// GetCurrentLevel, so the current level must be set before a result is stored.
constexpr std::string_view kCurrentLevel = "CurrentLevel";
constexpr std::string_view kHighestLevel = "HighestLevel";
}  // namespace

void CData::awake() {
    gameObject().setSurvivesSceneLoad(true);
}

int32_t CData::GetCurrentLevel() const {
    // The clamp works on the read only: a stored 0 gives 1 and a stored 250 gives 100, while the
    // store keeps its number.
    return std::clamp(CPlayerPrefs::GetInt(kCurrentLevel, 1), LEVEL_MIN, LEVEL_MAX);
}

void CData::SetCurrentLevel(int32_t value) {
    CPlayerPrefs::SetInt(kCurrentLevel, value);
    if (GetHighestLevel() < value) CPlayerPrefs::SetInt(kHighestLevel, value);
}

int32_t CData::GetHighestLevel() const {
    return std::clamp(CPlayerPrefs::GetInt(kHighestLevel, 1), LEVEL_MIN, LEVEL_MAX);
}

void CData::SetHighestLevel(int32_t value) {
    CPlayerPrefs::SetInt(kHighestLevel, value);
}

int32_t CData::GetScore(int32_t nLevel) const {
    return CPlayerPrefs::GetInt(ScoreKey(nLevel), 0);
}

void CData::SetScore(int32_t value) {
    // With current level 7 this writes "Score7", replacing even a higher score.
    CPlayerPrefs::SetInt(ScoreKey(GetCurrentLevel()), value);
}

int32_t CData::GetStars(int32_t nLevel) const {
    return CPlayerPrefs::GetInt(StarsKey(nLevel), 0);
}

void CData::SetStars(int32_t value) {
    CPlayerPrefs::SetInt(StarsKey(GetCurrentLevel()), value);
}

void CData::SaveData() {
    CPlayerPrefs::Save();
}

std::string CData::ScoreKey(int32_t nLevel) {
    return "Score" + std::to_string(nLevel);
}

std::string CData::StarsKey(int32_t nLevel) {
    return "Stars" + std::to_string(nLevel);
}
