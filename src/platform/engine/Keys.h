#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Enum.h"

// The keys the game can answer, by the names the tools use. Back is a phone's back button.
BM_ENUM(Key, Escape, Back, Backspace, Space, Return, Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End,
        Pause, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, F1, F2, F3, F4,
        F5, F6, F7, F8, F9, F10, F11, F12)

// Modifier keys held with a key, as bits.
enum class KeyModifier : uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 4 };

// One press of a key with the modifiers held: "Z", "Ctrl+Z", "Ctrl+Shift+Z", "Alt+Return".
struct KeyChord {
    Key key = Key::Escape;
    uint8_t modifiers = 0;

    bool Has(KeyModifier m) const { return (modifiers & static_cast<uint8_t>(m)) != 0; }
    bool operator==(const KeyChord&) const = default;
    // Modifiers first, always in the order Ctrl, Shift, Alt.
    std::string Name() const;
    // Case-insensitive modifiers and letters, in any order ("ctrl+z", "Shift+Ctrl+Z"); none for
    // anything else.
    static std::optional<KeyChord> Parse(std::string_view text);
};
