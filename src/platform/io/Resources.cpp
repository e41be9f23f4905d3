/*
 * Turns resource names into files on disk and reads their text. The root folder and the mounts
 * live in one shared state that S() creates on first use. A name goes through Base, which picks a
 * mounted folder or the root, and Locate then tries the extensions; LoadText reads what Locate
 * finds.
 */
#include "platform/io/Resources.h"

#include <map>
#include <system_error>

#include "platform/io/FileRead.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct State {
    std::optional<fs::path> root;
    std::map<std::string, fs::path> mounts;
};
State& S() {
    static State state;
    return state;
}

fs::path ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    // The page puts the program's files at the root of its file system.
    return fs::path("/");
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Empty when the link cannot be read, which makes FindRoot skip the folders near the program.
    return ec ? fs::path() : exe.parent_path();
}

fs::path FindRoot() {
    const fs::path exeDir = ExecutableFolder();
    if (!exeDir.empty()) {
        // For a program in /opt/game/bin this tries /opt/game/bin/assets, then /opt/game/assets.
        for (const fs::path& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
            std::error_code ec;
            if (fs::is_directory(candidate, ec)) return candidate;
        }
    }
#ifdef BRINDLEMOOR_SOURCE_ASSETS
    return fs::path(BRINDLEMOOR_SOURCE_ASSETS);
#else
    return fs::path("assets");
#endif
}

// No absolute paths or ".." in resource names: they always stay inside the assets folder.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Splits a name into the folder that serves it and the rest below that folder. With "Levels"
// mounted, "Levels/Map-1" leaves "Map-1", while "LevelsOld/Map-1" stays whole and goes to the
// root, since a '/' must follow the prefix.
fs::path Base(std::string_view path, std::string_view& rest) {
    for (const auto& [prefix, dir] : S().mounts) {
        if (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix &&
            path[prefix.size()] == '/') {
            rest = path.substr(prefix.size() + 1);
            return dir;
        }
    }
    rest = path;
    return Resources::Root();
}
}  // namespace

const fs::path& Resources::Root() {
    // The search runs once and its result is kept, unless SetRoot came first; a later SetRoot
    // replaces it.
    if (!S().root) S().root = FindRoot();
    return *S().root;
}

void Resources::SetRoot(fs::path root) {
    S().root = std::move(root);
}

void Resources::Mount(const std::string& prefix, fs::path dir) {
    S().mounts[prefix] = std::move(dir);
}

void Resources::ClearMounts() {
    S().mounts.clear();
}

fs::path Resources::PathOf(std::string_view path) {
    std::string_view rest;
    fs::path base = Base(path, rest);
    return base / fs::path(rest);
}

std::optional<fs::path> Resources::Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    std::string_view rest;
    const fs::path base = Base(path, rest);
    for (const char* ext : {"", ".json", ".txt"}) {
        // The extension is appended, not swapped, so "a.b" is tried as "a.b", "a.b.json" and
        // "a.b.txt".
        fs::path candidate = base / (std::string(rest) + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    return Locate(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string* error,
                                               std::size_t maxBytes) {
    auto file = Locate(path);
    if (!file) {
        if (error) *error = "resource not found: " + std::string(path);
        return std::nullopt;
    }
    FileRead::Result read = FileRead::Read(*file, maxBytes);
    if (!read) {
        if (error) *error = "cannot read resource " + std::string(path) + ": " + read.error;
        return std::nullopt;
    }
    return std::move(read.bytes);
}
