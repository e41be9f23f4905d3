// The game program run as the player starts it, with its environment under the test's control.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

// POSIX leaves it to the program to declare this array itself. It ends with a null pointer, which
// is where the loop in Environment stops.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The current environment without the given names, with the given values set.
std::vector<std::string> Environment(const std::vector<std::string>& without,
                                     const std::map<std::string, std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An entry without "=" counts as a name as a whole, because find then gives npos and
        // substr takes everything.
        const std::string name = entry.substr(0, entry.find('='));
        // A name that is about to be set is dropped from the inherited entries first. Otherwise it
        // would stand in the list twice, and which of the two the game reads would depend on its C
        // library.
        bool drop = set.count(name) != 0;
        for (const auto& w : without) drop = drop || name == w;
        if (!drop) env.push_back(entry);
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

// Holds one child process from its start until its status is collected. Once _status is set the
// system may give the process number to another process, so nothing may be sent to _pid after
// that.
class GameProcess {
  public:
    GameProcess(std::vector<std::string> env, const std::filesystem::path& errorFile) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output is thrown away and standard error goes to a file the test reads later.
        // O_TRUNC makes a second run with the same file start with an empty one.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string program = std::string(BRINDLEMOOR_BIN_DIR) + "/brindlemoor";
        char* argv[] = {program.data(), nullptr};
        // The pointers lead into the strings of env, so env must stay unchanged until posix_spawn
        // has returned.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // posix_spawn returns an error number and leaves the process number undefined on failure,
        // so -1 is stored for started() to see.
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        // Reached also when a failed ASSERT leaves the test early. The waitpid after the kill
        // collects the child, which would otherwise stay behind as a zombie.
        if (_pid > 0 && !_status) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    bool started() const { return _pid > 0; }
    // The wait status once it ended within the time, none if it is still running.
    std::optional<int> WaitFor(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!_status) {
            int status = 0;
            // WNOHANG gives 0 while the child still runs, so the loop asks again about every 10
            // ms. The time is checked after the question, so a limit of 0 still asks once.
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _status = status;
                break;
            }
            if (Clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return _status;
    }
    // Call it only after started() and before WaitFor has given a status: kill with -1 would
    // signal every process the user may reach.
    void Signal(int sig) const { kill(_pid, sig); }

  private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

// A final newline opens no further line: "a\nb\n" gives "a" and "b", "a\n\n" gives "a" and an
// empty line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// With the error code a folder that cannot be opened gives an empty list and no exception. The
// names are sorted because the order of a directory is not defined.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Without a display the game must not run unseen on a driver that shows nothing.
TEST(GameProcessTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    const std::vector<std::map<std::string, std::string>> cases = {
        {},
        {{"DISPLAY", ":97"}},
        {{"XDG_RUNTIME_DIR", "/nonexistent"}},
    };
    for (const auto& set : cases) {
        TempFolder temp;
        // All four names are removed whatever the case sets, so the desktop session the tests run
        // in cannot lend the game its display.
        auto env = Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}, set);
        env.push_back("XDG_DATA_HOME=" + (temp / "data").string());
        env.push_back("HOME=" + temp.Path().string());
        GameProcess game(env, temp / "stderr");
        ASSERT_TRUE(game.started());
        const auto status = game.WaitFor(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "still running after 10 s without a display";
        // A crash ends by a signal and fails here, so it cannot pass for a refusal.
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_NE(WEXITSTATUS(*status), 0);
        const auto lines = Lines(ReadFile(temp / "stderr"));
        ASSERT_EQ(lines.size(), 1u) << ReadFile(temp / "stderr");
        // rfind with position 0 tests for a prefix: it tries no later place.
        EXPECT_EQ(lines[0].rfind("brindlemoor: cannot start: no display", 0), 0u) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(temp / "data" / "Brindlemoor"))
            << "it must not have begun a game";
    }
}

TEST(GameProcessTest, AQuitLeavesOnlyTheRecordInTheDataFolder) {
    TempFolder temp;
    auto env =
        Environment({"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}, {{"SDL_VIDEODRIVER", "dummy"},
                                                             {"SDL_AUDIODRIVER", "dummy"},
                                                             {"XDG_DATA_HOME", (temp / "data").string()},
                                                             {"HOME", temp.Path().string()}});
    const std::filesystem::path folder = temp / "data" / "Brindlemoor" / "Brindlemoor";
    const std::filesystem::path record = folder / "PlayerPrefs.xml";
    for (int run = 0; run < 2; ++run) {
        GameProcess game(env, temp / "stderr");
        ASSERT_TRUE(game.started());
        // The first run writes a fresh record and changes it; the second reads it back and goes on.
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // In the second run the record is there from the start and the loop above ends at once, so
        // this pause alone lets the game get going.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // A game that had already ended would be collected here, and the signal below would go to
        // a stale process number.
        ASSERT_FALSE(game.WaitFor(std::chrono::milliseconds(0))) << ReadFile(temp / "stderr");
        // What closing the window sends.
        game.Signal(SIGTERM);
        const auto status = game.WaitFor(std::chrono::seconds(10));
        ASSERT_TRUE(status) << "did not end after the quit";
        // Unhandled, SIGTERM would kill the process and WIFEXITED would be false. A normal exit
        // with 0 shows that the game caught it and shut down by itself.
        ASSERT_TRUE(WIFEXITED(*status)) << ReadFile(temp / "stderr");
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"PlayerPrefs.xml"}) << "run " << run;
        EXPECT_NE(ReadFile(record).find("<PlayerPrefs>"), std::string::npos);
    }
}
