// CData: the player's progress (current and highest level, best score and stars per level) by key.
#pragma once

#include <cstdint>
#include <string>

#include "engine/lazy_singleton.hpp"

/// Holds nothing itself: every property reads or writes the prefixed store at the moment it is used.
/// Its object survives scene loads.
class CData : public engine::CLazySingleton<CData> {
  public:
    static constexpr int32_t LEVEL_MIN = 1;    ///< lowest level number a read gives
    static constexpr int32_t LEVEL_MAX = 100;  ///< highest level number a read gives

    // ---- Properties ---------------------------------------------------------------------------------------
    /// The level chosen on the map (1 .. 100).
    [[nodiscard]] int32_t CurrentLevel() const { return GetCurrentLevel(); }
    /// The highest level the player may open (1 .. 100).
    [[nodiscard]] int32_t HighestLevel() const { return GetHighestLevel(); }
    /// Best score of the current level.
    [[nodiscard]] int32_t Score() const { return GetScore(); }
    /// Best stars of the current level.
    [[nodiscard]] int32_t Stars() const { return GetStars(); }

    // ---- Operations ---------------------------------------------------------------------------------------
    /// "CurrentLevel", default 1, clamped to 1 .. 100.
    [[nodiscard]] int32_t GetCurrentLevel() const;
    /// Stores the level unclamped and raises "HighestLevel" to it when it is higher.
    void SetCurrentLevel(int32_t value);
    /// "HighestLevel", default 1, clamped to 1 .. 100.
    [[nodiscard]] int32_t GetHighestLevel() const;
    /// Stores the highest level unclamped.
    void SetHighestLevel(int32_t value);
    /// Best score of the current level (0 when never won).
    [[nodiscard]] int32_t GetScore() const { return GetScore(GetCurrentLevel()); }
    /// Best score of a level.
    [[nodiscard]] int32_t GetScore(int32_t nLevel) const;
    /// Stores the best score of the current level.
    void SetScore(int32_t value);
    /// Best stars of the current level.
    [[nodiscard]] int32_t GetStars() const { return GetStars(GetCurrentLevel()); }
    /// Best stars of a level.
    [[nodiscard]] int32_t GetStars(int32_t nLevel) const;
    /// Stores the stars of the current level.
    void SetStars(int32_t value);
    /// Writes the store to disk.
    void SaveData();

    // ---- Keys ---------------------------------------------------------------------------------------------
    /// "Score" + the level in decimal.
    [[nodiscard]] static std::string ScoreKey(int32_t nLevel);
    /// "Stars" + the level in decimal.
    [[nodiscard]] static std::string StarsKey(int32_t nLevel);

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// One progress object serves every scene.
    void awake() override;
};
