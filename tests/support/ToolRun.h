/*
 * Runs a program in a child process with its three standard streams tied to files in a temporary
 * folder, waits for it and returns the exit code with both outputs. Files, unlike pipes, cannot
 * fill up and block the child while the parent waits.
 */
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

struct ToolRun {
    // Stays -1 when fork fails or a signal ends the child; 127 means that execv failed.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs one of the built programs (by name, from build/bin) with the given standard input.
inline ToolRun RunTool(const std::string& name, const std::vector<std::string>& args,
                       const std::string& input = "") {
    TempFolder io;
    WriteFile(io / "in", input);
    // A bare name is one of the programs of this build.
    const std::string tool = name.starts_with("/") ? name : std::string(BRINDLEMOOR_BIN_DIR) + "/" + name;
    const pid_t child = fork();
    // The child leaves through execv or _exit, so it never runs the destructor of io, which would
    // delete the folder the parent still reads.
    if (child == 0) {
        const int in = ::open((io / "in").c_str(), O_RDONLY);
        const int out = ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // execv wants the program name first and a null pointer last.
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadFile(io / "out");
    run.err = ReadFile(io / "err");
    return run;
}
