#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/TileType.h"
#include "platform/io/Expected.h"

// One command line, read and checked; running it is the simulator's.
struct SimCommand {
    enum class Kind {
        State,
        Frames,
        Play,
        Tap,
        Press,
        Drag,
        Scene,
        Raise,
        Deal,
        Set,
        Net,
        Ad,
        Advertise,
        Shot,
        Touch,
        Where,
        Key,
        Wheel,
        Hover
    };
    Kind kind = Kind::State;
    // Frames, and wait in whole frames of 1/60 s.
    int frames = 0;
    // Play: map and level; Tap: the tile id in first.
    int32_t first = 0;
    int32_t second = 0;
    // Drag: how far in pixels and for how long; Touch and Hover: the screen point in dx, dy; Wheel:
    // notches in dy.
    double dx = 0;
    double dy = 0;
    double seconds = 0;
    // Press, Drag and Where: the object name; Scene: the scene; Shot: the file; Raise: the event; Set: the
    // property; Ad and Advertise: the kind asked for (empty when none is given); Key: the key as the game
    // names it.
    std::string name;
    // Raise: the number given after the event, if any; whether the event takes it is the game's.
    std::optional<int32_t> argument;
    // Deal: the types in board order.
    std::vector<TileType> types;
    // Set: the new value, of the property's type; Net: on or off.
    int32_t intValue = 0;
    bool boolValue = false;
};

// The words of a line, split at white space; none for a blank line or a comment.
std::optional<std::vector<std::string>> SplitSimLine(std::string_view line);

// The command the words give, or the message of the error line that answers them.
Expected<SimCommand> ParseSimCommand(const std::vector<std::string>& words);

// Whole numbers as the commands take them: plain decimal, an optional "-".
std::optional<int32_t> ParseSimInt32(std::string_view text);
