#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Text resources shipped with the game, by path below the assets folder ("Levels/Map-1_Level-1").
// A path names a file as it is or with ".json" or ".txt" after it.
class Resources {
  public:
    // No text the game ships comes near this (levels have their own, smaller bound).
    static constexpr std::size_t MaxTextSize = std::size_t{8} << 20;
    // Pictures, sounds and fonts.
    static constexpr std::size_t MaxMediaSize = std::size_t{32} << 20;

    // The assets folder: set explicitly, else "assets" next to the program or one folder up, else the
    // source tree's assets folder of this build.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Serves every path below prefix ("Levels") from dir instead of the assets folder.
    static void Mount(const std::string& prefix, std::filesystem::path dir);
    static void ClearMounts();

    static bool Exists(std::string_view path);
    // The file's text, or nothing with error set to a message naming the path. Only a regular file
    // of at most maxBytes is read.
    static std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr,
                                               std::size_t maxBytes = MaxTextSize);
    // Where the file of this path is, if it exists.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    // The file of a path that needs no lookup of extensions (pictures, sounds, fonts).
    static std::filesystem::path PathOf(std::string_view path);
};
