// brindlemoor-levels, run as the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/rules/GameDefinition.h"
#include "support/TempFolder.h"
#include "support/TestLevels.h"

namespace fs = std::filesystem;

namespace {
using test_levels::GridLevel;
using test_levels::LevelJson;

// Runs the built brindlemoor-levels program through a shell and judges it from outside, by exit
// status and by the text on its two output streams. The fixture writes level files into a
// temporary folder, builds the quoted command line, runs it and hands back a ToolRun. Level files
// are mostly made by taking a sound level, changing it in code and turning it into JSON. The tests
// share one reading of the exit status: 0 for success, 1 for faults found in levels, reported on
// standard output, and 2 for a wrong command line, reported on standard error with standard output
// left empty.
struct ToolRun {
    // Stays -1 unless the shell exited normally; a real exit status is 0 to 255, so -1 can't be
    // mistaken for one.
    int status = -1;
    std::string out;
    std::string err;
};

// A newline at the very end adds no empty last line, and empty text gives an empty vector, so the
// size is the number of lines the tool printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LevelsToolTest : public ::testing::Test {
  protected:
    // Must stay declared before dir, whose initialiser calls temp.Path(); members are built in the
    // order of their declaration.
    TempFolder temp;
    fs::path dir = temp.Path();

    // The name may hold subfolders, which are created first: "levels/old/Map-9_Level-9" makes both
    // levels and old. Writing the same name again replaces the earlier text, which lets a loop of
    // cases reuse one path.
    fs::path Write(const fs::path& name, const std::string& text) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test can start the tool on the file.
        std::ofstream(path) << text;
        return path;
    }

    // Arguments are our own paths and words, quoted for the shell.
    ToolRun Levels(const std::vector<std::string>& args) {
        // BRINDLEMOOR_BIN_DIR comes from the build and is joined in unquoted, unlike the
        // arguments. An argument must not contain a single quote, which would end its quoting
        // early.
        std::string command = std::string(BRINDLEMOOR_BIN_DIR) + "/brindlemoor-levels";
        for (const auto& arg : args) command += " '" + arg + "'";
        // The captured output lands directly in dir. Tests that check or rate a temporary folder
        // pass a subfolder of dir, so these two files don't turn up among the files being listed.
        const fs::path out = dir / ".out", err = dir / ".err";
        command += " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code, so it has to be unpacked: on Linux
        // an exit code of 2 arrives as 512. If the shell could not be started or was ended by a
        // signal, the result is -1, which matches none of the statuses the tests expect.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return run;
    }
};

// A level of 24 tiles, 4 types and 2 layers that passes the check. The default ids fit the name
// Map-2_Level-3; under another Map-M_Level-L name the ids must be passed to match, or the check
// reports the difference.
Level Good(int mapID = 2, int levelID = 3) {
    Level level = GridLevel(24, 4, 2);
    level.mapID = mapID;
    level.levelID = levelID;
    return level;
}

// Applies one change to a fresh Good() level and returns its JSON. The change must take the level
// by reference, or its edits would be lost. As everything else stays sound, the reported fault can
// only stem from that change.
template <class Change>
std::string Broken(Change change) {
    Level level = Good();
    change(level);
    return LevelJson(level);
}

