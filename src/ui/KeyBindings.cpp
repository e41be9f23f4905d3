/*
 * Holds the game's key table and answers questions about it from two static arrays. One array maps
 * key chords to actions, the other gives an action its player text and perhaps a booster;
 * KeyAction joins them. Lookups walk the arrays from the front and keep no state, so row order
 * decides which match wins and what the player reads first.
 */
#include "ui/KeyBindings.h"

#include <algorithm>
#include <vector>

namespace {
// Row order matters: ActionFor takes the first matching chord, and Summary names just the first
// key of an action, so Escape must stay ahead of Backspace to be the one shown for Back.
constexpr KeyBinding kBindings[] = {
    {"Escape", KeyAction::Back},
    {"Backspace", KeyAction::Back},
    {"Back", KeyAction::Back},
    {"P", KeyAction::Pause},
    {"Pause", KeyAction::Pause},
    {"Ctrl+Z", KeyAction::Rewind},
    {"H", KeyAction::Hint},
    {"Ctrl+H", KeyAction::Hint},
    {"R", KeyAction::Reload},
    {"Return", KeyAction::MainButton},
    {"Space", KeyAction::MainButton},
    {"Left", KeyAction::PreviousPage},
    {"Up", KeyAction::PreviousPage},
    {"PageUp", KeyAction::PreviousPage},
    {"Right", KeyAction::NextPage},
    {"Down", KeyAction::NextPage},
    {"PageDown", KeyAction::NextPage},
    {"F11", KeyAction::Fullscreen},
    {"Alt+Return", KeyAction::Fullscreen},
    {"F1", KeyAction::HowToPlay},
};

constexpr KeyActionInfo kActions[] = {
    {KeyAction::Back, "back", "close the open panel; in a level, pause; at home, leave the game"},
    {KeyAction::Pause, "", "pause the level"},
    {KeyAction::Rewind, "rewind", "Rewind: take the last tile back", Booster::Rewind},
    {KeyAction::Hint, "hint", "Hint: move a matching set to the tray", Booster::Hint},
    {KeyAction::Reload, "reload", "Reload: shuffle the tiles on the board", Booster::Reload},
    {KeyAction::MainButton, "OK", "the main button of the open panel (at home: Play)"},
    {KeyAction::PreviousPage, "", "previous page of maps or levels (or the mouse wheel)"},
    {KeyAction::NextPage, "", "next page of maps or levels (or the mouse wheel)"},
    {KeyAction::Fullscreen, "full screen", "full screen on or off"},
    {KeyAction::HowToPlay, "", "how to play (at home)"},
};

// How a key is written for the player.
std::string Shown(std::string_view chord) {
    if (chord == "Escape") return "Esc";
    if (chord == "Return") return "Enter";
    if (chord == "Alt+Return") return "Alt+Enter";
    return std::string(chord);
}
}  // namespace

namespace KeyBindings {

std::span<const KeyBinding> All() {
    return kBindings;
}

std::span<const KeyActionInfo> Actions() {
    return kActions;
}

// An empty result has two causes: the action has no row, or its row names no booster, as with
// Pause.
std::optional<Booster> BoosterOf(KeyAction action) {
    for (const KeyActionInfo& info : kActions)
        if (info.action == action) return info.booster;
    return std::nullopt;
}

std::optional<KeyAction> ActionFor(const KeyChord& chord) {
    for (const KeyBinding& b : kBindings)
        if (KeyChord::Parse(b.chord) == chord) return b.action;
    return std::nullopt;
}

std::string KeysOf(KeyAction action) {
    std::vector<std::string> keys;
    for (const KeyBinding& b : kBindings)
        // A phone's back button is no key to tell a desktop player about.
        if (b.action == action && b.chord != "Back") keys.push_back(Shown(b.chord));
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The last of several keys gets "or", the ones between get a comma: "Left, Up or PageUp".
        if (i > 0) text += i + 1 == keys.size() ? " or " : ", ";
        text += keys[i];
    }
    return text;
}

std::string HelpText(std::string_view indent) {
    std::size_t width = 0;
    // A first pass finds the longest key list, so that the second can pad the shorter ones and
    // line up the descriptions.
    for (const KeyActionInfo& a : kActions) width = std::max(width, KeysOf(a.action).size());
    std::string text;
    for (const KeyActionInfo& a : kActions) {
        const std::string keys = KeysOf(a.action);
        text.append(indent).append(keys).append(width + 2 - keys.size(), ' ').append(a.what).push_back('\n');
    }
    return text;
}

std::string Summary() {
    std::string text = "Keys:";
    for (const KeyActionInfo& a : kActions) {
        if (a.brief.empty()) continue;
        // An action with a brief text must have a row in kBindings, because the found row is read
        // straight away.
        const auto first = std::find_if(std::begin(kBindings), std::end(kBindings),
                                        [&](const KeyBinding& b) { return b.action == a.action; });
        // Five is the length of "Keys:", so no dot comes before the first entry.
        if (text.size() > 5) text += " \u00b7";
        text.append(" ").append(Shown(first->chord)).append(" ").append(a.brief);
    }
    return text;
}

}  // namespace KeyBindings
