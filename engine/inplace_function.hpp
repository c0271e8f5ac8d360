// A move-only callable with fixed inline storage: never allocates; too large a capture fails to compile.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 48>
class InplaceFunction;

/// Holds any callable up to `Capacity` bytes (e.g. a lambda capturing `this` and a few values).
template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
  public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
    InplaceFunction(F&& f) {  // NOLINT(google-explicit-constructor): lambdas convert like std::function
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "capture too large for InplaceFunction: capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must be nothrow movable");
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
        ops_ = &kOps<Fn>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { moveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            reset();
            moveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { reset(); }

    /// True when it holds a callable.
    explicit operator bool() const { return ops_ != nullptr; }
    /// Calls the held callable (must hold one).
    R operator()(Args... args) const { return ops_->invoke(storage_, std::forward<Args>(args)...); }
    /// Drops the held callable.
    void reset() {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

  private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class Fn>
    static constexpr Ops kOps{
        [](void* s, Args&&... args) -> R { return (*static_cast<Fn*>(s))(std::forward<Args>(args)...); },
        [](void* to, void* from) { ::new (to) Fn(std::move(*static_cast<Fn*>(from))); },
        [](void* s) { static_cast<Fn*>(s)->~Fn(); }};

    void moveFrom(InplaceFunction& other) {
        if (other.ops_ != nullptr) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            other.reset();
        }
    }

    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
