#pragma once
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Enum.h"
#include "platform/engine/Random.h"

// A name that is no member of the enumeration asked for.
class EnumParseError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Small helpers used across the game as if they were methods of the containers and engine types.
namespace Extension {

// Permutes in place from a seed drawn from the global random source; fewer than two items stay.
template <class T>
void Shuffle(std::span<T> items) {
    SeededRandom rng(Random::Range(-10000, 10000));
    if (items.size() < 2) return;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = rng.Next(i, count);
        std::swap(items[i], items[j]);
    }
}
template <class T>
void Shuffle(std::vector<T>& items) {
    Shuffle(std::span<T>(items));
}
template <class T>
std::vector<T>& ShuffleAndReturn(std::vector<T>& items) {
    Shuffle(items);
    return items;
}

template <class T>
std::vector<T>& AddAndReturn(std::vector<T>& list, T item) {
    list.push_back(std::move(item));
    return list;
}
template <class T>
std::vector<T>& AddRangeAndReturn(std::vector<T>& list, const std::vector<T>& added) {
    list.insert(list.end(), added.begin(), added.end());
    return list;
}
template <class T>
std::vector<T>& RemoveAndReturn(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
    return list;
}

// The zero value for a missing or empty list, otherwise a uniformly chosen item.
template <class T>
T GetRandomFromList(const std::vector<T>* list) {
    if (list == nullptr || list->empty()) return T{};
    return (*list)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list->size())))];
}
template <class T>
T GetRandomFromList(const std::vector<T>& list) {
    return GetRandomFromList(&list);
}
template <class T>
T GetRandomFromArray(std::span<const T> array) {
    if (array.empty()) return T{};
    return array[static_cast<std::size_t>(Random::Range(0, static_cast<int>(array.size())))];
}

template <class E>
E GetRandomEnumValue() {
    return static_cast<E>(Random::Range(0, static_cast<int>(EnumTraits<E>::count)));
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Member by name, letter case ignored; throws EnumParseError for a name that is no member.
template <class E>
E ParseEnum(std::string_view value) {
    for (std::size_t i = 0; i < EnumTraits<E>::count; ++i)
        if (EqualsIgnoreCase(EnumTraits<E>::names[i], value)) return static_cast<E>(static_cast<int32_t>(i));
    throw EnumParseError("'" + std::string(value) + "' is not a " + std::string(EnumTraits<E>::typeName));
}

std::string SubString(const std::string& s, std::size_t maxLength);
std::vector<std::string> SplitLines(const std::string& s);
int ToInt(const std::string& s);
float ToFloat(const std::string& s);
std::string ToASCII(const std::string& s);
// "mm:ss.hh", minutes capped at 99.
std::string ToTimeString(float timeInSecond);
std::string ToString(const std::map<std::string, std::string>& map);
float ClampAngle(float angle);
bool IsEqual(float angle, float otherAngle);

}  // namespace Extension
