#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Pictures, sounds and fonts of the game that could not be used. A picture that cannot be read
// draws as nothing and a sound is silent, which a player cannot tell from a bug: each problem is
// said once in the log and kept here for the screen to tell.
namespace MediaProblems {

// Says it in the log the first time; later reports of the same problem are dropped.
void Report(const std::string& problem);
const std::vector<std::string>& All();
// How many problems the screen has already told.
std::size_t Told();
void MarkTold();
void Clear();

}  // namespace MediaProblems
