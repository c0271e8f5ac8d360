// CExtensionMethods: the level format's hand-written number readers, independent of any locale, and the
// two lookups of components by object name in a subtree.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"

class CExtensionMethods {
  public:
    /// Reads digits in order, skipping every other character; any '-' anywhere makes the result negative.
    /// Overflow wraps around (two's complement) rather than being undefined.
    static constexpr int32_t ParseIntFast(std::string_view s) {
        uint32_t value = 0;
        bool bNegative = false;
        for (const char c : s) {
            if (c == '-') {
                bNegative = true;
            } else if (c >= '0' && c <= '9') {
                value = value * 10u + static_cast<uint32_t>(c - '0');
            }
        }
        return static_cast<int32_t>(bNegative ? 0u - value : value);
    }

    /// Like ParseIntFast with a float accumulator, then divided (in double) by ten to the power of the
    /// number of characters after the last '.'. Never consults the C or C++ locale, so "4.8" is 4.8 on
    /// every device.
    static float ParseFloatFast(std::string_view s) {
        float value = 0.0f;
        float sign = 1.0f;
        for (const char c : s) {
            if (c == '-') {
                sign = -1.0f;
            } else if (c >= '0' && c <= '9') {
                value = value * 10.0f + static_cast<float>(c - '0');
            }
        }
        const size_t dot = s.rfind('.');
        const size_t decimals = dot == std::string_view::npos ? 0 : s.size() - dot - 1;
        return static_cast<float>(static_cast<double>(sign * value) / PowerOfTen(decimals));
    }

    /// Appends the T of every object in the subtree of `transform` (itself included) whose name begins with
    /// szObjectName (case-sensitive; "" matches every name), depth-first, each object before its children.
    /// Objects without a T are skipped; the list is not cleared.
    template <class T>
    static void GetComponentsOnChildObject(const engine::GameObject& transform, std::vector<T*>& rComponents,
                                           std::string_view szObjectName) {
        if (transform.name().starts_with(szObjectName)) {
            if (T* component = transform.getComponent<T>()) rComponents.push_back(component);
        }
        for (const engine::GameObject* child : transform.children())
            GetComponentsOnChildObject(*child, rComponents, szObjectName);
    }

    /// The first T at or under the first object (same order) named exactly szObjectName; when that
    /// object's subtree holds none, the search goes on with the objects after it. nullptr when none.
    template <class T>
    static T* GetComponentOnChildObject(const engine::GameObject& transform, std::string_view szObjectName) {
        if (transform.name() == szObjectName) {
            if (T* component = transform.getComponentInChildren<T>()) return component;
        }
        for (const engine::GameObject* child : transform.children()) {
            if (T* component = GetComponentOnChildObject<T>(*child, szObjectName)) return component;
        }
        return nullptr;
    }

  private:
    static double PowerOfTen(size_t n) {
        // Exact up to 1e22; the table covers every coordinate the format writes.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (n < std::size(kPowers)) return kPowers[n];
        return std::pow(10.0, static_cast<double>(n));
    }
};
