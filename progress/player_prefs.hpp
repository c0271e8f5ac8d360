// CPlayerPrefs: the preferences store and data folder behind a per-user key prefix.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFolder;
class Preferences;
}  // namespace engine

/// Every key is stored as the plain "PlayFabID" value, "_", then the caller's key. The prefix is read
/// afresh on every access. Values live in the current world's preferences store; without one, reads give
/// their defaults and writes do nothing. Blobs live in the data folder set with SetDataFolder (per thread).
class CPlayerPrefs {
  public:
    /// The unprefixed key that holds the per-user prefix.
    static constexpr std::string_view PREFIX_KEY = "PlayFabID";

    // ---- Set-up -------------------------------------------------------------------------------------------
    /// The data folder blobs go to (not owned); nullptr: blobs are refused.
    static void SetDataFolder(engine::DataFolder* rFolder);
    /// The current world's preferences store, or nullptr.
    [[nodiscard]] static engine::Preferences* Store();

    // ---- Keys ---------------------------------------------------------------------------------------------
    /// The store key of a caller's key: prefix, "_", key.
    [[nodiscard]] static std::string Key(std::string_view szKey);
    /// The blob file name of a key ("<PlayFabID>_<key>"), or nullopt when it would not be a plain file
    /// name inside the data folder ("/", "\\", "..", NUL, empty).
    [[nodiscard]] static std::optional<std::string> BlobName(std::string_view szKey);

    // ---- Values -------------------------------------------------------------------------------------------
    /// Writes every pending change to disk.
    static void Save();
    static void SetInt(std::string_view szKey, int32_t value);
    static void SetFloat(std::string_view szKey, float value);
    static void SetString(std::string_view szKey, std::string_view value);
    /// The stored integer, or defaultValue.
    [[nodiscard]] static int32_t GetInt(std::string_view szKey, int32_t defaultValue = 0);
    /// The stored float, or defaultValue.
    [[nodiscard]] static float GetFloat(std::string_view szKey, float defaultValue = 0.0f);
    /// The stored string, or defaultValue.
    [[nodiscard]] static std::string GetString(std::string_view szKey, std::string_view defaultValue = {});

    // ---- Blobs --------------------------------------------------------------------------------------------
    /// Replaces the blob file of the key; a name that would leave the data folder is refused (nothing
    /// written, false).
    static bool SetBytes(std::string_view szKey, std::span<const uint8_t> image);
    /// The whole blob file of the key; empty when missing or refused.
    [[nodiscard]] static std::vector<uint8_t> GetBytes(std::string_view szKey);
};
