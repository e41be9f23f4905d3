/*
 * Lets values of different enumerations share one map: a key pairs the enumeration's runtime type
 * with the value, and equality compares both.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/Enum.h"

// An enumeration value together with the identity of its enumeration: TutorialEventType 0 and
// GameEventType 0 are different keys.
struct EnumKey {
    std::type_index type = typeid(void);
    int32_t value = 0;

    EnumKey() = default;
    template <class E>
    requires std::is_enum_v<E> EnumKey(E e) : type(typeid(E)), value(static_cast<int32_t>(e)) {}

    bool operator==(const EnumKey&) const = default;
    bool IsNone() const { return type == typeid(void); }
    template <class E>
    bool Is() const {
        return type == typeid(E);
    }
};

template <>
struct std::hash<EnumKey> {
    std::size_t operator()(const EnumKey& k) const noexcept {
        // The step through uint32_t keeps a negative value from being sign-extended; keys whose
        // hashes collide are still told apart by operator==.
        return k.type.hash_code() * 31u + static_cast<std::size_t>(static_cast<uint32_t>(k.value));
    }
};
