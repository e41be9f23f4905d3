/*
 * Takes a saved game through its text form in both directions. Serialize writes a record as XML
 * and Encrypt turns that into the stored value; Decrypt and Deserialize lead back. Reference files
 * fix the exact bytes, hand-written documents show what the reader accepts, and tables of damaged
 * input show what it refuses. Failure comes back in the result, which tests false and carries a
 * message, so a test asks the result first and takes its value afterwards.
 */
#include "progress/XMLHelper.h"

#include <gtest/gtest.h>

#include <chrono>

#include "RecordTestSupport.h"

namespace {

// Each name stands for two files: .xml holds the document and .value the same document encrypted.
const char* const Fixtures[] = {"first-run", "world-built", "mid-game"};

// Returns null on failure, so callers assert the pointer before using it. The ASSERT macros would
// not compile here, as they return without a value.
std::unique_ptr<SavedData> Read(const std::string& xml) {
    auto read = XMLHelper::Deserialize<SavedData>(xml);
    EXPECT_TRUE(read) << read.ErrorMessage();
    return read ? std::move(*read) : nullptr;
}

// The header says utf-16 although the string holds 8-bit text, so these tests need a reader that
// goes by the bytes and not by the declared encoding.
std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SavedData "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
           body + "</SavedData>";
}

}  // namespace

TEST(XMLHelperTest, FixturesRoundTripByteForByte) {
    if (XMLHelper::KeyText() != "wqf")
        GTEST_SKIP() << "the reference values are ciphered with the shipped key";
    for (const char* name : Fixtures) {
        SCOPED_TRACE(name);
        const std::string xml = SaveFixture(std::string(name) + ".xml");
        const std::string value = SaveFixture(std::string(name) + ".value");
        ASSERT_FALSE(xml.empty());

        // Each direction is compared with the file and not just with its counterpart, so two
        // errors that cancel out still show. It also requires that equal documents encrypt to
        // equal values.
        auto decrypted = XMLHelper::Decrypt(value);
        ASSERT_TRUE(decrypted) << decrypted.ErrorMessage();
        EXPECT_EQ(*decrypted, xml);

        auto record = Read(xml);
        ASSERT_TRUE(record);
        EXPECT_EQ(XMLHelper::Serialize(*record), xml);

        auto encrypted = XMLHelper::Encrypt(xml);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(*encrypted, value);
    }
}

TEST(XMLHelperTest, FixtureValuesAreRead) {
    auto firstRun = Read(SaveFixture("first-run.xml"));
    ASSERT_TRUE(firstRun);
    // The same helper checks SavedData::Default() in SavedDataTest, which ties the first-run file
    // to the defaults in code.
    ExpectFirstRunValues(*firstRun);

    auto mid = Read(SaveFixture("mid-game.xml"));
    ASSERT_TRUE(mid && mid->WorldMap());
    EXPECT_EQ(mid->CurrentMapID(), 2);
    EXPECT_EQ(mid->AchievedStarsForChest(), 7);
    EXPECT_EQ(mid->Gold(), 1234567);
    EXPECT_EQ(mid->RewindTurns(), 0);
    EXPECT_EQ(mid->HintTurns(), 11);
    EXPECT_FALSE(mid->SoundBGMOn());
    EXPECT_TRUE(mid->HasSkippedAds());
    EXPECT_TRUE(mid->HasCompletedTutorial3());
    EXPECT_FALSE(mid->HasCompletedTutorial4());
    const WorldMap& world = *mid->WorldMap();
    ASSERT_EQ(world.maps.size(), 3u);
    EXPECT_EQ(world.maps[2].name, "Upper Engine");
    EXPECT_FALSE(world.maps[2].isUnlocked);
    ASSERT_EQ(world.maps[0].mapLevels.size(), 4u);
    MapLevel fourth(4);
    fourth.isUnlocked = true;
    fourth.achievedStars = 2;
    EXPECT_EQ(world.maps[0].mapLevels[3], fourth);
}

