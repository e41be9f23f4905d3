#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Enumerations whose member names are known at run time: declared with BM_ENUM (at namespace
// scope), their values run 0, 1, 2 … in the order written, and EnumTraits<E> gives the names.

#define BM_ENUM_STR_(...) #__VA_ARGS__

namespace enum_detail {
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view text) {
    std::array<std::string_view, N> out{};
    std::size_t index = 0;
    std::size_t pos = 0;
    while (index < N) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',' || text[pos] == '\n')) ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ',' && text[end] != ' ' && text[end] != '\n') ++end;
        out[index++] = text.substr(pos, end - pos);
        pos = end;
    }
    return out;
}
template <class... T>
constexpr std::size_t Count(T...) {
    return sizeof...(T);
}
}  // namespace enum_detail

#define BM_ENUM(Name, ...)                                             \
    enum class Name : int32_t { __VA_ARGS__ };                         \
    struct Name##EnumInfo_ {                                           \
        static constexpr std::string_view typeName = #Name;            \
        static constexpr std::size_t count = [] {                      \
            enum Helper : int32_t { __VA_ARGS__ };                     \
            return enum_detail::Count(__VA_ARGS__);                    \
        }();                                                           \
        static constexpr std::array<std::string_view, count> names =   \
            enum_detail::SplitNames<count>(BM_ENUM_STR_(__VA_ARGS__)); \
    };                                                                 \
    [[maybe_unused]] constexpr Name##EnumInfo_ BmEnumInfoOf_(Name) {   \
        return {};                                                     \
    }

// Found through the enumeration's own namespace.
template <class E>
using EnumTraits = decltype(BmEnumInfoOf_(E{}));

// The member's name, or "" for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<std::size_t>(static_cast<int32_t>(value));
    return i < EnumTraits<E>::count ? EnumTraits<E>::names[i] : std::string_view{};
}

// The member with exactly this name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (std::size_t i = 0; i < EnumTraits<E>::count; ++i)
        if (EnumTraits<E>::names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
    return std::nullopt;
}
