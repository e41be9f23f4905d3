#pragma once
// brindlemoor-sim run as its own process, spoken to line by line over pipes, as outside tests use it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Json.h"

extern char** environ;

namespace game_test {

class SimProcess {
  public:
    explicit SimProcess(const std::vector<std::string>& options) {
        // A simulator that has ended must fail the test, not kill it.
        signal(SIGPIPE, SIG_IGN);
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0) return;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        // BRINDLEMOOR_SIM runs the suites against another build of the simulator (an older one, to see
        // a test fail there).
        const char* other = std::getenv("BRINDLEMOOR_SIM");
        const std::string program =
            other && *other ? std::string(other) : std::string(BRINDLEMOOR_BIN_DIR) + "/brindlemoor-sim";
        std::vector<std::string> args{program};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
    }
    ~SimProcess() {
        if (_in) fclose(_in);
        if (_out) fclose(_out);
        if (_pid > 0) {
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ok() const { return _pid > 0 && _in && _out; }

    // The answer line to one command, parsed; none (with a test failure) when there is no answer
    // or it is an error.
    std::optional<JsonValue> Send(const std::string& command) {
        if (!ok()) return std::nullopt;
        std::fputs((command + "\n").c_str(), _in);
        std::fflush(_in);
        std::string line;
        for (int c; (c = std::fgetc(_out)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        std::string error;
        auto value = ParseJson(line, &error);
        if (!value) {
            ADD_FAILURE() << command << ": unreadable answer '" << line << "': " << error;
            return std::nullopt;
        }
        if (const JsonValue* e = value->Find("error")) {
            ADD_FAILURE() << command << ": " << e->text;
            return std::nullopt;
        }
        return value;
    }

    // Sends a command without waiting for its answer (to kill the simulator while it runs it).
    void SendOnly(const std::string& command) {
        if (!ok()) return;
        std::fputs((command + "\n").c_str(), _in);
        std::fflush(_in);
    }
    pid_t Pid() const { return _pid; }

    // The answer line to one command, parsed, errors included (as {"error": ...}); none when the
    // simulator gave no readable answer.
    std::optional<JsonValue> Answer(const std::string& command) {
        if (!ok()) return std::nullopt;
        std::fputs((command + "\n").c_str(), _in);
        std::fflush(_in);
        std::string line;
        for (int c; (c = std::fgetc(_out)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        return ParseJson(line);
    }

  private:
    pid_t _pid = -1;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

inline bool HasEvent(const JsonValue& state, const std::string& name) {
    if (const JsonValue* events = state.Find("events"))
        for (const JsonValue& e : events->items)
            if (e.text == name) return true;
    return false;
}

}  // namespace game_test