TEST(XMLHelperTest, CommentsAroundAValueAndOneCdataSectionStillRead) {
    // Comments are accepted before and after a number, but not within it, as the list of failing
    // documents shows. A name may be one CDATA section, but not text followed by one.
    auto record = Read(Document("<Gold><!-- gold -->12<!-- more --></Gold><!-- x --><WorldMap><maps><Map>"
                                "<name><![CDATA[Med Bay]]></name></Map></maps></WorldMap>") +
                       "<!-- after -->\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Gold(), 12);
    EXPECT_EQ(record->WorldMap()->maps.at(0).name, "Med Bay");
}

TEST(XMLHelperTest, RecordOfSixMapsOfThreeThousandLevelsFitsTheStoredValueBound) {
    auto record = std::make_unique<SavedData>();
    auto world = std::make_shared<WorldMap>();
    for (int map = 1; map <= WorldMap::MaxMapCount; ++map)
        for (int level = 1; level <= 3000; ++level) world->AddMapLevel(map, level);
    record->SetWorldMap(world);
    auto value = XMLHelper::Encrypt(XMLHelper::Serialize(*record));
    ASSERT_TRUE(value);
    // The limit applies to the stored value, which Base64 makes a third longer than the bytes it
    // encodes. Decrypt refuses anything longer, so a record of these 6 * 3000 = 18000 levels must
    // stay below it to be readable again.
    EXPECT_LE(value->size(), XMLHelper::MaxStoredValueSize);
    auto document = XMLHelper::Decrypt(*value);
    ASSERT_TRUE(document) << document.ErrorMessage();
    auto back = Read(*document);
    ASSERT_TRUE(back);
    ExpectSameValues(*record, *back);
}

TEST(XMLHelperTest, ReadingTakesAnyOrderSkipsUnknownAndLeavesMissingAtZero) {
    // The Gold inside Unknown must not replace -5, so an unknown element is skipped with all it
    // contains. The flags show that spaces around true are dropped and that 1 also means true. The
    // level's stars come before its id and the map's levels before its name, so the reader has to
    // go by element names, not by position.
    auto record = Read(Document(
        "<Gold>-5</Gold><Unknown><Gold>99</Gold></Unknown>"
        "<WorldMap><extra>1</extra><maps><Map><mapLevels><MapLevel><achievedStars>3</achievedStars><id>2</id>"
        "<bonus>x</bonus></MapLevel><Other /></mapLevels><name>Custom &amp; "
        "Co</name><id>4</id></Map><NotAMap />"
        "</maps></WorldMap>"
        "<HasCompletedTutorial2> true "
        "</HasCompletedTutorial2><CurrentMapID>3</CurrentMapID><SoundSFXOn>1</SoundSFXOn>"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Gold(), -5);
    EXPECT_EQ(record->CurrentMapID(), 3);
    EXPECT_TRUE(record->HasCompletedTutorial2());
    EXPECT_TRUE(record->SoundSFXOn());
    // Missing elements keep the values of a fresh record, not the first-run defaults.
    EXPECT_FALSE(record->SoundBGMOn());
    EXPECT_EQ(record->RewindTurns(), 0);
    EXPECT_EQ(record->CurrentLevelID(), 0);
    ASSERT_TRUE(record->WorldMap());
    ASSERT_EQ(record->WorldMap()->maps.size(), 1u);
    const Map& map = record->WorldMap()->maps[0];
    EXPECT_EQ(map.id, 4);
    EXPECT_EQ(map.name, "Custom & Co");
    EXPECT_FALSE(map.isUnlocked);
    // Other and NotAMap stand in the lists but make no entries, which keeps both sizes at 1.
    ASSERT_EQ(map.mapLevels.size(), 1u);
    EXPECT_EQ(map.mapLevels[0].id, 2);
    EXPECT_EQ(map.mapLevels[0].achievedStars, 3);
    EXPECT_FALSE(map.mapLevels[0].isUnlocked);
}

TEST(XMLHelperTest, MissingMembersOfMapsAndLevelsStartAtTheirParameterlessForm) {
    auto record =
        Read(Document("<WorldMap><maps><Map><mapLevels><MapLevel /></mapLevels></Map></maps></WorldMap>"));
    ASSERT_TRUE(record && record->WorldMap());
    const Map& map = record->WorldMap()->maps.at(0);
    EXPECT_EQ(map.id, -1);
    EXPECT_EQ(map.name, "");
    EXPECT_EQ(map.mapLevels.at(0), MapLevel());
    EXPECT_EQ(map.mapLevels.at(0).id, -1);
}

TEST(XMLHelperTest, EmptyWorldMapIsWrittenAsAnEmptyList) {
    auto record = SavedData::Default();
    record->SetWorldMap(std::make_shared<WorldMap>());
    const std::string xml = XMLHelper::Serialize(*record);
    // The line breaks and indentation are part of the check, and so is CurrentMapID coming right
    // after the world map.
    EXPECT_NE(xml.find("\n  <WorldMap>\n    <maps />\n  </WorldMap>\n  <CurrentMapID>"), std::string::npos)
        << xml;
    auto back = Read(xml);
    // An empty list must come back as a world without maps, not as a missing world.
    ASSERT_TRUE(back && back->WorldMap());
    EXPECT_TRUE(back->WorldMap()->maps.empty());
}

TEST(XMLHelperTest, RecordWrittenAndReadBackHasEqualValues) {
    auto record = std::make_unique<SavedData>();
    auto world = std::make_shared<WorldMap>();
    for (int m = 1; m <= 6; ++m)
        for (int l = 1; l <= 7; ++l) world->AddMapLevel(m, l);
    world->maps[1].Unlock();
    world->maps[1].mapLevels[3].SetAchievedStars(-3);
    world->maps[4].name = "<odd> & \"quoted\"";
    record->SetWorldMap(world);
    record->SetCurrentMapID(6);
    record->SetAchievedStarsForChest(2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider type.
    record->SetCurrentLevelID(-2147483647 - 1);
    record->SetSkinIndex(3);
    record->SetThemeIndex(4);
    record->SetGold(-12);
    record->SetRewindTurns(1);
    record->SetHintTurns(2);
    record->SetReloadTurns(3);
    record->SetSoundBGMOn(true);
    record->SetSoundSFXOn(false);
    record->SetHasSkippedAds(true);
    record->SetHasCompletedTutorial1(false);
    record->SetHasCompletedTutorial2(true);
    record->SetHasCompletedTutorial3(false);
    record->SetHasCompletedTutorial4(true);
    auto back = Read(XMLHelper::Serialize(*record));
    ASSERT_TRUE(back);
    ExpectSameValues(*record, *back);
}

TEST(XMLHelperTest, DocumentsThatAreNoRecordFail) {
    // 2147483648 is one above the largest int32. The case with garbage after a NUL requires the
    // reader to go on to the full length of the string, where a C string would end early. The last
    // two cases rule out a second root and loose text after the first, while a comment there is
    // accepted.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "hello"},
        {"cut off", SaveFixture("mid-game.xml").substr(0, 500)},
        {"other root", "<?xml version=\"1.0\"?><WorldMap><maps /></WorldMap>"},
        {"number out of range", Document("<Gold>2147483648</Gold>")},
        {"number with letters", Document("<Gold>12a</Gold>")},
        {"empty number", Document("<Gold />")},
        {"bad flag", Document("<SoundBGMOn>yes</SoundBGMOn>")},
        {"bad level star",
         Document("<WorldMap><maps><Map><mapLevels><MapLevel><achievedStars>x</achievedStars>"
                  "</MapLevel></mapLevels></Map></maps></WorldMap>")},
        // A reader taking only the first piece of text would see 1 where the document says 12.
        {"comment inside a number", Document("<Gold>1<!-- c -->2</Gold>")},
        {"element inside a flag", Document("<SoundBGMOn>true<b /></SoundBGMOn>")},
        {"CDATA after text in a name",
         Document("<WorldMap><maps><Map><name>Re<![CDATA[actor]]></name></Map></maps></WorldMap>")},
        {"garbage after a NUL", Document("<Gold>1</Gold>") + std::string(1, '\0') + "<<garbage"},
        {"NUL inside", Document("<Gold>1") + std::string(1, '\0') + "</Gold>"},
        {"second root", Document("") + "<SavedData />"},
        {"text after the root", Document("") + " trailing words"},
    };
    for (const auto& [name, text] : cases) {
        auto read = XMLHelper::Deserialize<SavedData>(text);
        EXPECT_FALSE(read) << name;
        if (!read) {
            EXPECT_FALSE(read.ErrorMessage().empty()) << name;
        }
    }
}

TEST(XMLHelperTest, DecryptFailsOnDamagedValues) {
    const std::string value = SaveFixture("first-run.value");
    std::string flipped = value;
    // The sixth character from the end lies in the last Base64 group but one, so it is not padding
    // and the text stays valid Base64. Choosing between A and B makes sure that it changes.
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == 'A' ? 'B' : 'A';
    // 400 characters are 100 whole Base64 groups and decode to 300 bytes, so the cut text is still
    // well formed and has to fail after decoding.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not Base64", "this is not base64!"},
        {"cut", value.substr(0, 400)},
        {"last block changed", flipped},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) EXPECT_FALSE(XMLHelper::Decrypt(text)) << name;
    const std::string tooLong(XMLHelper::MaxStoredValueSize + 4, 'A');
    const auto started = std::chrono::steady_clock::now();
    auto refused = XMLHelper::Decrypt(tooLong);
    // The time limit requires the length check to come before the costly work on the value.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.ErrorMessage().find("more than any saved game"), std::string::npos)
        << refused.ErrorMessage();
    // The bytes ff and fe never occur in UTF-8. Encrypt takes them, so it is Decrypt that has to
    // check the text it recovers.
    auto notUtf8 = XMLHelper::Encrypt("\xff\xfe<SavedData />");
    ASSERT_TRUE(notUtf8);
    EXPECT_FALSE(XMLHelper::Decrypt(*notUtf8));
}

TEST(XMLHelperTest, EveryDeclaredFieldIsWrittenOnceAndReadBack) {
    SavedData written;
    // Numbers count up from 40, so no two number fields hold the same one and a mix-up shows.
    // Flags are all true, because a lost element would read back as false.
    int32_t next = 40;
    SavedData::ForEachField([&](const auto& field) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(field)>::Type, bool>)
            (written.*field.set)(true);
        else
            (written.*field.set)(next++);
    });
    const std::string xml = XMLHelper::Serialize(written);
    auto read = Read(xml);
    ASSERT_TRUE(read);
    SavedData::ForEachField([&](const auto& field) {
        SCOPED_TRACE(std::string(field.name));
        const std::string open = "<" + std::string(field.name) + ">";
        // The closing bracket in the search text keeps a field from matching a longer name that
        // begins with it. The second search starts one position later and must find nothing.
        const std::size_t at = xml.find(open);
        EXPECT_NE(at, std::string::npos);
        EXPECT_EQ(xml.find(open, at + 1), std::string::npos);
        EXPECT_EQ((read.get()->*field.get)(), (written.*field.get)());
    });
}

TEST(XMLHelperTest, AnEmptyNameIsWrittenSelfClosingAndBothFormsReadAsEmpty) {
    auto record = SavedData::Default();
    auto world = std::make_shared<WorldMap>();
    Map map;
    map.id = 3;
    world->maps.push_back(map);
    record->SetWorldMap(world);
    const std::string xml = XMLHelper::Serialize(*record);
    // A fresh Map has an empty name, which must take the short form right after isUnlocked.
    EXPECT_NE(xml.find("<isUnlocked>false</isUnlocked>\n        <name />\n"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<name></name>"), std::string::npos) << xml;

    // All three spellings must give the same empty name and leave the id before it intact.
    for (const char* name : {"<name />", "<name></name>", "<name/>"}) {
        SCOPED_TRACE(name);
        auto back = Read(Document(std::string("<WorldMap><maps><Map><id>3</id>") + name +
                                  "<mapLevels /></Map></maps></WorldMap>"));
        ASSERT_TRUE(back && back->WorldMap());
        ASSERT_EQ(back->WorldMap()->maps.size(), 1u);
        EXPECT_EQ(back->WorldMap()->maps[0].id, 3);
        EXPECT_EQ(back->WorldMap()->maps[0].name, "");
    }
}
