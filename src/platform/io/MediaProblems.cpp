/*
 * Keeps one list of distinct problem texts for the whole process, in order of first report, and a
 * count of how many were told, so the entries from index Told() on are the new ones.
 */
#include "platform/io/MediaProblems.h"

#include <algorithm>
#include <cstdio>

namespace MediaProblems {

namespace {
struct State {
    std::vector<std::string> problems;
    std::size_t told = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void Report(const std::string& problem) {
    auto& problems = S().problems;
    if (std::find(problems.begin(), problems.end(), problem) != problems.end()) return;
    problems.push_back(problem);
    std::fprintf(stderr, "brindlemoor: %s\n", problem.c_str());
}

const std::vector<std::string>& All() {
    return S().problems;
}

std::size_t Told() {
    return S().told;
}

void MarkTold() {
    S().told = S().problems.size();
}

void Clear() {
    S() = State();
}

}  // namespace MediaProblems
