// brindlemoor-sim: the game scene headless, driven by commands on standard input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Simulator.h"

namespace fs = std::filesystem;

namespace {
const char* kUsage =
    "usage: brindlemoor-sim [--levels DIR] [--data DIR] [--seed N] [--screen WxH] [--start SCENE]\n"
    "                       [--safe-top PX]  (pixels a notch covers at the top, as a phone reports)\n"
    "Reads one command per line and answers each with one line of JSON:\n"
    "  play M L | scene NAME | wait S | frames N | tap ID | press [PARENT/]NAME | drag NAME DX DY [S] |\n"
    "  touch X Y | where [PARENT/]NAME |\n"
    "  raise EVENT [INT] | deal T... | set FIELD VALUE "
    "|\n"
    "  net on|off | ad earn|close|fail-show|fail-load|manual|late-reward|player |\n"
    "  advertise banner|nobanner|interstitial|rewarded|native|nonative | state | shot FILE\n";

// A fresh folder for the preferences, removed when the simulator ends.
struct TemporaryFolder {
    // Stays empty when the folder could not be made; main and the destructor both test for that.
    fs::path path;
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "brindlemoor-sim-XXXXXX").string();
        // mkdtemp overwrites the X's in the buffer it is given, hence the writable string, and
        // returns null on failure.
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TemporaryFolder() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};
}  // namespace

int main(int argc, char** argv) {
    const auto parsed = ParseSimulatorArguments(std::vector<std::string>(argv + 1, argv + argc));
    // Help is tested before errors, so it wins when both are set.
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brindlemoor-sim: %s\n%s", parsed.error.c_str(), kUsage);
        return 2;
    }
    Simulator::Options options = parsed.options;
    // Declared before the simulator so that it is destroyed after it, and the folder outlasts its
    // user.
    TemporaryFolder temporary;
    if (!options.data) {
        if (temporary.path.empty()) {
            std::fprintf(stderr, "brindlemoor-sim: cannot make a temporary folder for the preferences\n");
            return 1;
        }
        options.data = temporary.path;
    }
    {
        Simulator simulator(options);
        std::ios::sync_with_stdio(false);
        for (std::string line; std::getline(std::cin, line);) {
            // getline removes only the newline, so a line ending in CRLF would otherwise keep its
            // '\r'.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Flushed per answer, so a program driving this through a pipe can wait for each
            // reply. Lines without an answer print nothing, not even a blank line.
            if (auto answer = simulator.Run(line)) std::cout << *answer << '\n' << std::flush;
        }
    }
    return 0;
}
