// Every program says what it is and how to use it, without a display and without starting anything.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "support/ToolRun.h"

TEST(ProgramOptionsTest, EveryProgramAnswersHelpAndVersion) {
    std::vector<std::string> programs = {"brindlemoor", "brindlemoor-sim", "brindlemoor-save",
                                         "brindlemoor-levels", "brindlemoor-demo"};
    // The bench programs are tested where they were built; the five above must be there.
    for (const char* bench : {"bench_rules", "bench_save", "bench_render", "bench_frame"})
        if (std::filesystem::exists(std::string(BRINDLEMOOR_BIN_DIR) + "/" + bench))
            programs.push_back(bench);
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const ToolRun version = RunTool(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << version.err;
        // "NAME 0.1", one line.
        const std::string head = program + " ";
        EXPECT_EQ(version.out.rfind(head, 0), 0u) << version.out;
        // The size is compared first so that the index exists. For "brindlemoor 0.1" the head is
        // 12 characters long and the character at 12 is "0".
        EXPECT_TRUE(version.out.size() > head.size() &&
                    std::isdigit(static_cast<unsigned char>(version.out[head.size()])))
            << version.out;
        // The first newline must be the last character, so there is one line and it is ended.
        // Empty output would pass here too, since 0 - 1 wraps round to npos, but the prefix check
        // above has caught it.
        EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
        const ToolRun help = RunTool(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_FALSE(help.out.empty());
    }
}

TEST(ProgramOptionsTest, TheGameTellsItsKeysAndWhereThingsAreAndRefusesWhatItDoesNotKnow) {
    const ToolRun help = RunTool("brindlemoor", {"--help"});
    for (const char* line : {"Ctrl+Z", "F11 or Alt+Enter", "Esc or Backspace", "--data DIR",
                             ".local/share/Brindlemoor", "advertisements", "Game files: "})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    // One option that does not exist and one that lacks its folder: both must end with 2 and a
    // message that begins with the program's name.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--frobnicate"}, {"--data"}}) {
        const ToolRun run = RunTool("brindlemoor", args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind("brindlemoor: ", 0), 0u) << run.err;
    }
}
