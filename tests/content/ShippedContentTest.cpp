#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "core/TileType.h"
#include "core/TutorialTile.h"
#include "core/TutorialType.h"
#include "platform/audio/AudioClip.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Resources.h"

// The files under assets/ are what players get; these tests read them the way the game does.
class ShippedContent : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetRoot(BRINDLEMOOR_TEST_FIXTURES "/../../assets"); }
};

TEST_F(ShippedContent, EveryLevelOfMap1ReadsAndKeepsTheRules) {
    int previousTiles = 0;
    for (int levelID = 1; levelID <= 20; ++levelID) {
        SCOPED_TRACE("level " + std::to_string(levelID));
        std::string error;
        const auto text = Resources::LoadText(LevelResourcePath(1, levelID), &error);
        ASSERT_TRUE(text.has_value()) << error;
        auto read = ReadLevel(*text, LevelFileName(1, levelID));
        ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
        const Level& level = read.Value();
        EXPECT_EQ(level.mapID, 1);
        EXPECT_EQ(level.levelID, levelID);
        const auto faults = CheckLevelRules(level, IsTutorial1Level(level.mapID, level.levelID));
        EXPECT_TRUE(faults.empty()) << DescribeLevelFaults(faults);
        // the map gets harder as it goes; no level is smaller than the one before by much
        EXPECT_GE(level.numberOfTiles + 6, previousTiles);
        previousTiles = level.numberOfTiles;

        auto tiles = level.GetTiles(TutorialType::None);
        ASSERT_TRUE(tiles.HasValue()) << tiles.ErrorMessage();
        std::set<TileType> dealt;
        for (const auto& tile : tiles.Value()) dealt.insert(tile->TileType());
        EXPECT_EQ(static_cast<int>(dealt.size()), level.numberOfItemTypes);
    }
    EXPECT_FALSE(Resources::Exists(LevelResourcePath(1, 21)));
}

TEST_F(ShippedContent, Tutorial1LessonIsThreeTilesOfOneType) {
    auto read = ReadLevel(Resources::LoadText(LevelResourcePath(1, 1)).value_or(""), "Map-1_Level-1");
    ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
    for (int deal = 0; deal < 20; ++deal) {
        auto tiles = read.Value().GetTiles(TutorialType::Special);
        ASSERT_TRUE(tiles.HasValue()) << tiles.ErrorMessage();
        std::set<TileType> lessonTypes;
        int lesson = 0;
        for (const auto& tile : tiles.Value()) {
            const auto* tutorialTile = dynamic_cast<const TutorialTile*>(tile.get());
            ASSERT_NE(tutorialTile, nullptr);
            if (!tutorialTile->IsPickabilityEnabled()) continue;
            ++lesson;
            lessonTypes.insert(tile->TileType());
        }
        EXPECT_EQ(lesson, 3);
        EXPECT_EQ(lessonTypes.size(), 1u);
    }
}

TEST_F(ShippedContent, EveryTilePictureAndUiPictureLoads) {
    for (std::size_t type = 0; type < EnumTraits<TileType>::count; ++type) {
        const std::string path =
            "sprites/tiles/" + std::string(EnumName(static_cast<TileType>(type))) + ".png";
        std::string error;
        const auto texture = Texture::Load(path, &error);
        ASSERT_NE(texture, nullptr) << path << ": " << error;
        EXPECT_EQ(texture->width(), 160) << path;
        EXPECT_EQ(texture->height(), 176) << path;
    }
    for (const char* name :
         {"Tray", "StarBarFrame", "StarBarFill", "StarLit", "StarUnlit", "Background", "IconRewind",
          "IconHint", "IconReload", "IconPause", "IconLock", "Button", "ButtonBlue", "Panel"}) {
        std::string error;
        EXPECT_NE(Texture::Load(std::string("sprites/ui/") + name + ".png", &error), nullptr)
            << name << ": " << error;
    }
}

TEST_F(ShippedContent, EverySoundLoadsEffectsAreShortAndTheMusicLoopIsLong) {
    struct Case {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    const Case cases[] = {
        {"PickTile", 0.05f, 0.5f},
        {"WinCombo", 0.2f, 1.5f},
        {"WinLevel", 0.5f, 3.0f},
        {"LoseLevel", 0.5f, 3.0f},
        {"NormalButtonClick", 0.02f, 0.3f},
        {"SupportButtonClick", 0.02f, 0.3f},
        {"PurchasedSuccessfully", 0.2f, 1.5f},
        {"BackgroundMusic", 30.0f, 120.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::Load(std::string("sounds/") + c.name + ".ogg", &error);
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        EXPECT_EQ(clip->frequency(), 44100) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    }
}
