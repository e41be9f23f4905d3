/*
 * Checks that FileRead reads a regular file up to a given size and refuses everything else
 * quickly, with a failure kind and a message. A table makes one kind of path at a time in a fresh
 * folder and passes it to Read and then to Check, which must agree. A second test fixes how sizes
 * are worded.
 */
#include "platform/io/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

// Only a regular file within its bound is read; anything else is an error at once, never a wait.
TEST(FileReadTest, OnlyRegularFilesWithinTheBoundAreRead) {
    // make creates the path inside the given folder and returns it. says must occur in the error;
    // the empty text of the good cases occurs in any string and so demands nothing.
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
        FileRead::Failure failure;
        const char* says;
    };
    std::vector<Case> cases = {
        {"a file",
         [](const fs::path& d) {
             // Ten bytes fill the bound of 10 exactly and are still read; the eleven of the case
             // below are not.
             WriteFile(d / "f", "0123456789");
             return d / "f";
         },
         FileRead::Failure::None, ""},
        {"an empty file",
         [](const fs::path& d) {
             WriteFile(d / "f", "");
             return d / "f";
         },
         FileRead::Failure::None, ""},
        {"a file one byte over",
         [](const fs::path& d) {
             WriteFile(d / "f", "0123456789A");
             return d / "f";
         },
         FileRead::Failure::TooLarge, "more than the 10 bytes"},
        {"a missing file", [](const fs::path& d) { return d / "none"; }, FileRead::Failure::Missing,
         "cannot read"},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "dir");
             return d / "dir";
         },
         FileRead::Failure::NotAFile, "is a folder"},
        {"a link to a device without end",
         [](const fs::path& d) {
             // The link is followed and its target is judged. /dev/zero never ends, so reading
             // until the end would never return.
             fs::create_symlink("/dev/zero", d / "zero");
             return d / "zero";
         },
         FileRead::Failure::NotAFile, "is a device"},
    };
#ifndef __EMSCRIPTEN__
    // Node's file system makes no named pipes.
    cases.push_back({"a named pipe no one writes to",
                     [](const fs::path& d) {
                         ::mkfifo((d / "pipe").c_str(), 0600);
                         // Opening a pipe for reading normally waits until someone opens it for
                         // writing, and here no one does. The time limit below would show such a
                         // wait.
                         return d / "pipe";
                     },
                     FileRead::Failure::NotAFile, "is a named pipe"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path path = c.make(temp.Path());
        const auto begun = std::chrono::steady_clock::now();
        const FileRead::Result read = FileRead::Read(path, 10);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
        EXPECT_EQ(read.failure, c.failure) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        if (read) {
            EXPECT_EQ(read.bytes, ReadFile(path));
        } else {
            // A refused file must not hand over a part of its bytes.
            EXPECT_TRUE(read.bytes.empty());
            EXPECT_NE(read.error.find(path.string()), std::string::npos) << "the message names the path";
        }
        EXPECT_EQ(FileRead::Check(path, 10).failure, c.failure);
    }
}

TEST(FileReadTest, SizesInWords) {
    EXPECT_EQ(FileRead::SizeInWords(1), "1 byte");
    EXPECT_EQ(FileRead::SizeInWords(800), "800 bytes");
    EXPECT_EQ(FileRead::SizeInWords(2048), "2 KiB");
    EXPECT_EQ(FileRead::SizeInWords(std::size_t{4} << 20), "4 MiB");
    // Five MiB halved is 2621440 bytes, which shows a fraction; the whole sizes above must appear
    // without ".0".
    EXPECT_EQ(FileRead::SizeInWords((std::size_t{5} << 20) / 2), "2.5 MiB");
}
