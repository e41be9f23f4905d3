/*
 * Parses the simulator's output into one JSON value per line and looks fields up in it. Lookups
 * can be chained without checks, because a missing key gives an empty value.
 */
#pragma once
// Reading the answer lines of brindlemoor-sim.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/Json.h"

namespace sim_answers {

// A line that does not parse is skipped and moves later answers down by one, so check the size
// before indexing.
inline std::vector<JsonValue> Answers(const std::string& out) {
    std::vector<JsonValue> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (auto v = ParseJson(line)) answers.push_back(*v);
    return answers;
}

// The result refers into v or to the shared empty value, so v must outlive it.
inline const JsonValue& At(const JsonValue& v, std::string_view key) {
    static const JsonValue none;
    const JsonValue* found = v.Find(key);
    return found ? *found : none;
}

inline const JsonValue& Saved(const JsonValue& state, std::string_view field) {
    return At(At(state, "saved"), field);
}

inline std::vector<std::string> Strings(const JsonValue& v, std::string_view key) {
    std::vector<std::string> out;
    // Items that are not strings are kept in their printed form.
    for (const auto& i : At(v, key).items)
        out.push_back(i.kind == JsonValue::Kind::String ? i.text : i.Describe());
    return out;
}

inline bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace sim_answers
