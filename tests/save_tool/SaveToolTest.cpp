/*
 * Runs the brindlemoor-save tool with arguments and input text and checks its output, error text
 * and exit code. Good input is compared with stored pairs of document and ciphered value, or with
 * what XMLHelper itself produces. The show command is run on temporary folders prepared through
 * PlayerPrefs and must leave their files untouched. Bad input of many kinds has to end in the same
 * way: no output, one error line and exit code 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/io/PlayerPrefs.h"
#include "progress/SaveStore.h"
#include "progress/XMLHelper.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

ToolRun RunSave(const std::vector<std::string>& args, const std::string& input = "") {
    return RunTool("brindlemoor-save", args, input);
}

std::string Fixture(const std::string& name) {
    // The macro has to be defined by the build as the path of the fixtures folder.
    return ReadFile(std::filesystem::path(BRINDLEMOOR_TEST_FIXTURES) / "saves" / name);
}

// Each name stands for two files, the plain document in .xml and its ciphered form in .value.
const char* const Fixtures[] = {"first-run", "world-built", "mid-game"};

}  // namespace

TEST(SaveToolTest, FixturesDecodeEncodeAndReserializeExactly) {
    // Under another key the stored values could not match, so the test is skipped instead of
    // failing.
    if (XMLHelper::KeyText() != "wqf")
        GTEST_SKIP() << "the reference values are ciphered with the shipped key";
    for (const char* name : Fixtures) {
        SCOPED_TRACE(name);
        const std::string xml = Fixture(std::string(name) + ".xml");
        const std::string value = Fixture(std::string(name) + ".value");
        // A value is accepted with or without a line end after it. The bad input cases further
        // down show that spaces in front are refused.
        for (const std::string& input : {value, value + "\n"}) {
            ToolRun decoded = RunSave({"decode"}, input);
            EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
            EXPECT_EQ(decoded.out, xml);
            EXPECT_EQ(decoded.err, "");
        }
        ToolRun encoded = RunSave({"encode"}, xml);
        EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
        EXPECT_EQ(encoded.out, value);
        // Takes the ciphered value but prints the plain document, so the fixtures must already be
        // in the exact form the serializer writes.
        ToolRun rewritten = RunSave({"reserialize"}, value);
        EXPECT_EQ(rewritten.exitCode, 0) << rewritten.err;
        EXPECT_EQ(rewritten.out, xml);
    }
}

TEST(SaveToolTest, ReserializeWritesTheCanonicalDocument) {
    // Loose in four ways: an unknown element, spaces around a number, name ahead of id, and no
    // isUnlocked. The rewritten document has to drop, trim, reorder and fill in accordingly.
    const std::string loose =
        "<SavedData><Unknown>1</Unknown><Gold>  25 </Gold><WorldMap><maps><Map><name>Reactor</name><id>2</id>"
        "</Map></maps></WorldMap></SavedData>";
    auto value = XMLHelper::Encrypt(loose);
    ASSERT_TRUE(value);
    ToolRun run = RunSave({"reserialize"}, *value);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto record = XMLHelper::Deserialize<SavedData>(loose);
    ASSERT_TRUE(record);
    EXPECT_EQ(run.out, XMLHelper::Serialize(**record));
    EXPECT_NE(
        run.out.find("  <WorldMap>\n    <maps>\n      <Map>\n        <id>2</id>\n        <isUnlocked>false"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("<Gold>25</Gold>"), std::string::npos);
}

TEST(SaveToolTest, ShowPrintsTheRecordOfAFolderWithoutChangingIt) {
    TempFolder data;
    {
        // The store is destroyed before the preferences it was built on, and both are gone before
        // the file is read and the tool runs.
        PlayerPrefs prefs(data.Path());
        SaveStore store(prefs);
        store.SavedData().SetGold(77);
    }
    const std::string before = ReadFile(data / PlayerPrefs::FileName);
    ToolRun run = RunSave({"show", "--data", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("<Gold>77</Gold>"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // output without searching the rest.
    EXPECT_EQ(run.out.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SavedData ", 0), 0u);
    EXPECT_EQ(ReadFile(data / PlayerPrefs::FileName), before);
}

TEST(SaveToolTest, BadInputGivesOneErrorLineAndExitCodeOne) {
    // Three ways for show to fail: no preferences file at all, a file that cannot be parsed, and a
    // sound file whose saved game cannot be decoded.
    TempFolder empty;
    TempFolder damaged;
    WriteFile(damaged / PlayerPrefs::FileName, "not a preferences file");
    TempFolder unreadable;
    {
        PlayerPrefs prefs(unreadable.Path());
        // Asserted because, without the stored text, this folder would merely lack a saved game
        // and its case would pass for the wrong reason.
        ASSERT_TRUE(prefs.SetString(SaveStore::key, "garbage!"));
    }
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
    };
    // The NUL case is joined from pieces because a plain literal would end at the NUL when turned
    // into a string, and the garbage behind it would never reach the tool.
    const std::vector<Case> cases = {
        {"decode of text that is no value", {"decode"}, "hello world"},
        {"decode of an empty input", {"decode"}, ""},
        {"decode of a value that is no record", {"decode"}, *XMLHelper::Encrypt("<Other />")},
        {"encode of text that is no XML", {"encode"}, "<SavedData><Gold>1</Gold>"},
        {"encode of another document", {"encode"}, "<WorldMap />"},
        {"encode of a bad number", {"encode"}, "<SavedData><Gold>many</Gold></SavedData>"},
        // The game reads only UTF-8 records; a value made of this could never be read back.
        {"encode of a document that is not UTF-8",
         {"encode"},
         "<SavedData><Map><name>\xe9</name></Map></SavedData>"},
        {"encode of a document with garbage after a NUL",
         {"encode"},
         std::string("<SavedData><Gold>1</Gold></SavedData>") + '\0' + "garbage"},
        {"encode of a comment splitting a number",
         {"encode"},
         "<SavedData><Gold>1<!-- c -->2</Gold></SavedData>"},
        {"encode of a record longer than any saved game",
         {"encode"},
         "<SavedData><WorldMap><maps><Map><name>" + std::string(XMLHelper::MaxStoredValueSize, 'x') +
             "</name></Map></maps></WorldMap></SavedData>"},
        // The game finds exactly the stored value; spaces around it are not part of a record.
        {"decode of a value with spaces around it",
         {"decode"},
         "  " + *XMLHelper::Encrypt("<SavedData />") + "\n"},
        {"decode of a value longer than any saved game",
         {"decode"},
         std::string(XMLHelper::MaxStoredValueSize + 4, 'A')},
        {"reserialize of garbage", {"reserialize"}, "!!!!"},
        {"show without --data", {"show"}, ""},
        {"show of a missing folder", {"show", "--data", (empty / "missing").string()}, ""},
        {"show of a folder without a saved game", {"show", "--data", empty.Path().string()}, ""},
        {"show of a damaged preferences file", {"show", "--data", damaged.Path().string()}, ""},
        {"show of an unreadable saved game", {"show", "--data", unreadable.Path().string()}, ""},
        {"extra argument", {"decode", "now"}, ""},
        {"unknown command", {"explode"}, ""},
        {"no command", {}, ""},
    };
    for (const Case& c : cases) {
        ToolRun run = RunSave(c.args, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // Exactly one line end means exactly one error line, whatever went wrong, and the next
        // check wants the tool's name at its start.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.rfind("brindlemoor-save: ", 0), 0u) << c.name << ": " << run.err;
    }
    // A failed show must not repair or replace the file it could not read.
    EXPECT_EQ(ReadFile(damaged / PlayerPrefs::FileName), "not a preferences file");
}