TEST_F(LevelsToolTest, EachFaultIsOneLineNamingFileSlotAndWhatIsWrong) {
    struct Case {
        const char* what;
        // The whole file content, so a case can also hold text that isn't JSON.
        std::string json;
        std::string line;  // after "<path>: "
        // How many lines the tool should print for this case. Only the last of them is compared
        // with the expected text.
        std::size_t lines = 1;
    };
    // Each change is chosen so as not to set off a neighbouring rule. 27 tiles is a multiple of 3,
    // so only the mismatch with the 24 slots is reported; for 23 a slot is removed too, so the
    // counts agree and only the remainder of 2 is left to report. With no layers the slots are
    // cleared as well, and the tile count of 0 is a fault of its own, hence two lines.
    const Case cases[] = {
        {"not JSON", "{\"width\": 3,", "not valid JSON: "},
        {"not a whole number", R"({"mapID": 2, "levelID": 3, "numberOfLayers": 1.5})",
         "key 'numberOfLayers': expected a whole number from -2147483648 to 2147483647, found 1.5"},
        {"array for a number", R"({"mapID": [2]})", "key 'mapID': expected a whole number"},
        {"tile count", Broken([](Level& l) { l.numberOfTiles = 27; }),
         "numberOfTiles is 27 but levelEditorTiles has 24 slots"},
        {"no tiles", Broken([](Level& l) { l.numberOfTiles = 0, l.levelEditorTiles.clear(); }),
         "numberOfTiles is 0; a level needs at least 3 tiles"},
        {"not triples", Broken([](Level& l) { l.numberOfTiles = 23, l.levelEditorTiles.pop_back(); }),
         "numberOfTiles 23 is not a multiple of 3"},
        {"no types", Broken([](Level& l) { l.numberOfItemTypes = 0; }),
         "numberOfItemTypes 0 is outside 1..20"},
        {"too many types", Broken([](Level& l) { l.numberOfItemTypes = 21; }),
         "numberOfItemTypes 21 is outside 1..20"},
        {"no layers",
         Broken([](Level& l) { l.numberOfLayers = 0, l.levelEditorTiles.clear(), l.numberOfTiles = 0; }),
         "numberOfLayers 0 is below 1", 2},
        {"layer above", Broken([](Level& l) { l.levelEditorTiles[5].layer = 3; }),
         "slot 5: layer 3 is outside 1..2"},
        {"layer zero", Broken([](Level& l) { l.levelEditorTiles[0].layer = 0; }),
         "slot 0: layer 0 is outside 1..2"},
        {"column", Broken([](Level& l) { l.levelEditorTiles[7].indexX = 9; }),
         "slot 7: indexX 9 is outside 0..8"},
        {"negative column", Broken([](Level& l) { l.levelEditorTiles[1].indexX = -1; }),
         "slot 1: indexX -1 is outside 0..8"},
        {"row", Broken([](Level& l) { l.levelEditorTiles[23].indexY = 11; }),
         "slot 23: indexY 11 is outside 0..10"},
        {"width", Broken([](Level& l) { l.width = 10; }), "width 10 is outside 1..9"},
        {"height", Broken([](Level& l) { l.height = 0; }), "height 0 is outside 1..11"},
        {"ids", Broken([](Level& l) { l.levelID = 4; }),
         "the name says map 2 level 3 but the file says mapID 2 levelID 4"},
        // Beyond the grid's bounds one line says so, instead of one line per slot.
        {"a million layers", Broken([](Level& l) { l.numberOfLayers = 1'000'000; }),
         "numberOfLayers 1000000 is more than 99, as many layers as the 9 x 11 grid has cells"},
        {"more slots than the grid holds", Broken([](Level& l) {
             // All 102 slots lie on layer 7 of a level with one layer, so a check slot by slot
             // would print 102 lines. Just one is expected: one layer of 9 x 11 cells holds 99
             // slots, and exceeding that ends the matter. 102 is a multiple of 3 and equals
             // numberOfTiles, so those rules stay quiet.
             l.numberOfLayers = 1;
             l.levelEditorTiles.assign(102, LevelEditorTile(0, 0, 7));
             l.numberOfTiles = 102;
         }),
         "levelEditorTiles has 102 slots, more than the 99 that the 9 x 11 grid holds on its 1 layers"},
        {"a file larger than any level", std::string(GameDefinition::MaxLevelFileSize + 1, ' '),
         "the file is 1048577 bytes long, more than any level (at most 1048576 bytes)"},
    };
    for (const auto& c : cases) {
        // The name stays the same for all cases because the ids in the record are compared with
        // it; another name would add a second fault line.
        const fs::path file = Write("Map-2_Level-3", c.json);
        const ToolRun run = Levels({"check", file.string()});
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.out << run.err;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), c.lines) << c.what << "\n" << run.out;
        // Compared as a prefix, so a case may leave out the end of a message, such as the JSON
        // parser's own words after "not valid JSON: ".
        EXPECT_TRUE(lines.back().starts_with(file.string() + ": " + c.line)) << c.what << "\n"
                                                                             << lines.back();
        EXPECT_EQ(run.err, "") << c.what;
    }
}

