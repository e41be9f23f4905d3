#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Enum.h"

// One value per member of a BM_ENUM enumeration, indexed by the member: a new member gets its slot
// without anyone writing a new field. An aggregate, so `{1, 2, 3}` fills it in member order.
template <class E, class T>
struct EnumArray {
    static constexpr std::size_t count = EnumTraits<E>::count;
    std::array<T, count> values{};

    static constexpr EnumArray Filled(const T& value) {
        EnumArray out;
        out.values.fill(value);
        return out;
    }

    constexpr T& operator[](E e) { return values[Index(e)]; }
    constexpr const T& operator[](E e) const { return values[Index(e)]; }

    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    friend constexpr bool operator==(const EnumArray&, const EnumArray&) = default;

  private:
    static constexpr std::size_t Index(E e) { return static_cast<std::size_t>(static_cast<int32_t>(e)); }
};

// Every member of E, in value order: `for (E e : EnumMembers<E>())`.
template <class E>
constexpr std::array<E, EnumTraits<E>::count> EnumMembers() {
    std::array<E, EnumTraits<E>::count> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(static_cast<int32_t>(i));
    return out;
}
