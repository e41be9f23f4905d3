/*
 * Keeps string preferences in memory and mirrors them in one XML file. The constructor loads the
 * file, getters read only the map, and each change rewrites the whole file through WriteFile. That
 * replaces the store in one step but does not wait for the device; Flush does. A file that cannot
 * be read or understood is moved aside by KeepDamagedFileAside, and if that fails, _mustNotWrite
 * blocks later writes. In the web build, WebStorage also has to be told of changes when the folder
 * is one it keeps.
 */
#include "platform/io/PlayerPrefs.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <pugixml.hpp>

#include "platform/io/PugiStringWriter.h"

#include "platform/io/Crypto.h"
#include "platform/io/FileRead.h"

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebStorage.h"
#endif

namespace {

constexpr const char* RootName = "PlayerPrefs";
constexpr const char* EntryName = "pref";

// Reads errno, so it must run before another call can change it.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes from the start of the file and carries on after partial writes. It does not shorten a
// longer file; the caller has to do that.
bool WriteAllAt(int fd, std::string_view data) {
    off_t offset = 0;
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// Makes `to` name the new file in one step; the old one is left under `from`.
bool ExchangeOrRename(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return true;
    // No store yet, or a file system that cannot exchange.
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
    // This also replaces the store in one step, but leaves nothing under the old name.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

Status SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return MakeError(SystemError("cannot open", path));
    const bool synced = ::fsync(fd) == 0;
    // Closing may change errno, and the message below needs the value fsync left.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    if (!synced) return MakeError(SystemError("cannot flush", path));
    return Status::Ok();
}

// UTC, without characters that are awkward in file names. It is exact only to the second, so
// callers add a number when a name is taken.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

// _file is built from _folder, so _folder must stay declared before it in the class.
PlayerPrefs::PlayerPrefs(std::filesystem::path folder, Access access)
    : _folder(std::move(folder)), _file(_folder / FileName), _readOnly(access == Access::ReadOnly) {
    if (!_readOnly) {
        // The error is not looked at here: without the folder, the first write fails and reports
        // it.
        std::error_code ec;
        std::filesystem::create_directories(_folder, ec);
    }
#ifdef __EMSCRIPTEN__
    _inBrowserStorage = WebStorage::Keeps(_folder.string());
#endif
    Load();
}

// Fills _values only after the whole file has passed, so a damaged file never leaves half its
// entries behind. A missing file is a normal empty store.
void PlayerPrefs::Load() {
    FileRead::Result read = FileRead::Read(_file, MaxFileSize);
    if (read.failure == FileRead::Failure::Missing) return;
    if (!read) {
        KeepDamagedFileAside(read.error);
        return;
    }
    const std::string* text = &read.bytes;
    // Values are read back exactly: no line-end or white-space conversion.
    pugi::xml_document document;
    // With parse_escapes alone, comments and the XML declaration are skipped, so only elements
    // remain at the top level.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text->data(), text->size(), pugi::parse_escapes, pugi::encoding_utf8);
    if (!parsed) {
        KeepDamagedFileAside(_file.string() + " is damaged: " + parsed.description());
        return;
    }
    pugi::xml_node root = document.document_element();
    // A second top-level element makes next_sibling() non-null, and the file is then refused.
    if (std::string_view(root.name()) != RootName || root.next_sibling()) {
        KeepDamagedFileAside(_file.string() + " is damaged: it is not a preferences file");
        return;
    }
    // The transparent comparison lets lookups take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> values;
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        pugi::xml_attribute key = entry.attribute("key");
        pugi::xml_attribute value = entry.attribute("value");
        // The emplace comes last, so it runs only when both attributes exist; it fails on a
        // repeated key.
        if (std::string_view(entry.name()) != EntryName || !key || !value ||
            !values.emplace(key.value(), value.value()).second) {
            // A refused entry has not been added, so size() + 1 is its position: a third entry
            // that repeats a key finds two values and is called entry 3.
            KeepDamagedFileAside(_file.string() + " is damaged: entry " + std::to_string(values.size() + 1) +
                                 " is not a single key with a value");
            return;
        }
    }
    _values = std::move(values);
}

// Renames the file so that the next write cannot replace contents someone may want to recover.
// Opened read-only, the store only records the reason.
void PlayerPrefs::KeepDamagedFileAside(const std::string& why) {
    _openError = why;
    if (_readOnly) return;
    std::filesystem::path aside = _file;
    aside += ".damaged-" + TimeStamp();
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = _file;
        aside += ".damaged-" + TimeStamp() + "-" + std::to_string(n);
    }
    if (::rename(_file.c_str(), aside.c_str()) != 0) {
        _openError += "; " + SystemError("cannot move it aside, so it is left untouched:", _file);
        // The damaged file still has the store's name, so WriteFile must refuse from now on or it
        // would be replaced.
        _mustNotWrite = true;
        return;
    }
    _damagedFileKeptAs = aside;
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

// Only a missing key gives the default; a value stored as empty text comes back empty.
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(defaultValue) : it->second;
}

Status PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // XML holds UTF-8 text without NUL characters.
    if (!Crypto::IsValidUtf8(key) || !Crypto::IsValidUtf8(value) ||
        key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos)
        return MakeError("preferences hold only UTF-8 text without NUL characters");
    // The map changes before the file does. If the write fails, the new value stays in memory and
    // goes out with the next write that succeeds.
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    return WriteFile();
}

Status PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Nothing changed, so the file is not rewritten.
    if (it == _values.end()) return Status::Ok();
    _values.erase(it);
    return WriteFile();
}

