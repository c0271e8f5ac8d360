// Frame signature: a hash of everything a frame draws, so a frame that would look the same is skipped.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine::sdl {

/// FNV-1a over the bytes of what is drawn. Equal signatures mean (short of a 64-bit collision) the same
/// picture; floats go in by their bits, so any movement at all counts as a change.
class FrameSignature {
  public:
    /// Adds a plain value (numbers, pointers, enums, small structs without padding).
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    /// Adds a string's characters and its length.
    void add(std::string_view text) {
        add(text.size());
        addBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    /// The hash so far.
    [[nodiscard]] uint64_t value() const { return hash_; }

  private:
    void addBytes(const unsigned char* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine::sdl
