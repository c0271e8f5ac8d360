// CLevelTable: storage and the add-or-replace rule.
#include "game/levels/level_table.hpp"

// Keeps entries in a vector in the order they were added, with a hash index from key to position.
// Positions stay valid until Clear, but appending may reallocate the vector and invalidate
// pointers that Find returned.
const std::string* CLevelTable::Find(std::string_view szKey) const {
    const auto it = index_.find(szKey);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void CLevelTable::AddOrUpdate(std::string_view szKey, std::string_view szValue) {
    if (const auto it = index_.find(szKey); it != index_.end()) {
        entries_[it->second].value.assign(szValue);
        return;
    }
    index_.emplace(std::string(szKey), entries_.size());
    entries_.push_back(Entry{std::string(szKey), std::string(szValue)});
}

void CLevelTable::Clear() {
    entries_.clear();
    index_.clear();
}
