#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/Enum.h"

// What an event carries: the argument types of its raise and of its listeners.
template <class... T>
struct EventArgs {};

// Declares an enumeration of events from a list of X(Name, argument types…) lines: the values run
// 0, 1, 2 … in the order written, EnumTraits gives their names as for BM_ENUM, and EventArgsOf gives
// each value's arguments.
#define BM_EVENT_MEMBER_(name, ...) name,
#define BM_EVENT_NAME_(name, ...) std::string_view(#name),
#define BM_EVENT_COUNT_(name, ...) +1
#define BM_EVENT_ARGS_(name, ...) static EventArgs<__VA_ARGS__> Of(std::integral_constant<E_, E_::name>);
#define BM_DECLARE_EVENTS(Enum, LIST)                                                        \
    enum class Enum : int32_t { LIST(BM_EVENT_MEMBER_) };                                    \
    struct Enum##EnumInfo_ {                                                                 \
        static constexpr std::string_view typeName = #Enum;                                  \
        static constexpr std::size_t count = 0 LIST(BM_EVENT_COUNT_);                        \
        static constexpr std::array<std::string_view, count> names = {LIST(BM_EVENT_NAME_)}; \
    };                                                                                       \
    [[maybe_unused]] constexpr Enum##EnumInfo_ BmEnumInfoOf_(Enum) {                         \
        return {};                                                                           \
    }                                                                                        \
    struct Enum##EventArgs_ {                                                                \
        using E_ = Enum;                                                                     \
        LIST(BM_EVENT_ARGS_)                                                                 \
    };                                                                                       \
    [[maybe_unused]] constexpr Enum##EventArgs_ BmEventArgsOf_(Enum) {                       \
        return {};                                                                           \
    }

// The arguments declared for the event value Ev; an undeclared value does not compile.
template <auto Ev>
using EventArgsOf = decltype(decltype(BmEventArgsOf_(Ev))::Of(std::integral_constant<decltype(Ev), Ev>{}));
