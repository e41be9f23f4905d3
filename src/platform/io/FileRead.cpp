/*
 * Reads a whole file into memory, or only checks that it could be read, within a size limit set by
 * the caller. Read and Check both go through Open, which opens the path first and then examines
 * the descriptor, so the checks apply to the very file that is read. A successful Open hands the
 * descriptor to its caller, who must close it. Every failure fills in a kind, an errno value and a
 * message, and leaves bytes empty.
 */
#include "platform/io/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace FileRead {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Opens without waiting (a pipe would block until a writer came) and checks what was opened.
Result Open(const std::filesystem::path& path, std::size_t maxBytes, int& fd, std::size_t& size) {
    Result result;
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal just by being
    // opened, and O_CLOEXEC keeps the descriptor out of programs started later.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.errorNumber = errno;
        result.failure = errno == ENOENT ? Failure::Missing : Failure::Unreadable;
        result.error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    // The type is tested before the size, because st_size is a length in bytes only for regular
    // files here.
    if (::fstat(fd, &info) != 0) {
        result.errorNumber = errno;
        result.failure = Failure::Unreadable;
        result.error = "cannot read " + path.string() + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.errorNumber = EINVAL;
        result.failure = Failure::NotAFile;
        result.error = path.string() + " is " + KindOf(info.st_mode) + ", not a file that can be read";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.errorNumber = EFBIG;
        result.failure = Failure::TooLarge;
        result.error = path.string() + " is " + SizeInWords(static_cast<std::size_t>(info.st_size)) +
                       ", more than the " + SizeInWords(maxBytes) + " such a file may have";
    }
    if (!result) {
        ::close(fd);
        // Tells Check that there is nothing left to close.
        fd = -1;
        return result;
    }
    size = static_cast<std::size_t>(info.st_size);
    return result;
}

}  // namespace

Result Read(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = -1;
    std::size_t size = 0;
    Result result = Open(path, maxBytes, fd, size);
    if (!result) return result;
    // Read to the bound, not to the size seen: a file that grows meanwhile is refused, not followed.
    result.bytes.resize(size + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == result.bytes.size()) {
            // A full buffer larger than the bound proves the file is too long. With a bound of
            // 1000 and a start of 101, the buffer grows to 203, 407, 815 and at last 1001, never
            // further.
            if (result.bytes.size() > maxBytes) break;
            result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() * 2 + 1));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + have, result.bytes.size() - have);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.errorNumber = errno;
            result.failure = Failure::Unreadable;
            result.error = "cannot read " + path.string() + ": " + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A read error found in the loop keeps its own failure and message.
    if (result && have > maxBytes) {
        result.errorNumber = EFBIG;
        result.failure = Failure::TooLarge;
        result.error = path.string() + " grew past the " + SizeInWords(maxBytes) + " such a file may have";
    }
    if (!result) {
        result.bytes.clear();
        return result;
    }
    // Cuts off the unused room, and also the rest of a file that shrank after Open.
    result.bytes.resize(have);
    return result;
}

// Reports the state at this moment only; the descriptor is closed again, and a later open by name
// may find something else.
Result Check(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = -1;
    std::size_t size = 0;
    Result result = Open(path, maxBytes, fd, size);
    if (fd >= 0) ::close(fd);
    return result;
}

std::string SizeInWords(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    // The fraction is cut, not rounded: 1572864 bytes leave 524288, times 10 and shifted is 5, so
    // "1.5 MiB". One byte over 4 MiB reads "4.0 MiB", which differs from the exact "4 MiB".
    if (bytes >= (std::size_t{1} << 20))
        return std::to_string(bytes >> 20) + "." +
               std::to_string((bytes % (std::size_t{1} << 20)) * 10 >> 20) + " MiB";
    if (bytes >= 1024) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace FileRead
