#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Expected.h"

// The player's preferences: text values by key, kept in one file in a data folder.
//
// Every change replaces the file at once (the new contents are written to a file beside it, which
// then takes its place in one step), so a crash at any moment leaves the old or the new contents on
// disk, never a mix; where the system can exchange two files in one step, the file beside it keeps
// the previous contents. Flush() makes the file durable on the device (in the browser: copies it to
// the browser's storage); the game calls it when it pauses or quits and when a scene loads.
// A damaged file is moved aside, never deleted, and the store starts empty.
class PlayerPrefs {
  public:
    static constexpr const char* FileName = "PlayerPrefs.xml";
    // Room for the record and a few values kept aside beside it; a larger file is not ours.
    static constexpr std::size_t MaxFileSize = std::size_t{32} << 20;

    enum class Access { ReadWrite, ReadOnly };

    // Opens the store in folder, making the folder when it is missing. Read-only, it changes nothing
    // on disk: a damaged file stays where it is and every change fails.
    explicit PlayerPrefs(std::filesystem::path folder, Access access = Access::ReadWrite);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The new value holds in memory even when the file cannot be written; the error says why not.
    Status SetString(std::string_view key, std::string_view value);
    Status DeleteKey(std::string_view key);
    Status Flush();
    // Why the latest flush did not make the store durable; empty when it did. In the browser the
    // copy to its storage ends some frames after Flush(), and this tells how it went.
    std::string FlushError() const;

    // Writes bytes, whatever they are, to a new file of their own in the preferences folder, named
    // name-TIME (with a number added rather than replacing a file), durable when this returns.
    // For what the store cannot hold: bytes that are not UTF-8 text, or too many of them.
    Expected<std::filesystem::path> KeepAside(std::string_view name, std::string_view bytes);

    const std::filesystem::path& FilePath() const { return _file; }
    // Where a damaged file found at opening was moved to.
    const std::optional<std::filesystem::path>& DamagedFileKeptAs() const { return _damagedFileKeptAs; }
    // Why the file could not be read or moved aside at opening; empty when all went well.
    const std::string& OpenError() const { return _openError; }

    // The player's data folder of the platform.
    static Expected<std::filesystem::path> DefaultFolder();

  private:
    void Load();
    void KeepDamagedFileAside(const std::string& why);
    Status WriteFile();

    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::map<std::string, std::string, std::less<>> _values;
    std::optional<std::filesystem::path> _damagedFileKeptAs;
    std::string _openError;
    bool _readOnly = false;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool _mustNotWrite = false;
    bool _unflushed = false;
    // The file beside the store holds the previous contents since the last change.
    bool _besideLeft = false;
    // The browser's storage keeps a copy of the folder (there the files themselves are in memory).
    bool _inBrowserStorage = false;
    std::string _flushError;
    std::string _buffer;
};
