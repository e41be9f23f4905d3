#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/io/Expected.h"

// Reading the game's own files (the record, levels, layouts, pictures, sounds, fonts) safely: only a
// regular file is read, and only when it is no larger than the caller's bound, checked before a byte
// is read. A named pipe, a device (a link to /dev/zero), a folder or an oversized file is an error
// at once, never a wait or a read without end.
namespace FileRead {

enum class Failure { None, Missing, NotAFile, TooLarge, Unreadable };

struct Result {
    std::string bytes;
    Failure failure = Failure::None;
    std::string error;  // names the path and what is wrong with it
    int errorNumber = 0;
    explicit operator bool() const { return failure == Failure::None; }
};

Result Read(const std::filesystem::path& path, std::size_t maxBytes);
// The same checks without the read, for files a library opens itself (streamed music).
Result Check(const std::filesystem::path& path, std::size_t maxBytes);

// "4 MiB", "800 KiB", "12 bytes".
std::string SizeInWords(std::size_t bytes);

}  // namespace FileRead
