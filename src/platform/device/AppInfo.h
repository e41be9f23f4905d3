#pragma once
#include <string>
#include <string_view>

// What every program says of itself.
namespace AppInfo {
// The game's version, as the build gave it ("0.1").
std::string_view Version();
// The line --version prints: "brindlemoor-sim 0.1".
std::string VersionLine(std::string_view program);
}  // namespace AppInfo
