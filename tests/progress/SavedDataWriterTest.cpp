/*
 * Compares one reused SavedDataWriter with XMLHelper::Serialize after each change to one record,
 * so text wrongly kept from an earlier step would show as a difference.
 */
#include "progress/SavedDataWriter.h"

#include <gtest/gtest.h>

#include "progress/WorldMapProgress.h"
#include "progress/XMLHelper.h"

TEST(SavedDataWriterTest, WritesWhatTheFullSerializerWritesThroughEveryKindOfChange) {
    auto data = SavedData::Default();
    SavedDataWriter writer;
    std::string out;
    auto check = [&](const char* step) {
        writer.SerializeTo(*data, out);
        EXPECT_EQ(out, XMLHelper::Serialize(*data)) << step;
    };
    check("no world map");
    data->SetWorldMap(std::make_shared<WorldMap>());
    check("empty world map");
    check("empty world map again");
    data->SetWorldMap(WorldMapProgress::BuildWorldMap(
        WorldMapProgress::ProbeShippedLevels([](int m, int l) { return m <= 2 && l <= 3; })));
    check("built world map");
    data->SetGold(12);
    check("gold changed");
    // The name imitates the element that follows the world map, so a writer that found its place
    // by searching the text would cut here.
    data->WorldMap()->maps[1].name = "Odd\n  <CurrentMapID>1</CurrentMapID> & co";
    check("name with markup and line breaks");
    data->SetHintTurns(3);
    check("hint changed after the odd name");
    // This edit goes past the record's setters, so the writer cannot count on them to learn of it.
    data->WorldMap()->maps[0].mapLevels[2].SetAchievedStars(2);
    check("stars changed");
    data->WorldMap()->AddMapLevel(3, 1);
    check("map added");
    data->SetWorldMap(nullptr);
    check("world map gone");
    data->SetWorldMap(std::make_shared<WorldMap>());
    check("world map back, empty");
}