// Files no level can be are answered at once, however much they hold. The sanitizers slow every
// step of a run several times over, so their builds get a wider budget.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto kAnswerBudget = std::chrono::seconds(5);
#else
constexpr auto kAnswerBudget = std::chrono::seconds(1);
#endif
// Three kinds of excess: a small file that claims a huge number of layers, a level with too many
// slots, and a file far over the size limit. Each has to give exactly one line within the budget.
TEST_F(LevelsToolTest, FilesFarBeyondAnyLevelAreAnsweredInWellUnderASecond) {
    Level manyLayers = Good();
    manyLayers.numberOfLayers = 1'000'000;
    Level manySlots = GridLevel(29'700, 5, 300);
    // 99 layers is the highest number the check accepts, so the layer count is not at fault here.
    // The slots are: 99 layers of 99 cells hold 9,801, and there are 29,700.
    manySlots.mapID = 2, manySlots.levelID = 3, manySlots.numberOfLayers = 99;
    std::string huge = "{\"levelEditorTiles\": [";
    while (huge.size() < 40'000'000) huge += "{\"indexX\": 1, \"indexY\": 2, \"layer\": 1}, ";
    // Each repeated piece ends in a comma, so one more object is needed before the brackets close
    // to keep the text well-formed JSON.
    huge += "{}]}";
    for (const auto& [name, text] :
         {std::pair<const char*, std::string>{"a million layers", LevelJson(manyLayers)},
          {"29,700 slots", LevelJson(manySlots)},
          {"40 MB of slots", huge}}) {
        const fs::path file = Write("Map-2_Level-3", text);
        // Started after the file is written, so making 40 MB of text doesn't count. The time does
        // include starting the shell and reading the captured output back.
        const auto started = std::chrono::steady_clock::now();
        const ToolRun run = Levels({"check", file.string()});
        EXPECT_LT(std::chrono::steady_clock::now() - started, kAnswerBudget) << name;
        EXPECT_EQ(run.status, 1) << name;
        // The message is cut at 2,000 characters, so a run that prints a line for every slot
        // doesn't flood the test log.
        EXPECT_EQ(Lines(run.out).size(), 1u) << name << "\n" << run.out.substr(0, 2000);
    }
}

// Pins the order as well as the number of faults: the level's own numbers come before its slots,
// and within slot 2 the layer comes before the column. One bad slot can therefore take several
// lines.
TEST_F(LevelsToolTest, EveryFaultOfAFileIsListed) {
    Level level = Good();
    level.numberOfItemTypes = 30;
    level.levelEditorTiles[2].layer = 9;
    level.levelEditorTiles[2].indexX = 12;
    const fs::path file = Write("Map-2_Level-3.json", LevelJson(level));
    const ToolRun run = Levels({"check", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  file.string() + ": numberOfItemTypes 30 is outside 1..20",
                                  file.string() + ": slot 2: layer 9 is outside 1..2",
                                  file.string() + ": slot 2: indexX 12 is outside 0..8",
                              }));
}

// Tiles are given as column, row, layer. The top layer, 2, holds (0,1), (1,1) and (2,2), so its
// lowest row is row 1 with two slots. Layer 1 has three slots in row 0, but they don't count
// because only the top layer is looked at.
TEST_F(LevelsToolTest, TutorialOneNeedsThreeSlotsInTheLowestRowOfItsTopLayer) {
    Level level =
        test_levels::MakeLevel({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {0, 1, 2}, {1, 1, 2}, {2, 2, 2}}, 2, 2);
    const std::string text = LevelJson(level);
    const std::string fault =
        "tutorial 1 needs at least 3 slots in the lowest row of its top layer; it has 2";
    // By name and record both.
    ToolRun run = Levels({"check", Write("Map-1_Level-1", text).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(fault), std::string::npos) << run.out;
    // The record decides the tutorial in the game, whatever the name.
    run = Levels({"check", Write("first.json", text).string()});
    // first.json isn't named like a level, yet it is checked because it was given directly as a
    // path; a folder scan passes over files whose names aren't those of levels.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(fault), std::string::npos) << run.out;
    // Any other level may have a short row.
    level.levelID = 2;
    run = Levels({"check", Write("Map-1_Level-2", LevelJson(level)).string()});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    // A third slot on the row is enough.
    level.levelID = 1;
    // Moves the last slot from (2,2) to (3,1), so row 1 holds columns 0, 1 and 3. The three slots
    // need not be next to each other.
    level.levelEditorTiles[5] = {3, 1, 2};
    run = Levels({"check", Write("Map-1_Level-1.json", LevelJson(level)).string()});
    EXPECT_EQ(run.status, 0) << run.out;
}

// The fixture folder holds three levels and a README. A sound run is silent; with --verbose each
// file gets a line, in order of name, and the README is said to be skipped without turning the
// status into a failure.
TEST_F(LevelsToolTest, CleanFolderPassesQuietlyAndVerboselySaysOk) {
    const std::string clean = std::string(BRINDLEMOOR_TEST_FIXTURES) + "/levels/clean";
    ToolRun run = Levels({"check", clean});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    run = Levels({"check", "--verbose", clean});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  clean + "/Map-1_Level-1: ok",
                                  clean + "/Map-1_Level-2: ok",
                                  clean + "/Map-2_Level-1.json: ok",
                                  clean + "/README.md: skipped, not a level file",
                              }));
}

