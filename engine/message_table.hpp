// Named messages: per-class static tables mapping a method name to a `void T::fn()` handler.
#pragma once

#include <string_view>

namespace engine {

// ---- Handler tables ----

/// One entry of a component's message table: a name and the method it runs.
template <class T>
struct MessageHandler {
    std::string_view name;
    void (T::*method)();
};

namespace detail {

/// Runs every handler of that name in the table on `self`; true when at least one ran.
template <class T, size_t N>
bool dispatchMessage(T& self, const MessageHandler<T> (&table)[N], std::string_view name) {
    bool handled = false;
    for (const auto& entry : table) {
        if (entry.name == name) {
            (self.*entry.method)();
            handled = true;
        }
    }
    return handled;
}

/// The table's own copy of the name (static storage), or an empty view when the table has no such entry.
template <class T, size_t N>
std::string_view findMessage(const MessageHandler<T> (&table)[N], std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) return entry.name;
    }
    return {};
}

}  // namespace detail
}  // namespace engine

/// Declares a component's named handlers. Put it in the class body after the table, e.g.
///     static constexpr engine::MessageHandler<CApp> kMessages[] = {{"MessagePlay", &CApp::MessagePlay}};
///     ENGINE_MESSAGES(kMessages)
/// A derived class that declares its own table replaces its base's table. The access level around the
/// macro does not matter: the overrides are reached through Component.
#define ENGINE_MESSAGES(table)                                                        \
    bool receiveMessage(std::string_view engineMessageName) override {                \
        return ::engine::detail::dispatchMessage(*this, table, engineMessageName);    \
    }                                                                                 \
    std::string_view findMessage(std::string_view engineMessageName) const override { \
        return ::engine::detail::findMessage(table, engineMessageName);               \
    }

/// Like ENGINE_MESSAGES, but the base class's handlers (Base::receiveMessage) stay reachable: a message
/// runs this class's handlers of that name, then the base's. Use an alias for a Base with commas.
#define ENGINE_MESSAGES_EXTEND(Base, table)                                                    \
    bool receiveMessage(std::string_view engineMessageName) override {                         \
        const bool mine = ::engine::detail::dispatchMessage(*this, table, engineMessageName);  \
        const bool inherited = Base::receiveMessage(engineMessageName);                        \
        return mine || inherited;                                                              \
    }                                                                                          \
    std::string_view findMessage(std::string_view engineMessageName) const override {          \
        const std::string_view mine = ::engine::detail::findMessage(table, engineMessageName); \
        return mine.empty() ? Base::findMessage(engineMessageName) : mine;                     \
    }
