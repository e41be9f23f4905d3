/*
 * Joins a program's name to the build's version, which reads "unknown" when the build defines
 * none.
 */
#include "platform/device/AppInfo.h"

#ifndef BRINDLEMOOR_VERSION
#define BRINDLEMOOR_VERSION "unknown"
#endif

namespace AppInfo {
std::string_view Version() {
    return BRINDLEMOOR_VERSION;
}

std::string VersionLine(std::string_view program) {
    return std::string(program).append(" ").append(Version()).append("\n");
}
}  // namespace AppInfo