// Checks the real level files in assets/Levels rather than made-up ones, so a level added or
// edited there has to keep all the tool's rules for this test to pass.
TEST_F(LevelsToolTest, ShippedLevelsKeepEveryRule) {
    const fs::path shipped = fs::path(BRINDLEMOOR_TEST_FIXTURES) / ".." / ".." / "assets" / "Levels";
    const ToolRun run = Levels({"check", shipped.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(LevelsToolTest, FolderFaultsAndMixedArguments) {
    Write("levels/Map-1_Level-1", LevelJson(GridLevel(9, 3, 1)));
    Write("levels/Map-1_Level-2.json", LevelJson(Good(1, 2)));
    Write("levels/Map-1_Level-2", LevelJson(Good(1, 2)));
    Write("levels/Map-01_Level-3", LevelJson(Good(1, 3)));
    // The ids are set to fit the file name, so the width is the only fault. The faulty file still
    // counts as map 2's first level: no line about a missing level is expected.
    Write("levels/Map-2_Level-1", Broken([](Level& l) { l.mapID = 2, l.levelID = 1, l.width = 12; }));
    Write("levels/notes.txt", "not a level");
    fs::create_directories(dir / "levels" / "old");
    Write("levels/old/Map-9_Level-9", "broken but not looked at");
    const std::string folder = (dir / "levels").string();
    const ToolRun run = Levels({"check", folder, std::string(BRINDLEMOOR_TEST_FIXTURES) + "/levels/clean"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  folder + "/Map-01_Level-3: not a level file name; the game loads only Map-M_Level-L",
                  folder + "/Map-1_Level-2.json: map 1 level 2 has a second file, Map-1_Level-2",
                  folder + "/Map-2_Level-1: width 12 is outside 1..9",
              }));
}

// The game finds a map's levels counting from 1: a gap hides every level after it, and a map without
// its first level has none. Files named as levels that are no files are said too, and answered at
// once (a pipe would wait for ever, /dev/zero never end).
TEST_F(LevelsToolTest, GapsInAMapsLevelsAndLevelsThatAreNoFilesAreFaults) {
    Write("levels/Map-1_Level-1", LevelJson(Good(1, 1)));
    Write("levels/Map-1_Level-2", LevelJson(Good(1, 2)));
    // Level 3 is left out, so 4, 5 and 6 are all cut off, and one line names the whole range
    // instead of three lines naming one level each.
    for (int l : {4, 5, 6}) Write("levels/Map-1_Level-" + std::to_string(l), LevelJson(Good(1, l)));
    Write("levels/Map-2_Level-2", LevelJson(Good(2, 2)));
    // The link carries a proper level name, so the tool has to look at what it points to; reading
    // it like a file would never reach an end.
    fs::create_symlink("/dev/zero", dir / "levels" / "Map-3_Level-1.json");
    // An assertion, because without the pipe the expected lines below would make no sense. Nothing
    // ever opens it for writing.
    ASSERT_EQ(::mkfifo((dir / "levels" / "Map-3_Level-2").c_str(), 0600), 0);
    const std::string folder = (dir / "levels").string();
    const auto begun = std::chrono::steady_clock::now();
    ToolRun run = Levels({"check", folder});
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 1);
    // Faults of single files come first, then the gaps of the folder as a whole. Map 3 has no line
    // about a missing first level, although neither of its two entries is a regular file.
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            folder + "/Map-3_Level-1.json: named as a level but not a regular file; the game skips it",
            folder + "/Map-3_Level-2: named as a level but not a regular file; the game skips it",
            folder + ": map 1 has no Map-1_Level-3, so levels 4 to 6 can never be reached",
            folder + ": map 2 has no Map-2_Level-1, its first level, so the game finds none of its levels",
        }))
        << run.out;
    // Named one by one, they are refused as what they are.
    run = Levels({"check", (dir / "levels" / "Map-3_Level-2").string(), "/dev/zero"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  folder + "/Map-3_Level-2: not a regular file; the game reads only files",
                                  "/dev/zero: not a regular file; the game reads only files",
                              }));
}

