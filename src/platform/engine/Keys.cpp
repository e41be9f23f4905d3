/*
 * Turns a key chord into text and back. Both directions walk the same modifier table, so written
 * names follow the table's order while parsing accepts modifiers in any order. Parsing splits the
 * text at the plus signs, takes the parts before the last as modifiers and looks the last one up
 * among the key names.
 */
#include "platform/engine/Keys.h"

#include <cctype>
#include <vector>

namespace {
struct ModifierName {
    KeyModifier modifier;
    std::string_view name;
};
constexpr ModifierName kModifiers[] = {
    {KeyModifier::Ctrl, "Ctrl"}, {KeyModifier::Shift, "Shift"}, {KeyModifier::Alt, "Alt"}};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values, which a plain char can hold, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string KeyChord::Name() const {
    std::string name;
    for (const ModifierName& m : kModifiers)
        if (Has(m.modifier)) name.append(m.name).push_back('+');
    name.append(EnumName(key));
    return name;
}

std::optional<KeyChord> KeyChord::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = text.find('+', start);
        parts.push_back(
            text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    KeyChord chord;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        bool known = false;
        for (const ModifierName& m : kModifiers)
            if (SameLetters(parts[i], m.name)) {
                const auto bit = static_cast<uint8_t>(m.modifier);
                // A repeated modifier fails the whole parse: in "Ctrl+ctrl+Z" the second part
                // finds bit 1 already set.
                if (chord.modifiers & bit) return std::nullopt;
                chord.modifiers |= bit;
                known = true;
            }
        if (!known) return std::nullopt;
    }
    for (std::size_t i = 0; i < EnumTraits<Key>::count; ++i)
        if (SameLetters(parts.back(), EnumTraits<Key>::names[i])) {
            // The index becomes the key's value, so the names must stand in enumerator order,
            // counted from zero.
            chord.key = static_cast<Key>(static_cast<int32_t>(i));
            return chord;
        }
    return std::nullopt;
}
