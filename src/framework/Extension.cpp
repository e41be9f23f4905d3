/*
 * Text, number and angle helpers that keep no state between calls. ToInt and ToFloat share
 * ParseOrZero, which reports every failure as 0, so a caller cannot tell bad text from a real
 * zero. FromChars hides whether the standard library can read floating-point numbers itself.
 */
#include "framework/Extension.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace Extension {

std::string SubString(const std::string& s, std::size_t maxLength) {
    return s.size() <= maxLength ? s : s.substr(0, maxLength);
}

std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty line gives end == start and is dropped: "a\n\nb" yields "a" and "b". When no
    // newline is left, end becomes s.size(), so the next start lies past it and the loop ends.
    while (start <= s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        if (end > start) lines.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

namespace {
template <class T>
std::from_chars_result FromChars(const char* begin, const char* end, T& value) {
#if !defined(__cpp_lib_to_chars)
    // Older standard libraries (emscripten's) read only whole numbers this way; strtod reads the
    // same decimal forms once the ones from_chars refuses (blanks, signs, hexadecimal) are kept out.
    if constexpr (std::is_floating_point_v<T>) {
        const char* digits = begin < end && *begin == '-' ? begin + 1 : begin;
        if (digits == end || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)) ||
            (digits + 1 < end && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
            return {begin, std::errc::invalid_argument};
        // strtod and its kin need a terminating zero, which the range begin to end does not
        // promise, so they read a copy.
        const std::string text(begin, end);
        char* stop = nullptr;
        // The strto functions set errno on a range error but do not clear it on success, so an old
        // ERANGE would be taken for a new one.
        errno = 0;
        T parsed;
        if constexpr (std::is_same_v<T, float>)
            parsed = std::strtof(text.c_str(), &stop);
        else if constexpr (std::is_same_v<T, double>)
            parsed = std::strtod(text.c_str(), &stop);
        else
            parsed = std::strtold(text.c_str(), &stop);
        if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
        // stop points into the copy; the same offset from begin gives the caller a position in its
        // own text.
        const char* ptr = begin + (stop - text.c_str());
        if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
        value = parsed;
        return {ptr, std::errc()};
    } else {
        return std::from_chars(begin, end, value);
    }
#else
    return std::from_chars(begin, end, value);
#endif
}

// The whole text as a number (blanks before and a plus sign allowed), or 0.
template <class T>
T ParseOrZero(const std::string& s) {
    T value = 0;
    const char* begin = s.data();
    const char* end = begin + s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin < end && *begin == '+') ++begin;
    auto [ptr, ec] = FromChars(begin, end, value);
    // Stopping early counts as failure: "12abc" leaves ptr at the "a" and gives 0, as do empty
    // text and a number out of range for T.
    if (ec != std::errc() || ptr != end) return 0;
    return value;
}
}  // namespace

int ToInt(const std::string& s) {
    return ParseOrZero<int>(s);
}

float ToFloat(const std::string& s) {
    return ParseOrZero<float>(s);
}

std::string ToASCII(const std::string& s) {
    // One "?" per UTF-8 encoded character outside ASCII.
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // Continuation bytes (10xxxxxx) match neither branch and vanish, so the two bytes C3
            // A9 become one "?".
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xC0) != 0x80) {
            out.push_back('?');
        }
    }
    return out;
}

std::string ToTimeString(float timeInSecond) {
    const double t = timeInSecond;
    long long whole = static_cast<long long>(std::floor(t));
    long long hundredths = std::llround((t - static_cast<double>(whole)) * 100.0);
    // Rounding can reach a full second: 59.999 gives whole 59 and hundredths 100, carried to 60
    // and 0. The carry must come before the minutes are split off, so that this prints "01:00.00".
    if (hundredths >= 100) {
        whole += 1;
        hundredths -= 100;
    }
    long long minutes = 0;
    if (whole >= 60) {
        minutes = whole / 60;
        whole -= minutes * 60;
        // Capped only after the seconds are reduced, so 6005 seconds print as "99:05.00".
        if (minutes > 99) minutes = 99;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%02lld", minutes, whole, hundredths);
    return buffer;
}

std::string ToString(const std::map<std::string, std::string>& map) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        // The first pair gets a blank instead of a comma, giving "{ a = 1, b = 2 }"; an empty map
        // gives "{ }".
        out += first ? " " : ", ";
        out += key + " = " + value;
        first = false;
    }
    return out + " }";
}

float ClampAngle(float angle) {
    // Infinity would never leave the loops below, since adding or subtracting 360 does not change
    // it.
    if (!std::isfinite(angle)) return angle;
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    return angle;
}

bool IsEqual(float angle, float otherAngle) {
    // Angles a whole turn apart are equal: -90 becomes 270. The comparison is exact, without a
    // tolerance.
    return angle == otherAngle || ClampAngle(angle) == ClampAngle(otherAngle);
}

}  // namespace Extension