Status PlayerPrefs::WriteFile() {
    if (_readOnly) return MakeError("the preferences in " + _folder.string() + " are open read-only");
    if (_mustNotWrite) return MakeError(_openError);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child(RootName);
    for (const auto& [key, value] : _values) {
        pugi::xml_node entry = root.append_child(EntryName);
        entry.append_attribute("key").set_value(key.data(), key.size());
        entry.append_attribute("value").set_value(value.data(), value.size());
    }
    _buffer.clear();
    PugiStringWriter writer(_buffer);
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);

    // The new contents go to the file beside the store, which then trades places with the store in
    // one step. The file beside it is overwritten in place, never truncated to nothing, and the store
    // is never renamed over: ext4 starts writing back to the device on both, which would cost a
    // few hundred microseconds on every change. Durability is what Flush() is for.
    std::filesystem::path beside = _file;
    beside += ".new";
    // Mode 0600 lets only the owner read a newly made file. O_NONBLOCK avoids waiting on a pipe of
    // that name, and O_NOFOLLOW refuses a symbolic link.
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) return MakeError(SystemError("cannot write", beside));
    // The file may hold longer contents from before, so it is cut after writing: 300 new bytes
    // over 500 old ones leave 200 to remove.
    bool written = WriteAllAt(fd, _buffer) && ::ftruncate(fd, static_cast<off_t>(_buffer.size())) == 0;
    const int writeErrno = errno;
    // A failed close also counts as a failed write and keeps its own errno; otherwise the errno of
    // the earlier failure is put back for the message.
    if (::close(fd) != 0 && written)
        written = false;
    else if (!written)
        errno = writeErrno;
    if (!written) return MakeError(SystemError("cannot write", beside));
    // Up to here the store itself is untouched, so a failure leaves the previous contents in
    // place.
    if (!ExchangeOrRename(beside, _file)) return MakeError(SystemError("cannot replace", _file));
    _unflushed = true;
    _besideLeft = true;
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory until copied: a reload must not lose a change.
    if (_inBrowserStorage) WebStorage::Changed();
#endif
    return Status::Ok();
}

Status PlayerPrefs::Flush() {
#ifdef __EMSCRIPTEN__
    if (_inBrowserStorage) {
        // A copy that failed is tried again at the next flush, changed or not.
        if (_unflushed || !WebStorage::Problem().empty()) WebStorage::Persist();
        _unflushed = false;
        return Status::Ok();
    }
#endif
    if (_unflushed) {
        // Flushing the file secures its contents; flushing the folder then secures the name that
        // now points to them.
        Status synced = SyncPath(_file, O_RDONLY);
        if (synced) synced = SyncPath(_folder, O_RDONLY | O_DIRECTORY);
        _flushError = synced ? std::string() : synced.ErrorMessage();
        // _unflushed stays set, so the next Flush tries again.
        if (!synced) return synced;
        _unflushed = false;
    }
    // Once the store is on the device the previous contents beside it are of no use; the player's
    // folder keeps only the store. The next change makes the file beside it afresh.
    if (_besideLeft) {
        std::filesystem::path beside = _file;
        beside += ".new";
        // After a plain rename there is no such file, so ENOENT counts as done. Another failure
        // leaves the flag set for the next Flush and is not reported.
        if (::unlink(beside.c_str()) == 0 || errno == ENOENT) _besideLeft = false;
    }
    return Status::Ok();
}

// With browser storage Flush returns success even if the copy failed, so this is where such a
// problem shows. Elsewhere it is the message of the last sync, empty once one succeeds.
std::string PlayerPrefs::FlushError() const {
#ifdef __EMSCRIPTEN__
    if (_inBrowserStorage) return WebStorage::Problem();
#endif
    return _flushError;
}

// Saves bytes under a new name in the preferences folder and returns the path. Unlike WriteFile,
// it waits for the device before reporting success.
Expected<std::filesystem::path> PlayerPrefs::KeepAside(std::string_view name, std::string_view bytes) {
    if (_readOnly) return MakeError("the preferences in " + _folder.string() + " are open read-only");
    const std::string stem = std::string(name) + "-" + TimeStamp();
    std::filesystem::path path = _folder / stem;
    int fd = -1;
    for (int n = 1; n < 1000; ++n) {
        // O_EXCL fails if the name exists, so an earlier copy is never overwritten. A taken name
        // leads to the suffixes -1, -2 and so on; a different error ends the search at once.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) break;
        path = _folder / (stem + "-" + std::to_string(n));
    }
    if (fd < 0) return MakeError(SystemError("cannot write", path));
    bool written = WriteAllAt(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 && written)
        written = false;
    else if (!written)
        errno = writeErrno;
    if (!written) {
        // The message is built before unlink, which could change errno.
        const Error error{SystemError("cannot write", path)};
        ::unlink(path.c_str());
        return error;
    }
    // The new name is itself an entry in the folder, which needs its own flush to last.
    if (Status folder = SyncPath(_folder, O_RDONLY | O_DIRECTORY); !folder)
        return MakeError(folder.ErrorMessage());
#ifdef __EMSCRIPTEN__
    if (_inBrowserStorage) WebStorage::Changed();
#endif
    return path;
}

// SDL returns a string that the caller must release, so it is copied into a path before SDL_free.
Expected<std::filesystem::path> PlayerPrefs::DefaultFolder() {
    char* path = SDL_GetPrefPath("Brindlemoor", "Brindlemoor");
    if (path == nullptr) return MakeError(std::string("no data folder for the player: ") + SDL_GetError());
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
