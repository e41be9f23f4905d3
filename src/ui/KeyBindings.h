#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/rules/Booster.h"
#include "platform/engine/Keys.h"

// What a key does in the game. Each one does exactly what the control it stands for does.
enum class KeyAction {
    // Closes the pop-up on top; without one, pauses a level, or asks before leaving from home.
    Back,
    Pause,
    Rewind,
    Hint,
    Reload,
    // Presses the main button of the pop-up on top (at home, without one: Play).
    MainButton,
    PreviousPage,
    NextPage,
    Fullscreen,
    HowToPlay
};

struct KeyBinding {
    std::string_view chord;
    KeyAction action;
};

struct KeyActionInfo {
    KeyAction action;
    // A word or two for the short list in How to Play; empty: not listed there.
    std::string_view brief;
    // What it does, for the player, after its keys.
    std::string_view what;
    // The booster whose button it presses, if any.
    std::optional<Booster> booster{};
};

namespace KeyBindings {
// Every key the game answers, in the order the player is told them.
std::span<const KeyBinding> All();
std::span<const KeyActionInfo> Actions();
std::optional<KeyAction> ActionFor(const KeyChord& chord);
std::optional<Booster> BoosterOf(KeyAction action);
// The keys of an action, as the player reads them ("Esc or Backspace").
std::string KeysOf(KeyAction action);
// One line per action: the keys, then what they do (for --help).
std::string HelpText(std::string_view indent);
// A short list for the How to Play pop-up.
std::string Summary();
}  // namespace KeyBindings