TEST_F(LevelsToolTest, EmptyFolderIsAFault) {
    fs::create_directories(dir / "empty");
    const ToolRun run = Levels({"check", (dir / "empty").string()});
    EXPECT_EQ(run.status, 1);
    // Compares the whole output, final newline included, so nothing else may be printed.
    EXPECT_EQ(run.out, (dir / "empty").string() + ": no level files (Map-M_Level-L) in this folder\n");
}

// The missing path stands after a sound file, yet standard output must stay empty: the paths are
// looked at before any result is printed.
TEST_F(LevelsToolTest, UsageErrorsExitTwoWithAMessage) {
    const fs::path file = Write("Map-2_Level-3", LevelJson(Good()));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "no command given"},
        {{"lint", file.string()}, "unknown command 'lint'"},
        {{"check"}, "check needs at least one file or folder"},
        {{"check", "--verbose"}, "check needs at least one file or folder"},
        {{"check", "--quiet", file.string()}, "unknown option '--quiet'"},
        {{"check", file.string(), (dir / "missing").string()},
         "no such file or folder: " + (dir / "missing").string()},
    };
    for (const auto& c : cases) {
        const ToolRun run = Levels(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        // Searched for rather than compared, because standard error holds both the message and the
        // usage text.
        EXPECT_NE(run.err.find("brindlemoor-levels: " + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: brindlemoor-levels check [--verbose] PATH..."), std::string::npos);
    }
    // Help that was asked for is a success and goes to standard output, unlike the usage text
    // printed after an error.
    const ToolRun help = Levels({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: ")) << help.out;
}

// Here -v has the same effect as --verbose and works after the path as well as before it.
TEST_F(LevelsToolTest, OptionsMayFollowPathsAndDoubleDashEndsThem) {
    const fs::path file = Write("Map-2_Level-3", LevelJson(Good()));
    ToolRun run = Levels({"check", file.string(), "-v"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, file.string() + ": ok\n");
    const fs::path dashed = Write("-odd", LevelJson(Good()));
    // The tool inherits the working folder of the test process, not dir, so the file just written
    // isn't found under its bare name.
    run = Levels({"check", "--", "-odd"});
    EXPECT_EQ(run.status, 2) << "a relative path is looked up from the working folder";
    run = Levels({"check", "--", dashed.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace

namespace {
// One column of 60 tiles of 20 types: the deal fixes the order of picks, and nearly every order
// has seven types open at once.
Level Column() {
    // Every slot is in cell (0,0), one on each layer from 1 to 60. With 20 types that makes three
    // tiles of each, and 60 layers stays below the check's limit of 99.
    std::vector<LevelEditorTile> slots;
    for (int layer = 1; layer <= 60; ++layer) slots.emplace_back(0, 0, layer);
    Level level = test_levels::MakeLevel(slots, 20, 60);
    level.mapID = 2;
    level.levelID = 2;
    return level;
}

TEST_F(LevelsToolTest, RatePrintsOneLinePerLevelAndRepeatsFromTheSeed) {
    // All 45 tiles lie on one layer, so none covers another. That is why the full line, with wins
    // of 100.0% and no boosters, can be expected word for word.
    Level flat = GridLevel(45, 5, 1);
    flat.mapID = 2;
    flat.levelID = 1;
    const fs::path folder = dir / "rated";
    Write("rated/Map-2_Level-1.json", LevelJson(flat));
    Write("rated/Map-2_Level-2.json", LevelJson(Column()));
    Write("rated/notes.txt", "not a level");

    const ToolRun run = Levels({"rate", "--deals", "12", folder.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    // Two lines for three files: notes.txt is passed over without a word.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], (folder / "Map-2_Level-1.json").string() +
                            ": 45 tiles, 1 layer, 5 types; wins 100.0% without boosters, 100.0% with "
                            "boosters (0.00 boosters a deal; 12 deals)");
    // Stops before the figures with boosters, which this test does not fix; without boosters the
    // column is never won.
    EXPECT_TRUE(lines[1].starts_with((folder / "Map-2_Level-2.json").string() +
                                     ": 60 tiles, 60 layers, 20 types; wins 0.0% without boosters, "))
        << lines[1];

    // A second run must match to the last character, so nothing outside the arguments, such as the
    // time, may influence the deals.
    EXPECT_EQ(Levels({"rate", "--deals", "12", folder.string()}).out, run.out);
    EXPECT_EQ(Levels({"rate", folder.string(), "--seed", "1", "--deals", "12"}).out, run.out)
        << "seed 1 is the default";
    const ToolRun other = Levels({"rate", "--deals", "12", "--seed", "99", folder.string()});
    EXPECT_EQ(other.status, 0);
    // Only the flat level is compared between seeds. The column's figures may differ with other
    // deals, while the flat level's line names no seed and is won either way.
    EXPECT_EQ(Lines(other.out)[0], lines[0]) << "a flat level is won on every deal";
}

// Two sorts of failure: a bad command line ends the run with status 2 and no results, while a
// faulty level gets a line of its own, the remaining files are still rated and the status is 1.
TEST_F(LevelsToolTest, RateRefusesBadArgumentsAndSkipsFaultyFiles) {
    const fs::path file = Write("Map-2_Level-3", LevelJson(Good()));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A number must be the entire word, so "5x" is refused rather than read as 5, and 99999999999
    // is refused rather than wrapped to fit. "-1" after --seed is taken as its value, not as an
    // option. Options belong to a command: --verbose is unknown to rate, and --deals to check.
    const Case cases[] = {
        {{"rate"}, "rate needs at least one file or folder"},
        {{"rate", file.string(), "--deals"}, "--deals needs a number"},
        {{"rate", "--deals", "0", file.string()}, "--deals needs a whole number from 1 to 1000000, not '0'"},
        {{"rate", "--deals", "ten", file.string()},
         "--deals needs a whole number from 1 to 1000000, not 'ten'"},
        {{"rate", "--deals", "5x", file.string()},
         "--deals needs a whole number from 1 to 1000000, not '5x'"},
        {{"rate", "--deals", "99999999999", file.string()},
         "--deals needs a whole number from 1 to 1000000, not '99999999999'"},
        {{"rate", "--seed", "-1", file.string()},
         "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"rate", "--verbose", file.string()}, "unknown option '--verbose' for rate"},
        {{"check", "--deals", "3", file.string()}, "unknown option '--deals' for check"},
        {{"rate", (dir / "missing").string()}, "no such file or folder: " + (dir / "missing").string()},
    };
    for (const auto& c : cases) {
        const ToolRun run = Levels(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find("brindlemoor-levels: " + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("brindlemoor-levels rate [--deals N] [--seed S] PATH..."), std::string::npos);
    }

    const fs::path broken =
        Write("broken/Map-2_Level-3", Broken([](Level& level) { level.numberOfTiles = 25; }));
    const fs::path garbage = Write("garbage/Map-2_Level-3", "{\"width\": ");
    const ToolRun run = Levels({"rate", "--deals", "3", broken.string(), garbage.string(), file.string()});
    EXPECT_EQ(run.status, 1);
    const auto lines = Lines(run.out);
    // One line per path in the order given, with the sound file last to show that the two faulty
    // ones before it don't stop the run.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_TRUE(lines[0].starts_with(broken.string() + ": cannot rate: numberOfTiles is 25")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(garbage.string() + ": cannot rate: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with(file.string() + ": 24 tiles, 2 layers, 4 types; wins ")) << lines[2];
}
}  // namespace

TEST_F(LevelsToolTest, SolveAndJourneyRefuseBadArguments) {
    const fs::path file = Write("Map-2_Level-3", LevelJson(Good()));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // An option takes the next word as its value whatever it looks like, so --budget directly
    // before a path complains about the path. The models differ by command: journey also takes
    // "all", rate doesn't, and solve has no --model.
    const Case cases[] = {
        {{"solve"}, "solve needs at least one file or folder"},
        {{"solve", "--budget", "0", file.string()},
         "--budget needs a whole number from 1 to 20000000, not '0'"},
        {{"solve", "--budget", file.string()},
         "--budget needs a whole number from 1 to 20000000, not '" + file.string() + "'"},
        {{"solve", "--model", "typical", file.string()}, "unknown option '--model' for solve"},
        {{"rate", "--budget", "5", file.string()}, "unknown option '--budget' for rate"},
        {{"rate", "--model", "lucky", file.string()},
         "--model needs careless, typical or strong, not 'lucky'"},
        {{"journey"}, "journey needs at least one file or folder"},
        {{"journey", "--model", "lucky", file.string()},
         "--model needs careless, typical, strong or all, not 'lucky'"},
        {{"journey", "--players", "0", file.string()},
         "--players needs a whole number from 1 to 100000, not '0'"},
        {{"journey", "--deals", "3", file.string()}, "unknown option '--deals' for journey"},
        {{"journey", (dir / "missing").string()}, "no such file or folder: " + (dir / "missing").string()},
    };
    for (const auto& c : cases) {
        const ToolRun run = Levels(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find("brindlemoor-levels: " + c.message), std::string::npos) << run.err;
    }
}

TEST_F(LevelsToolTest, SolveAndJourneyPrintALinePerLevelAndRepeat) {
    const std::string clean = std::string(BRINDLEMOOR_TEST_FIXTURES) + "/levels/clean";
    const ToolRun solved = Levels({"solve", "--deals", "5", clean});
    ASSERT_EQ(solved.status, 0) << solved.out << solved.err;
    const auto lines = Lines(solved.out);
    // One line for each of the three clean levels; the README adds none.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_NE(line.find("; first draw "), std::string::npos) << line;
        EXPECT_NE(line.find("; dealt 100.0% winnable; solver "), std::string::npos) << line;
        EXPECT_NE(line.find("(5 deals)"), std::string::npos) << line;
    }

    const ToolRun journey = Levels({"journey", "--players", "2", "--model", "typical", clean});
    ASSERT_EQ(journey.status, 0) << journey.out << journey.err;
    const auto rows = Lines(journey.out);
    ASSERT_GE(rows.size(), 5u);
    // rfind with position 0 can match only at the start, so this tests a prefix. "1-1" stands for
    // map 1, level 1.
    EXPECT_EQ(rows[0].rfind("typical 1-1: attempts ", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find(" boosters spent; "), std::string::npos) << rows[0];
    // The three levels take rows 0 to 2, so the summary for the model is row 3. At least one more
    // row must follow it.
    EXPECT_EQ(rows[3], "typical: 2 players; longest run of levels with an empty purse 0");
    EXPECT_EQ(Levels({"journey", "--players", "2", "--model", "typical", clean}).out, journey.out)
        << "the same seed, the same journey";

    // The check judges the typical curve over enough players to tell a median of 2 from 1, unless
    // told otherwise; the other players keep the plain default.
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // With --check the typical model goes from 20 players to 200, an explicit --players 3 wins
    // over that, and careless keeps 20 even with --check.
    const std::vector<Case> cases{
        {{"journey", "--check", "--model", "typical", clean}, "typical: 200 players;"},
        {{"journey", "--check", "--players", "3", "--model", "typical", clean}, "typical: 3 players;"},
        {{"journey", "--check", "--model", "careless", clean}, "careless: 20 players;"},
        {{"journey", "--model", "typical", clean}, "typical: 20 players;"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Levels(c.args);
        // Only the number of players is of interest here, so the exit status, which --check may
        // base on its verdict, is not tested.
        EXPECT_NE(run.out.find(c.line), std::string::npos) << c.line << "\n" << run.out << run.err;
    }

    // A faulty file stops the journey before it starts: levels are played in order or not at all.
    const fs::path faulty = Write("bad/Map-1_Level-1.json", "{\"numberOfTiles\": 4}");
    const ToolRun refused = Levels({"journey", faulty.parent_path().string()});
    // Unlike rate, which goes on to the next file, journey plays nothing once one level is faulty.
    // The output names the faulty level and says that the journey was not played.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("cannot play"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("journey: not played"), std::string::npos) << refused.out;
}
