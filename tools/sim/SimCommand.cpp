/*
 * Turns one line of simulator input into a checked SimCommand and runs nothing itself.
 * SplitSimLine cuts the line into words; ParseSimCommand picks a branch by the first word, checks
 * the number of arguments and converts them with the small parsers at the top, which return
 * nothing for bad text. A branch fills just the fields its kind uses and leaves the others at
 * their defaults, or returns the message to show. No state is kept between calls. Checks that need
 * the running game, such as whether an object exists, are left to the code that runs the command.
 */
#include "SimCommand.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "progress/SavedData.h"

namespace {
constexpr double FramesPerSecond = 60.0;
// Small enough for the cast to int in the frames command. The limit on wait fits as well: 100000 s
// at 60 frames a second is 6000000 frames.
constexpr long long MaxFrames = 10'000'000;
constexpr double MaxWaitSeconds = 100'000;

std::optional<long long> ParseInt(std::string_view s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end has to be compared as
    // well: "12a" would otherwise pass as 12. Empty text, a leading "+" and numbers too large for
    // 64 bits are refused through ec.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Decimal numbers such as 2, -0.5 or 1e-3; no hexadecimal, no inf or nan.
std::optional<double> ParseSeconds(const std::string& s) {
    // strtod alone would also accept leading blanks, "inf" and "0x10"; none of these gets past
    // this set of characters.
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The end test refuses text such as "1-2" or "1e", where strtod stops early. The finite test
    // refuses "1e999", which passes the character test but overflows to infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

Error Usage(const char* form) {
    return MakeError(std::string("usage: ") + form);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<int32_t> ParseSimInt32(std::string_view text) {
    auto v = ParseInt(text);
    // Compared while still 64 bits wide, so 2147483648 is refused instead of wrapping round to a
    // negative number.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<std::vector<std::string>> SplitSimLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        std::size_t end = i;
        while (end < line.size() && !IsSpace(line[end])) ++end;
        // Blanks at the end of the line leave end equal to i, and so add no empty word.
        if (end > i) words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    // Only the start of the first word marks a comment; a "#" further along the line is part of an
    // ordinary word.
    if (words.empty() || words[0][0] == '#') return std::nullopt;
    return words;
}

Expected<SimCommand> ParseSimCommand(const std::vector<std::string>& w) {
    if (w.empty()) return MakeError("no command");
    const std::string& c = w[0];
    // The number of arguments, without the command itself. The branches test n before touching
    // w[1] and beyond, so a short line leads to a usage message and not to a read past the end.
    const std::size_t n = w.size() - 1;
    SimCommand command;

    if (c == "state") {
        if (n != 0) return Usage("state");
        command.kind = SimCommand::Kind::State;
        return command;
    }
    if (c == "frames") {
        auto count = n == 1 ? ParseInt(w[1]) : std::nullopt;
        if (!count || *count < 0 || *count > MaxFrames) return Usage("frames N (a whole number, 0 or more)");
        command.kind = SimCommand::Kind::Frames;
        command.frames = static_cast<int>(*count);
        return command;
    }
    if (c == "wait") {
        auto seconds = n == 1 ? ParseSeconds(w[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > MaxWaitSeconds) return Usage("wait SECONDS (0 or more)");
        command.kind = SimCommand::Kind::Frames;
        // Part of a frame counts as a whole one: 0.02 s is 1.2 frames and becomes 2. The small
        // subtraction stops a rounding error just above a whole number from adding a frame, so 0.5
        // s stays at 30.
        command.frames = static_cast<int>(std::ceil(*seconds * FramesPerSecond - 1e-6));
        if (command.frames < 0) command.frames = 0;
        return command;
    }
    if (c == "play") {
        auto map = n == 2 ? ParseSimInt32(w[1]) : std::nullopt;
        auto level = n == 2 ? ParseSimInt32(w[2]) : std::nullopt;
        if (!map || !level) return Usage("play MAP LEVEL");
        command.kind = SimCommand::Kind::Play;
        command.first = *map;
        command.second = *level;
        return command;
    }
    if (c == "tap") {
        auto id = n == 1 ? ParseSimInt32(w[1]) : std::nullopt;
        if (!id) return Usage("tap TILE_ID");
        command.kind = SimCommand::Kind::Tap;
        command.first = *id;
        return command;
    }
    if (c == "press") {
        if (n != 1) return Usage("press OBJECT_NAME");
        // The line was split at white space, so a name given here is a single word.
        command.kind = SimCommand::Kind::Press;
        command.name = w[1];
        return command;
    }
    if (c == "drag") {
        auto dx = n >= 3 ? ParseSeconds(w[2]) : std::nullopt;
        auto dy = n >= 3 ? ParseSeconds(w[3]) : std::nullopt;
        // Without a fourth argument the drag lasts 0.25 s. Five or more also land on that default
        // but are refused by the count below.
        auto seconds = n == 4 ? ParseSeconds(w[4]) : std::optional<double>(0.25);
        if (n < 3 || n > 4 || !dx || !dy || !seconds || *seconds < 0 || *seconds > 60 ||
            std::fabs(*dx) > 1e5 || std::fabs(*dy) > 1e5)
            return Usage("drag OBJECT_NAME DX DY [SECONDS]");
        command.kind = SimCommand::Kind::Drag;
        command.name = w[1];
        command.dx = *dx;
        command.dy = *dy;
        command.seconds = *seconds;
        return command;
    }
    if (c == "touch") {
        // ParseSeconds serves here as the general reader of decimal numbers; the values are pixels
        // and may be negative.
        auto x = n == 2 ? ParseSeconds(w[1]) : std::nullopt;
        auto y = n == 2 ? ParseSeconds(w[2]) : std::nullopt;
        if (!x || !y || std::fabs(*x) > 1e5 || std::fabs(*y) > 1e5) return Usage("touch X Y (screen pixels)");
        command.kind = SimCommand::Kind::Touch;
        command.dx = *x;
        command.dy = *y;
        return command;
    }
    if (c == "where") {
        if (n != 1) return Usage("where OBJECT_NAME");
        command.kind = SimCommand::Kind::Where;
        command.name = w[1];
        return command;
    }
    if (c == "scene") {
        if (n != 1) return Usage("scene NAME");
        command.kind = SimCommand::Kind::Scene;
        command.name = w[1];
        return command;
    }
    if (c == "raise") {
        if (n < 1 || n > 2) return Usage("raise EVENT [INT]");
        command.kind = SimCommand::Kind::Raise;
        command.name = w[1];
        if (n == 2) {
            command.argument = ParseSimInt32(w[2]);
            if (!command.argument) return MakeError("not a whole number: " + w[2]);
        }
        return command;
    }
    if (c == "deal") {
        // No words at all give an empty list, which is accepted here. The number of types is
        // compared with the board when the command is run.
        command.kind = SimCommand::Kind::Deal;
        for (std::size_t i = 1; i <= n; ++i) {
            auto t = EnumFromName<TileType>(w[i]);
            if (!t) return MakeError("not a tile type: " + w[i]);
            command.types.push_back(*t);
        }
        return command;
    }
    if (c == "set") {
        if (n != 2) return Usage("set FIELD VALUE");
        command.kind = SimCommand::Kind::Set;
        command.name = w[1];
        std::optional<std::string> answer;
        bool found = false;
        // The visit cannot be stopped and a return leaves only the lambda. Hence found makes the
        // remaining fields pass by, and an error is kept in answer until the visit is over.
        SavedData::ForEachField([&](const auto& field) {
            if (found || w[1] != field.name) return;
            found = true;
            if constexpr (std::is_same_v<typename std::decay_t<decltype(field)>::Type, bool>) {
                if (w[2] != "true" && w[2] != "false") answer = w[1] + " takes true or false";
                command.boolValue = w[2] == "true";
            } else {
                auto v = ParseSimInt32(w[2]);
                if (!v) answer = w[1] + " takes a whole number";
                // The 0 put in for bad text goes no further, since answer is then set and the
                // command is dropped.
                command.intValue = v.value_or(0);
            }
        });
        if (!found) return MakeError("no such field: " + w[1]);
        if (answer) return MakeError(*answer);
        return command;
    }
    if (c == "net") {
        if (n != 1 || (w[1] != "on" && w[1] != "off")) return Usage("net on|off");
        command.kind = SimCommand::Kind::Net;
        command.boolValue = w[1] == "on";
        return command;
    }
    if (c == "ad") {
        if (n != 1) return Usage("ad earn|close|fail-show|fail-load|manual|late-reward|player");
        command.kind = SimCommand::Kind::Ad;
        // The word is passed on unchecked; Simulator::Command refuses a mode it has no settings
        // for.
        command.name = w[1];
        return command;
    }
    if (c == "advertise") {
        command.kind = SimCommand::Kind::Advertise;
        // With no word, or with more than one, the name stays empty, and Simulator::Advertise
        // answers that with its usage message.
        if (n == 1) command.name = w[1];
        return command;
    }
    if (c == "shot") {
        if (n != 1) return Usage("shot FILE.png");
        command.kind = SimCommand::Kind::Shot;
        command.name = w[1];
        return command;
    }
    return MakeError("unknown command: " + c);
}
