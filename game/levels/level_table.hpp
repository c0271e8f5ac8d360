// CLevelTable: an insertion-ordered map from level key to level string with hashed lookups.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CLevelTable {
  public:
    /// One key and its level string.
    struct Entry {
        std::string key;
        std::string value;
    };

    // ---- Lookup -------------------------------------------------------------------------------------------
    /// The level string of a key, or nullptr when the key is absent.
    const std::string* Find(std::string_view szKey) const;
    /// True when the key is present.
    bool Contains(std::string_view szKey) const { return Find(szKey) != nullptr; }
    /// Number of entries.
    size_t Count() const { return entries_.size(); }
    /// Entries in insertion order.
    const std::vector<Entry>& Entries() const { return entries_; }

    // ---- Changes ------------------------------------------------------------------------------------------
    /// Replaces the string of an existing key in place (keeping its position) or appends a new entry.
    void AddOrUpdate(std::string_view szKey, std::string_view szValue);
    /// Removes every entry.
    void Clear();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> entries_;
    // Index into entries_; the transparent hash lets a string_view key look up without a copy.
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};
