/*
 * Reads the shipped levels, pictures and sounds through the game's own loaders and holds them to
 * the sizes, counts and rules the game relies on. The level tests go from resource path to text,
 * to a parsed level, to its dealt tiles, and check each stage before using the next. The picture
 * and sound tests load each file by name and measure it. The loops name the level, path or sound
 * in their messages, because one test covers many files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "core/TutorialTile.h"
#include "core/rules/TileType.h"
#include "core/rules/TutorialType.h"
#include "platform/audio/AudioClip.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Resources.h"

// The files under assets/ are what players get; these tests read them the way the game does.
class ShippedContent : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetRoot(BRINDLEMOOR_TEST_FIXTURES "/../../assets"); }
};

TEST_F(ShippedContent, EveryLevelOfMap1ReadsAndKeepsTheRules) {
    // Zero lets the first level pass whatever its size. After that a level may have at most six
    // tiles fewer than the one before: 30 tiles ask for at least 24 next.
    int previousTiles = 0;
    for (int levelID = 1; levelID <= 20; ++levelID) {
        SCOPED_TRACE("level " + std::to_string(levelID));
        std::string error;
        const auto text = Resources::LoadText(LevelResourcePath(1, levelID), &error);
        // A text that did not load cannot be read further, so the test stops here with the
        // loader's message.
        ASSERT_TRUE(text.has_value()) << error;
        auto read = ReadLevel(*text, LevelFileName(1, levelID));
        ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
        const Level& level = read.Value();
        // The ids inside the file must agree with its name, or a file copied to a new level would
        // pass unnoticed.
        EXPECT_EQ(level.mapID, 1);
        EXPECT_EQ(level.levelID, levelID);
        // The rules depend on whether the level is the first tutorial, so the check is told which
        // kind it has.
        const auto faults = CheckLevelRules(level, IsTutorial1Level(level.mapID, level.levelID));
        EXPECT_TRUE(faults.empty()) << DescribeLevelFaults(faults);
        // the map gets harder as it goes; no level is smaller than the one before by much
        EXPECT_GE(level.numberOfTiles + 6, previousTiles);
        previousTiles = level.numberOfTiles;

        auto tiles = level.GetTiles(TutorialType::None);
        ASSERT_TRUE(tiles.HasValue()) << tiles.ErrorMessage();
        // A set keeps each type once, so its size is the number of different types dealt, to
        // compare with the number the file states.
        std::set<TileType> dealt;
        for (const auto& tile : tiles.Value()) dealt.insert(tile->TileType());
        EXPECT_EQ(static_cast<int>(dealt.size()), level.numberOfItemTypes);
    }
    // The twentieth level is the last of map 1; a file for a twenty-first would be one this test
    // does not read.
    EXPECT_FALSE(Resources::Exists(LevelResourcePath(1, 21)));
}

// Map 1 keeps its twenty levels with the lessons; each later map has at least thirty, ids without
// gaps, and every file keeps the rules and deals every type it names.
TEST_F(ShippedContent, EveryMapHasItsLevelsAndEachKeepsTheRules) {
    int total = 0;
    for (int mapID = 1; mapID <= 6; ++mapID) {
        int levels = 0;
        // Stops at the first id without a file, so a gap ends the count early: with level 12
        // missing, a map of 30 counts 11 and fails the minimum below.
        for (int levelID = 1; Resources::Exists(LevelResourcePath(mapID, levelID)); ++levelID) {
            SCOPED_TRACE(LevelFileName(mapID, levelID));
            ++levels;
            // A file that cannot be loaded becomes an empty text, and the read check below then
            // reports it under the level's name.
            auto read = ReadLevel(Resources::LoadText(LevelResourcePath(mapID, levelID)).value_or(""),
                                  LevelFileName(mapID, levelID));
            ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
            const Level& level = read.Value();
            EXPECT_EQ(level.mapID, mapID);
            EXPECT_EQ(level.levelID, levelID);
            const auto faults = CheckLevelRules(level, IsTutorial1Level(level.mapID, level.levelID));
            EXPECT_TRUE(faults.empty()) << DescribeLevelFaults(faults);
            auto tiles = level.GetTiles(TutorialType::None);
            ASSERT_TRUE(tiles.HasValue()) << tiles.ErrorMessage();
            std::set<TileType> dealt;
            std::set<int> layers;
            for (const auto& tile : tiles.Value()) {
                dealt.insert(tile->TileType());
                layers.insert(tile->Layer());
            }
            EXPECT_EQ(static_cast<int>(dealt.size()), level.numberOfItemTypes);
            // Counts the layers that really hold tiles, so a level that states four layers and
            // fills three fails.
            EXPECT_EQ(static_cast<int>(layers.size()), level.numberOfLayers) << "a layer without tiles";
        }
        EXPECT_GE(levels, mapID == 1 ? 20 : 30) << "map " << mapID;
        total += levels;
    }
    EXPECT_FALSE(Resources::Exists(LevelResourcePath(7, 1))) << "the game names six maps";
    // The minimum of the six maps together: 20 + 5 * 30 = 170.
    EXPECT_GE(total, 170);
}

TEST_F(ShippedContent, Tutorial1LessonIsThreeTilesOfOneType) {
    auto read = ReadLevel(Resources::LoadText(LevelResourcePath(1, 1)).value_or(""), "Map-1_Level-1");
    ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
    // The lesson is dealt twenty times over, because a single deal could meet the rule by chance.
    for (int deal = 0; deal < 20; ++deal) {
        auto tiles = read.Value().GetTiles(TutorialType::Special);
        ASSERT_TRUE(tiles.HasValue()) << tiles.ErrorMessage();
        std::set<TileType> lessonTypes;
        int lesson = 0;
        for (const auto& tile : tiles.Value()) {
            const auto* tutorialTile = dynamic_cast<const TutorialTile*>(tile.get());
            // With this kind of deal every tile must be a tutorial tile; the check also guards the
            // use of the pointer below.
            ASSERT_NE(tutorialTile, nullptr);
            // Tiles that cannot be picked are not part of the lesson; only the others are counted.
            if (!tutorialTile->IsPickabilityEnabled()) continue;
            ++lesson;
            lessonTypes.insert(tile->TileType());
        }
        EXPECT_EQ(lesson, 3);
        // Together with the count of three, a single type means that the lesson's tiles make one
        // full match.
        EXPECT_EQ(lessonTypes.size(), 1u);
    }
}

TEST_F(ShippedContent, EveryTilePictureAndUiPictureLoads) {
    // Goes through the enum itself, so a type added later needs its picture, named after the enum
    // value, before this test passes.
    for (std::size_t type = 0; type < EnumTraits<TileType>::count; ++type) {
        const std::string path =
            "sprites/tiles/" + std::string(EnumName(static_cast<TileType>(type))) + ".png";
        std::string error;
        const auto texture = Texture::Load(path, &error);
        ASSERT_NE(texture, nullptr) << path << ": " << error;
        EXPECT_EQ(texture->width(), 160) << path;
        EXPECT_EQ(texture->height(), 176) << path;
    }
    // These pictures only have to load; no size is asked of them here.
    for (const char* name :
         {"Tray", "StarBarFrame", "StarBarFill", "StarLit", "StarUnlit", "Background", "IconRewind",
          "IconHint", "IconReload", "IconPause", "IconLock", "Button", "ButtonBlue", "Panel"}) {
        std::string error;
        EXPECT_NE(Texture::Load(std::string("sprites/ui/") + name + ".png", &error), nullptr)
            << name << ": " << error;
    }
}

// The screens, pop-ups and ads place these pictures at their pixel size on a 1080 x 1920 screen.
TEST_F(ShippedContent, EveryScreenPictureLoadsAtItsDisplaySize) {
    struct Group {
        const char* folder;
        std::vector<std::string> names;
        int width;
        int height;
    };
    // Builds the names of a numbered series with both ends included: "Skin", 0 and 3 give Skin0 to
    // Skin3.
    auto numbered = [](const std::string& stem, int first, int last) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i));
        return names;
    };
    const Group groups[] = {
        {"sprites/ui", {"PopupPanel"}, 900, 1200},
        {"sprites/ui", {"PopupRibbon"}, 800, 170},
        {"sprites/ui", {"ButtonNormal", "ButtonSupport", "ButtonDisabled"}, 360, 130},
        {"sprites/ui", {"ButtonClose"}, 110, 110},
        {"sprites/ui", {"DimPanel"}, 64, 64},
        {"sprites/ui", {"ToggleOn", "ToggleOff"}, 180, 90},
        {"sprites/ui", {"TabOn", "TabOff"}, 300, 110},
        {"sprites/ui", {"StarEmpty", "StarEarned"}, 240, 240},
        {"sprites/ui", {"ChestClosed", "ChestOpen"}, 360, 320},
        {"sprites/ui", {"Coin"}, 96, 96},
        {"sprites/ui", {"RewardRewind", "RewardHint", "RewardReload"}, 200, 200},
        {"sprites/ui", {"MarkX2"}, 150, 100},
        {"sprites/ui", {"AdOffer"}, 140, 140},
        {"sprites/ui", {"AdWaitPanel"}, 700, 260},
        {"sprites/ui", {"ProgressFrame"}, 640, 60},
        {"sprites/ui", {"ProgressFill"}, 612, 36},
        {"sprites/home", numbered("HomeBackground", 0, 2), 1080, 1920},
        {"sprites/home",
         {"TabIconStore", "TabIconHome", "TabIconEvent", "IconGear", "IconHelp", "IconMap", "IconTheme",
          "IconStore"},
         120,
         120},
        {"sprites/home", {"PlayButton"}, 560, 200},
        {"sprites/home", {"Dust"}, 32, 32},
        {"sprites/home", {"Logo"}, 900, 360},
        {"sprites/map", numbered("MapLocation", 1, 6), 860, 400},
        {"sprites/map", {"MapLock", "MapCurrent"}, 120, 120},
        {"sprites/map", {"LevelButton", "LevelButtonLocked"}, 200, 220},
        {"sprites/map", {"LevelStarOn", "LevelStarOff"}, 48, 48},
        {"sprites/skins", numbered("Skin", 0, 3), 1080, 1920},
        {"sprites/skins", numbered("SkinThumb", 0, 3), 220, 390},
        {"sprites/skins", numbered("ThemeThumb", 0, 1), 220, 390},
        {"sprites/howtoplay", {"Hand"}, 160, 160},
        {"sprites/howtoplay", numbered("HowToPlay", 1, 3), 760, 440},
        {"sprites/ads", numbered("AdCard", 0, 2), 1080, 1920},
        {"sprites/ads", numbered("AdBanner", 0, 2), 1080, 160},
        {"sprites/ads", numbered("NativeIcon", 0, 2), 160, 160},
        {"sprites/ads", numbered("NativeImage", 0, 2), 800, 420},
        {"sprites/ads", {"AdChoices"}, 48, 48},
    };
    // All names in a group share one size, so a picture with a size of its own needs its own row.
    for (const Group& group : groups) {
        for (const std::string& name : group.names) {
            const std::string path = std::string(group.folder) + "/" + name + ".png";
            std::string error;
            const auto texture = Texture::Load(path, &error);
            // Stops at the first picture that does not load, since its size could not be read
            // through a null pointer.
            ASSERT_NE(texture, nullptr) << path << ": " << error;
            EXPECT_EQ(texture->width(), group.width) << path;
            EXPECT_EQ(texture->height(), group.height) << path;
        }
    }
    // The icon's file name carries its edge length, and the picture must be square with exactly
    // that many pixels.
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string path = "icon/brindlemoor-" + std::to_string(size) + ".png";
        std::string error;
        const auto texture = Texture::Load(path, &error);
        ASSERT_NE(texture, nullptr) << path << ": " << error;
        EXPECT_EQ(texture->width(), size) << path;
        EXPECT_EQ(texture->height(), size) << path;
    }
}

// Mean brightness (Rec. 601 luma, 0..255) of a picture's visible pixels, weighted by their opacity.
double MeanLuma(const std::string& path) {
    const auto texture = Texture::Load(path);
    // A negative answer stands for a picture that did not load, as no real brightness is below
    // zero.
    if (!texture) return -1;
    double sum = 0, weight = 0;
    for (int y = 0; y < texture->height(); ++y) {
        for (int x = 0; x < texture->width(); ++x) {
            // The pixel holds red in its top byte, then green and blue, with opacity in the lowest
            // byte.
            const uint32_t p = texture->PixelAt(x, y);
            const double a = (p & 0xFF) / 255.0;
            // Each pixel counts by its opacity, so the transparent border around a shape does not
            // darken the mean. One opaque white pixel beside one opaque black one gives 127.5, and
            // clear pixels around them change nothing.
            sum += a * (0.299 * (p >> 24) + 0.587 * ((p >> 16) & 0xFF) + 0.114 * ((p >> 8) & 0xFF));
            weight += a;
        }
    }
    // A picture without a visible pixel has no mean; it gives -1 too, which also avoids a division
    // by zero.
    return weight > 0 ? sum / weight : -1;
}

// Earned and empty, on and off, unlocked and locked must tell apart without colour vision: the
// bright look of each pair is clearly brighter than the other.
TEST_F(ShippedContent, PairedLooksDifferInBrightnessNotOnlyInHue) {
    // The look that must be brighter comes first in each pair. The comparison below has a sign, so
    // a swapped pair fails.
    const std::pair<const char*, const char*> pairs[] = {
        {"sprites/ui/StarEarned.png", "sprites/ui/StarEmpty.png"},
        {"sprites/ui/StarLit.png", "sprites/ui/StarUnlit.png"},
        {"sprites/map/LevelStarOn.png", "sprites/map/LevelStarOff.png"},
        {"sprites/ui/ToggleOn.png", "sprites/ui/ToggleOff.png"},
        {"sprites/ui/TabOn.png", "sprites/ui/TabOff.png"},
        {"sprites/map/LevelButton.png", "sprites/map/LevelButtonLocked.png"},
        {"sprites/ui/ButtonNormal.png", "sprites/ui/ButtonDisabled.png"},
    };
    for (const auto& [bright, dark] : pairs) {
        const double b = MeanLuma(bright);
        const double d = MeanLuma(dark);
        // Without these two checks, a dark picture that failed to load would count as -1 and make
        // the difference look larger than it is.
        ASSERT_GE(b, 0) << bright;
        ASSERT_GE(d, 0) << dark;
        // The gap must be more than 25 of the 255 steps: means of 150 and 120 pass, 150 and 130 do
        // not.
        EXPECT_GT(b - d, 25.0) << bright << " " << b << " against " << dark << " " << d;
    }
}

TEST_F(ShippedContent, EverySoundLoadsEffectsAreShortAndTheMusicLoopIsLong) {
    struct Case {
        const char* name;
        float minSeconds;
        float maxSeconds;
    };
    // Each sound has a shortest and a longest length in seconds, both allowed. The lower end
    // catches a cut-off or empty file, the upper end an effect that would drag on after its
    // action.
    const Case cases[] = {
        {"PickTile", 0.05f, 0.5f},
        {"WinCombo", 0.2f, 1.5f},
        {"WinLevel", 0.5f, 3.0f},
        {"LoseLevel", 0.5f, 3.0f},
        {"NormalButtonClick", 0.02f, 0.3f},
        {"SupportButtonClick", 0.02f, 0.3f},
        {"PurchasedSuccessfully", 0.2f, 1.5f},
        // the music tracks play looped: long enough not to wear thin, short enough to download
        {"BackgroundMusic", 120.0f, 240.0f},
        {"MusicHome", 120.0f, 240.0f},
        {"MusicCalm", 120.0f, 240.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::Load(std::string("sounds/") + c.name + ".ogg", &error);
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        // All sounds share one sample rate, so a file exported at 48000 fails even when its length
        // fits.
        EXPECT_EQ(clip->frequency(), 44100) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    }
}
