/*
 * Feeds JSON text to ReadLevel and checks what comes back: the level it builds, the defaults it
 * leaves in place, and the wording of its errors. The result tests true on success, with the level
 * in Value(), and otherwise carries a message that starts with the name passed as the second
 * argument. Most inputs are literals, while two tests pass text written by test_levels::LevelJson
 * and text loaded from a fixture through the same call. The last test covers the step outside the
 * JSON, turning map and level ids into file names and back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/LevelFile.h"
#include "support/TestLevels.h"

namespace {

TEST(LevelFileTest, OnlySlotsGivenKeepsEveryDefault) {
    auto level =
        ReadLevel(R"({"levelEditorTiles": [{"indexX": 2, "indexY": 3, "layer": 1}]})", "Map-1_Level-1");
    ASSERT_TRUE(level) << level.ErrorMessage();
    const Level& read = level.Value();
    EXPECT_EQ(read.width, 1);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.mapID, 1);
    EXPECT_EQ(read.levelID, 1);
    EXPECT_EQ(read.numberOfItemTypes, 1);
    EXPECT_EQ(read.numberOfLayers, 1);
    // The count stays at its default of 3 although one slot is listed, so the reader neither
    // derives it from the list nor rejects the mismatch.
    EXPECT_EQ(read.numberOfTiles, 3);
    EXPECT_EQ(read.levelEditorTiles, (std::vector<LevelEditorTile>{{2, 3, 1}}));
}

TEST(LevelFileTest, EmptyObjectIsTheDefaultLevel) {
    // The name "x" holds no ids and the read still succeeds: the name does not have to be a
    // well-formed level file name.
    auto level = ReadLevel("{}", "x");
    ASSERT_TRUE(level) << level.ErrorMessage();
    EXPECT_EQ(level.Value().numberOfTiles, 3);
    EXPECT_TRUE(level.Value().levelEditorTiles.empty());
}

TEST(LevelFileTest, KeysDifferingOnlyInCaseAreIgnored) {
    // "levelEditorTiles" is spelled exactly, so its entry is read. The other keys differ in case,
    // both at the top level and inside the slot, and count as unknown keys rather than errors.
    auto level = ReadLevel(R"({"numberoflayers": 4, "Width": 7, "MAPID": 3, "levelid": 9,
                               "levelEditorTiles": [{"IndexX": 5, "indexy": 6, "Layer": 2}]})",
                           "f");
    ASSERT_TRUE(level) << level.ErrorMessage();
    EXPECT_EQ(level.Value().numberOfLayers, 1);
    EXPECT_EQ(level.Value().width, 1);
    EXPECT_EQ(level.Value().mapID, 1);
    EXPECT_EQ(level.Value().levelID, 1);
    // An entry without a known key still yields a slot, with every field 0. Slot fields thus
    // default to 0, while the level's own sizes and ids default to 1.
    EXPECT_EQ(level.Value().levelEditorTiles, (std::vector<LevelEditorTile>{{0, 0, 0}}));
}

TEST(LevelFileTest, EveryFieldReadInAnyKeyOrderWithUnknownKeysIgnored) {
    // Unknown keys appear inside a slot and at the top level, holding a string, an object and a
    // mixed array. The 2.5 and the null do no harm there, though either would fail as the value of
    // a known number key.
    auto level = ReadLevel(R"({"levelEditorTiles": [{"layer": 2, "note": "x", "indexY": 0, "indexX": 3},
                                                     {"indexX": 0, "indexY": 0, "layer": 1},
                                                     {"indexX": 8, "indexY": 10, "layer": 1}],
                               "numberOfTiles": 3, "numberOfLayers": 2, "numberOfItemTypes": 4,
                               "levelID": 5, "mapID": 2, "height": 9, "width": 7,
                               "author": {"name": "someone"}, "tags": [1, 2.5, null]})",
                           "f");
    ASSERT_TRUE(level) << level.ErrorMessage();
    const Level& read = level.Value();
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 9);
    EXPECT_EQ(read.mapID, 2);
    EXPECT_EQ(read.levelID, 5);
    EXPECT_EQ(read.numberOfItemTypes, 4);
    EXPECT_EQ(read.numberOfLayers, 2);
    EXPECT_EQ(read.numberOfTiles, 3);
    // The slots keep the order of the text, although it is not sorted by layer. The order matters
    // because a slot's index doubles as its tile id, as in DrawnCovered.
    EXPECT_EQ(read.levelEditorTiles, (std::vector<LevelEditorTile>{{3, 0, 2}, {0, 0, 1}, {8, 10, 1}}));
}

TEST(LevelFileTest, WholeNumbersAtTheEdgesOfTheFieldAreRead) {
    // A number is whole by value, not by spelling, so 3.0 and 1e2 pass, as 3 and 100. The two long
    // ones are the limits of int32_t; values beyond them are among the failures in the next test.
    const std::pair<const char*, int32_t> cases[] = {
        {"3.0", 3}, {"-0", 0}, {"1e2", 100}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"-7", -7},
    };
    for (auto [text, expected] : cases) {
        auto level = ReadLevel(std::string(R"({"width": )") + text + "}", "f");
        ASSERT_TRUE(level) << text << ": " << level.ErrorMessage();
        EXPECT_EQ(level.Value().width, expected) << text;
    }
}

TEST(LevelFileTest, BadValuesFailNamingTheFileAndTheKey) {
    // key is the quoted path expected after the word "key", and found is a piece of the message
    // that shows the offending value.
    struct Case {
        const char* json;
        const char* key;
        const char* found;
    };
    // Scalars are reported as written, so 1e10 is not expanded, while arrays and objects are named
    // by kind. Slot paths count from 0: the 7 after one good slot is 'levelEditorTiles[1]'. A
    // known key given twice is an error instead of the last one winning, at the top level and
    // inside a slot.
    const Case cases[] = {
        {R"({"numberOfLayers": 1.5})", "'numberOfLayers'", "1.5"},
        {R"({"numberOfLayers": "3"})", "'numberOfLayers'", "\"3\""},
        {R"({"numberOfTiles": true})", "'numberOfTiles'", "true"},
        {R"({"width": 3000000000})", "'width'", "3000000000"},
        {R"({"height": -2147483649})", "'height'", "-2147483649"},
        {R"({"mapID": 18446744073709551616})", "'mapID'", "18446744073709551616"},
        {R"({"levelID": [1]})", "'levelID'", "an array"},
        {R"({"numberOfItemTypes": {"value": 4}})", "'numberOfItemTypes'", "an object"},
        {R"({"numberOfItemTypes": null})", "'numberOfItemTypes'", "null"},
        {R"({"levelEditorTiles": 5})", "'levelEditorTiles'", "5"},
        {R"({"levelEditorTiles": {"indexX": 1}})", "'levelEditorTiles'", "an object"},
        {R"({"levelEditorTiles": [{"indexX": 0, "indexY": 0, "layer": 1}, 7]})", "'levelEditorTiles[1]'",
         "7"},
        {R"({"levelEditorTiles": [{"indexX": 0, "indexY": 0, "layer": [2]}]})", "'levelEditorTiles[0].layer'",
         "an array"},
        {R"({"levelEditorTiles": [{"indexX": 0.5, "indexY": 0, "layer": 1}]})",
         "'levelEditorTiles[0].indexX'", "0.5"},
        {R"({"levelEditorTiles": [{"indexX": 0, "indexY": 1e10, "layer": 1}]})",
         "'levelEditorTiles[0].indexY'", "1e10"},
        {R"({"width": 3, "width": 4})", "'width'", "2 times"},
        {R"({"levelEditorTiles": [{"indexX": 0, "indexX": 1, "indexY": 0, "layer": 1}]})",
         "'levelEditorTiles[0].indexX'", "2 times"},
    };
    for (const auto& c : cases) {
        auto level = ReadLevel(c.json, "Levels/Map-3_Level-7");
        ASSERT_FALSE(level) << c.json;
        const std::string& error = level.ErrorMessage();
        EXPECT_TRUE(error.starts_with("Levels/Map-3_Level-7: ")) << error;
        // The closing quote in c.key makes the match exact: 'levelEditorTiles' is not found in a
        // message about 'levelEditorTiles[1]'.
        EXPECT_NE(error.find(std::string("key ") + c.key), std::string::npos) << error;
        EXPECT_NE(error.find(c.found), std::string::npos) << error;
    }
}

TEST(LevelFileTest, TextThatIsNoJsonObjectFailsNamingTheFile) {
    // The elements are std::string because a const char* would end at the embedded NUL. The last
    // three texts are valid JSON and fail just because their top value is not an object.
    const std::string cases[] = {
        "",
        "{",
        // Whatever follows a NUL would otherwise go unread.
        std::string("{\"width\": 3}") + '\0' + "garbage",
        std::string("{\"width\": 3") + '\0' + "}",
        R"({"width": 3,})",
        R"({"width": 3} {"height": 2})",
        R"({"width": 03})",
        R"({"width": NaN})",
        "// a comment\n{}",
        "[1, 2, 3]",
        "42",
        "\"Map\"",
    };
    for (const std::string& text : cases) {
        auto level = ReadLevel(text, "Map-1_Level-4");
        ASSERT_FALSE(level) << text;
        EXPECT_TRUE(level.ErrorMessage().starts_with("Map-1_Level-4: ")) << level.ErrorMessage();
    }
    auto level = ReadLevel("{\n  \"width\": 3,\n  \"height\": oops\n}", "Map-1_Level-4");
    ASSERT_FALSE(level);
    EXPECT_NE(level.ErrorMessage().find("line 3"), std::string::npos) << level.ErrorMessage();
}

TEST(LevelFileTest, DeeplyNestedUnknownValueFailsCleanly) {
    // The brackets balance and the key is unknown, so depth alone has to cause the failure. A
    // recursive parser without a limit could run out of stack here.
    const std::string deep = R"({"extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto level = ReadLevel(deep, "f");
    ASSERT_FALSE(level);
    EXPECT_NE(level.ErrorMessage().find("nested"), std::string::npos) << level.ErrorMessage();
}

TEST(LevelFileTest, ByteOrderMarkIsAllowed) {
    // The bytes EF BB BF are the UTF-8 byte order mark. A hex escape takes in every hex digit that
    // follows, and the brace ends the last one.
    auto level = ReadLevel("\xEF\xBB\xBF{\"width\": 4}", "f");
    ASSERT_TRUE(level) << level.ErrorMessage();
    EXPECT_EQ(level.Value().width, 4);
}

TEST(LevelFileTest, WrittenLevelReadsBackTheSame) {
    Level level = test_levels::GridLevel(30, 4, 3);
    // Both ids differ from the default of 1, so a key lost in writing or reading would show.
    level.mapID = 2;
    level.levelID = 11;
    auto read = ReadLevel(test_levels::LevelJson(level), "f");
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value().levelEditorTiles, level.levelEditorTiles);
    EXPECT_EQ(read.Value().numberOfTiles, 30);
    EXPECT_EQ(read.Value().mapID, 2);
    EXPECT_EQ(read.Value().levelID, 11);
}

TEST(LevelFileTest, ShippedFormFixtureReads) {
    std::ifstream in(std::string(BRINDLEMOOR_TEST_FIXTURES) + "/levels/clean/Map-1_Level-2");
    // Without this check a missing fixture would surface as a JSON error about empty text.
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    auto level = ReadLevel(text.str(), "Map-1_Level-2");
    ASSERT_TRUE(level) << level.ErrorMessage();
    EXPECT_EQ(level.Value().levelID, 2);
    EXPECT_EQ(level.Value().numberOfLayers, 2);
    EXPECT_EQ(level.Value().levelEditorTiles.size(), 24u);
    EXPECT_EQ(level.Value().levelEditorTiles[1], (LevelEditorTile{1, 0, 1}));
}

TEST(LevelFileTest, NamesAndPaths) {
    EXPECT_EQ(LevelFileName(1, 12), "Map-1_Level-12");
    EXPECT_EQ(LevelResourcePath(1, 12), "Levels/Map-1_Level-12");
    // The whole name has to match, case included, with at most one ".json" at the end. Ids are
    // positive, carry no leading zero and fit int32_t: 2147483647 parses, 2147483648 does not.
    const std::pair<const char*, std::optional<LevelFileId>> cases[] = {
        {"Map-1_Level-12", LevelFileId{1, 12}},
        {"Map-1_Level-12.json", LevelFileId{1, 12}},
        {"Map-6_Level-1", LevelFileId{6, 1}},
        {"Map-2147483647_Level-1", LevelFileId{INT32_MAX, 1}},
        {"Map-2147483648_Level-1", std::nullopt},
        {"Map-01_Level-1", std::nullopt},
        {"Map-0_Level-1", std::nullopt},
        {"Map--1_Level-1", std::nullopt},
        {"Map-1_Level-", std::nullopt},
        {"map-1_level-1", std::nullopt},
        {"Map-1_Level-1.txt", std::nullopt},
        {"Map-1_Level-1.json.json", std::nullopt},
        {".json", std::nullopt},
        {"Map-1_Level-1x", std::nullopt},
        {"README.md", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(ParseLevelFileName(name), expected) << name;
}

}  // namespace
