/*
 * Checks that resource names resolve through the asset root and mounted folders, with or without a
 * file extension, and that paths leading outside fail with a message. The fixture builds a small
 * folder tree on disk for each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/Resources.h"

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("bm-res-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "Levels");
        std::ofstream(dir / "Levels" / "Map-1_Level-1.json") << "{\"numberOfLayers\": 2}";
        std::ofstream(dir / "Levels" / "Map-1_Level-2") << "bare";
        // From the assets root, "../secret" leads to this real file, so its refusal cannot be put
        // down to a missing file.
        std::ofstream(dir / "secret") << "outside";
        fs::create_directories(dir / "assets");
        Resources::SetRoot(dir / "assets");
        Resources::Mount("Levels", dir / "Levels");
    }
    void TearDown() override {
        Resources::ClearMounts();
        fs::remove_all(dir);
    }
};

TEST_F(ResourcesTest, NamesWithOrWithoutExtension) {
    EXPECT_TRUE(Resources::Exists("Levels/Map-1_Level-1"));
    EXPECT_EQ(Resources::LoadText("Levels/Map-1_Level-2").value_or(""), "bare");
    EXPECT_EQ(Resources::LoadText("Levels/Map-1_Level-1").value_or(""), "{\"numberOfLayers\": 2}");
    EXPECT_FALSE(Resources::Exists("Levels/Map-1_Level-3"));
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAreClearErrors) {
    for (const char* path : {"Levels/Map-9_Level-9", "../secret", "Levels/../../secret", "/etc/passwd", ""}) {
        std::string error;
        EXPECT_FALSE(Resources::LoadText(path, &error).has_value()) << path;
        EXPECT_NE(error.find(path), std::string::npos) << "error names the path: " << error;
    }
}

TEST(ShippedResources, TheAssetsFolderIsFound) {
    // Sets its own root, as the fixture's teardown clears the mounts but not the root.
    Resources::SetRoot(BRINDLEMOOR_TEST_FIXTURES "/../../assets");
    EXPECT_TRUE(fs::exists(Resources::PathOf("fonts/DejaVuSans.ttf")));
}
