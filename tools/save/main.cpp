// brindlemoor-save: reads and writes the stored form of the saved game, for players and support.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/AppInfo.h"
#include "platform/io/Crypto.h"
#include "platform/io/PlayerPrefs.h"
#include "progress/SaveStore.h"
#include "progress/XMLHelper.h"

namespace {

constexpr const char* Usage =
    "usage: brindlemoor-save COMMAND | --help | --version\n"
    "  decode                 stored value on standard input (one final line end allowed)\n"
    "                         -> XML document of the record\n"
    "  encode                 XML document of a record on standard input -> stored value\n"
    "  reserialize            stored value on standard input -> the record read and written again, as XML\n"
    "  show --data DIR        XML document of the record stored in the preferences folder DIR\n";

// Gives back 1, the exit status for failure, so a command can end with return Fail(...). Messages
// go to standard error, so a pipe that takes the output gets no error text mixed into it.
int Fail(std::string_view command, const std::string& message) {
    std::cerr << "brindlemoor-save: " << command << ": " << message << "\n";
    return 1;
}

// All of standard input, read in large blocks; none when reading fails.
std::optional<std::string> ReadStandardInput() {
    std::string text;
    char block[1 << 16];
    for (;;) {
        // A short block means the end of the input or a read error, and the ferror test after the
        // loop tells the two apart. Input of exactly 65536 bytes takes a second read, which gives
        // 0 bytes and ends the loop.
        const std::size_t n = std::fread(block, 1, sizeof block, stdin);
        text.append(block, n);
        if (n < sizeof block) break;
    }
    if (std::ferror(stdin)) return std::nullopt;
    return text;
}

// A value piped in ends with the line end of its line; the value itself is taken exactly as the
// game would find it in the store, so what this tool reads the game reads too.
std::string_view WithoutLineEnd(std::string_view text) {
    // The line feed has to go first for the carriage return before it to become the last
    // character: "abc\r\n" becomes "abc", while "abc\n\n" keeps one line feed.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

int Write(std::string_view command, const std::string& text) {
    // The flush is tested too, because fwrite may only have filled the buffer and a full disk
    // would show up here. No line end is added, so the output is exactly the text given.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(command, "cannot write the output");
    return 0;
}

// The document of a stored value that reads as a record.
Expected<std::string> DecodeValue(std::string_view value) {
    auto document = XMLHelper::Decrypt(value);
    if (!document) return document.GetError();
    // The record is read only to prove that the text is one. What goes back is the decrypted text
    // itself, with its own layout, not a document written anew from the record.
    auto record = XMLHelper::Deserialize<SavedData>(*document);
    if (!record) return MakeError("the value decrypts but is no saved record: " + record.ErrorMessage());
    return std::move(*document);
}

int Decode() {
    const auto input = ReadStandardInput();
    if (!input) return Fail("decode", "cannot read standard input");
    // The view points into input, which therefore has to stay alive until DecodeValue is done.
    auto document = DecodeValue(WithoutLineEnd(*input));
    if (!document) return Fail("decode", document.ErrorMessage());
    return Write("decode", *document);
}

int Encode() {
    const auto document = ReadStandardInput();
    if (!document) return Fail("encode", "cannot read standard input");
    if (!Crypto::IsValidUtf8(*document))
        return Fail("encode", "the input is not UTF-8 text, and the game reads only UTF-8 records");
    auto record = XMLHelper::Deserialize<SavedData>(*document);
    if (!record) return Fail("encode", "the input is no saved record: " + record.ErrorMessage());
    // The text is encrypted as it came in, including a final line end if it has one; the record
    // parsed above serves only as a check.
    auto value = XMLHelper::Encrypt(*document);
    if (!value) return Fail("encode", value.ErrorMessage());
    // Only what the game itself can read back is written out.
    if (auto back = DecodeValue(*value); !back) return Fail("encode", back.ErrorMessage());
    return Write("encode", *value);
}

int Reserialize() {
    const auto input = ReadStandardInput();
    if (!input) return Fail("reserialize", "cannot read standard input");
    // DecodeValue would hand back only the text. The record itself is needed here, so the two
    // steps are done separately.
    auto document = XMLHelper::Decrypt(WithoutLineEnd(*input));
    if (!document) return Fail("reserialize", document.ErrorMessage());
    auto record = XMLHelper::Deserialize<SavedData>(*document);
    if (!record)
        return Fail("reserialize", "the value decrypts but is no saved record: " + record.ErrorMessage());
    // The first star takes the value out of the Expected, the second follows the pointer it holds.
    // Comparing this output with that of decode shows what reading and writing a record changes.
    return Write("reserialize", XMLHelper::Serialize(**record));
}

int Show(const std::vector<std::string_view>& args) {
    if (args.size() != 2 || args[0] != "--data") return Fail("show", "expected --data DIR");
    const std::filesystem::path folder(args[1]);
    std::error_code ec;
    // With ec given, a path that cannot be examined counts as no folder instead of throwing an
    // exception.
    if (!std::filesystem::is_directory(folder, ec)) return Fail("show", "no such folder: " + folder.string());
    PlayerPrefs prefs(folder, PlayerPrefs::Access::ReadOnly);
    if (!prefs.OpenError().empty()) return Fail("show", prefs.OpenError());
    // Asked before reading, so that a folder without a save gets its own message and not one about
    // a value that cannot be decrypted.
    if (!prefs.HasKey(SaveStore::key)) return Fail("show", "no saved game in " + folder.string());
    auto document = DecodeValue(prefs.GetString(SaveStore::key));
    if (!document)
        return Fail("show",
                    "the saved game in " + folder.string() + " cannot be read: " + document.ErrorMessage());
    return Write("show", *document);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "brindlemoor-save: no command given (decode, encode, reserialize, show --data DIR; see "
                     "--help)\n";
        return 1;
    }
    const std::string_view command = args.front();
    // The words are views into argv, which lasts as long as main runs, so nothing is copied.
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << Usage;
        return 0;
    }
    if (command == "--version") {
        std::cout << AppInfo::VersionLine("brindlemoor-save");
        return 0;
    }
    // Comes before the test for extra words, because show is the one command that takes arguments.
    if (command == "show") return Show(rest);
    if (!rest.empty()) return Fail(command, "takes no arguments; it reads standard input");
    if (command == "decode") return Decode();
    if (command == "encode") return Encode();
    if (command == "reserialize") return Reserialize();
    std::cerr << "brindlemoor-save: unknown command \"" << command << "\" (see --help)\n";
    return 1;
}
