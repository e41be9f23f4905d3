// Recorded sessions of real play replayed through brindlemoor-sim: every answer's play fields
// (frame and time, scene, level, play state, stars and bar, drawing order, board, tray, events,
// pop-ups and the saved record) must be what they were when the session was recorded. A change
// that moves a pick, a slide, a triple, a result or the star clock by one frame shows here as the
// first command whose answer differs.
//
// fixtures/sessions/NAME.cmds holds the commands, its first line "# seed N"; NAME.play the
// expected fields, one line per command. BRINDLEMOOR_RECORD_SESSIONS=1 writes the .play files
// anew from the simulator under test (BRINDLEMOOR_SIM names another build of it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimAnswers.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSessions = fs::path(BRINDLEMOOR_TEST_FIXTURES) / "sessions";

// The board's tiles as rows of these values, a third of the size of the objects; a field added to
// the tiles later changes no row.
JsonValue Rows(const JsonValue& board) {
    static const char* kTileFields[] = {"id",      "type",    "layer",    "x",    "y",
                                        "screenX", "screenY", "pickable", "order"};
    std::vector<JsonValue> rows;
    for (const JsonValue& tile : board.items) {
        std::vector<JsonValue> row;
        for (const char* field : kTileFields) {
            const JsonValue* value = tile.Find(field);
            row.push_back(value ? *value : Json::String("missing"));
        }
        rows.push_back(Json::Array(std::move(row)));
    }
    return Json::Array(std::move(rows));
}

// The fields of play, in this order. A field other than the clock and the events is written as
// "=" while it is what the previous answer said, which keeps the recordings small without hiding
// a change.
std::string PlayFields(const JsonValue& state, std::vector<std::string>& previous) {
    static const char* kFields[] = {"frame",     "time",  "scene", "level",  "gameState", "stars", "timeBar",
                                    "nextOrder", "board", "stack", "events", "popups",    "saved"};
    constexpr std::size_t kCount = std::size(kFields);
    previous.resize(kCount);
    std::vector<std::pair<std::string, JsonValue>> kept;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string name = kFields[i];
        const JsonValue* found = state.Find(name);
        const JsonValue value = !found ? Json::String("missing") : name == "board" ? Rows(*found) : *found;
        std::string text = WriteJson(value);
        const bool always = name == "frame" || name == "time" || name == "events";
        if (!always && text == previous[i]) {
            kept.emplace_back(name, Json::String("="));
            continue;
        }
        previous[i] = std::move(text);
        kept.emplace_back(name, value);
    }
    return WriteJson(Json::Object(std::move(kept)));
}

struct Session {
    std::string seed;
    std::vector<std::string> commands;
};

Session ReadSession(const fs::path& file) {
    Session session;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("# seed ")) session.seed = line.substr(7);
        if (line.empty() || line.front() == '#') continue;
        session.commands.push_back(line);
    }
    return session;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Simulator() {
    const char* other = std::getenv("BRINDLEMOOR_SIM");
    return other && *other ? std::string(other) : std::string("brindlemoor-sim");
}

}  // namespace

TEST(SimSessionsTest, RecordedSessionsAnswerTheSamePlayFieldsFrameForFrame) {
    const bool record = std::getenv("BRINDLEMOOR_RECORD_SESSIONS") != nullptr;
    int sessions = 0;
    for (const auto& entry : fs::directory_iterator(kSessions)) {
        if (entry.path().extension() != ".cmds") continue;
        ++sessions;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const Session session = ReadSession(entry.path());
        ASSERT_FALSE(session.seed.empty()) << "the first line names no seed";

        TempFolder data;
        std::string input;
        for (const std::string& c : session.commands) input += c + "\n";
        const ToolRun run =
            RunTool(Simulator(), {"--seed", session.seed, "--data", data.Path().string()}, input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto answers = Lines(run.out);
        ASSERT_EQ(answers.size(), session.commands.size()) << "one answer a command";

        std::vector<std::string> got;
        std::vector<std::string> previous;
        for (const std::string& answer : answers) {
            auto state = ParseJson(answer);
            ASSERT_TRUE(state) << answer;
            got.push_back(PlayFields(*state, previous));
        }
        const fs::path expectedFile = kSessions / (name + ".play");
        if (record) {
            std::ofstream out(expectedFile);
            for (const std::string& line : got) out << line << '\n';
            continue;
        }
        const auto expected = Lines(ReadFile(expectedFile));
        ASSERT_EQ(expected.size(), got.size()) << expectedFile;
        for (std::size_t i = 0; i < got.size(); ++i)
            // The first difference is the one that tells; the later ones follow from it.
            ASSERT_EQ(got[i], expected[i]) << "command " << i + 1 << ": " << session.commands[i];
    }
    EXPECT_GT(sessions, 0) << "no sessions in " << kSessions;
    if (record) GTEST_SKIP() << "recorded anew";
}
