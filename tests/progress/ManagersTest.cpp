/*
 * Runs the GameManager and PlayerPrefsManager singletons against a real World, with level files
 * and stored preferences in temporary folders. SetUp mounts the levels and sets the data folder
 * before a test first asks for an instance, since the managers load from there. World::Reset plays
 * the part of a restart, and opening another PlayerPrefs on the same folder shows what really
 * reached the disk.
 */
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/XMLHelper.h"

namespace {

// A data folder and a set of shipped levels (two maps, 3 and 2 levels) for the two singletons.
class ManagersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, so that no manager left in the world keeps using an earlier data folder.
        World::Reset();
        std::filesystem::create_directories(levels / "Levels");
        // Each pair is a map ID and its number of levels.
        for (auto [m, count] : {std::pair{1, 3}, std::pair{2, 2}})
            for (int l = 1; l <= count; ++l)
                WriteFile(levels / "Levels" /
                              ("Map-" + std::to_string(m) + "_Level-" + std::to_string(l) + ".json"),
                          "{\"mapID\": " + std::to_string(m) + ", \"levelID\": " + std::to_string(l) + "}");
        Resources::Mount("Levels", levels / "Levels");
        PlayerPrefsManager::UseDataFolder(data.Path());
    }
    void TearDown() override {
        // The world goes before the mounts and the data folder setting, so its objects are gone
        // while what they use is still in place.
        World::Reset();
        Resources::ClearMounts();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
    }

    TempFolder data;
    TempFolder levels;
};

}  // namespace

TEST_F(ManagersTest, GameManagerSetsUpFromTheLoadedRecordAndTheShippedLevels) {
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->SetUpLevelError().empty()) << game->SetUpLevelError();
    SavedData& record = PlayerPrefsManager::Instance()->SavedData();
    ASSERT_TRUE(record.WorldMap());
    ASSERT_EQ(record.WorldMap()->maps.size(), 2u);
    EXPECT_EQ(record.WorldMap()->maps[0].mapLevels.size(), 3u);
    ASSERT_NE(game->CurrentLevel(), nullptr);
    EXPECT_EQ(game->CurrentLevel()->levelID, 1);
    EXPECT_TRUE(game->CanShowTutorial1());

    game->CompleteLevel(3);
    EXPECT_EQ(game->LevelInfo(), "Level 1 - 2");
    // A separate instance reads the file, so the win is shown to be stored and not just held by
    // the manager. Winning 1-1 with 3 stars gives current level 2 and a chest count of 3.
    PlayerPrefs stored(data.Path());
    auto document = XMLHelper::Decrypt(stored.GetString(PlayerPrefsManager::key));
    ASSERT_TRUE(document);
    EXPECT_NE(document->find("<CurrentLevelID>2</CurrentLevelID>"), std::string::npos);
    EXPECT_NE(document->find("<AchievedStarsForChest>3</AchievedStarsForChest>"), std::string::npos);
}

TEST_F(ManagersTest, TheRecordOutlivesSceneLoadsAndIsFoundAgainAfterARestart) {
    // The scene creates nothing, so finding the same manager after the load means it survived the
    // change of scene.
    World::Current().RegisterScene("HomeScene", [] {});
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    prefs->SavedData().SetGold(321);
    World::Current().LoadSceneImmediate("HomeScene");
    EXPECT_EQ(PlayerPrefsManager::Instance(), prefs);
    EXPECT_TRUE(prefs->LastSaveError().empty());

    // Destroys the manager, so the next Instance() has to load the gold from disk.
    World::Reset();
    EXPECT_EQ(PlayerPrefsManager::Instance()->SavedData().Gold(), 321);
    EXPECT_TRUE(PlayerPrefsManager::Instance()->UnreadableRecordNotice().empty());
}

TEST_F(ManagersTest, ASecondPlayerPrefsManagerIsDestroyedAndTheFirstKeepsTheRecord) {
    GameObject* first = GameObject::Create("first");
    auto* manager = first->AddComponent<PlayerPrefsManager>();
    manager->SavedData().SetHintTurns(1);
    GameObject* second = GameObject::Create("second");
    second->AddComponent<PlayerPrefsManager>();
    // The duplicate is expected to be gone after one step of the world.
    World::Current().Step(1 / 60.0f);
    EXPECT_EQ(World::Current().Find("second"), nullptr);
    EXPECT_EQ(PlayerPrefsManager::Instance(), manager);
    EXPECT_EQ(manager->SavedData().HintTurns(), 1);
}

TEST_F(ManagersTest, UnreadableStoredRecordIsReportedAndKept) {
    {
        // The inner scope closes these preferences before the manager opens the same folder.
        PlayerPrefs prefs(data.Path());
        ASSERT_TRUE(prefs.SetString(PlayerPrefsManager::key, "not a saved game"));
    }
    PlayerPrefsManager* manager = PlayerPrefsManager::Instance();
    EXPECT_FALSE(manager->UnreadableRecordNotice().empty());
    ExpectFirstRunValues(manager->SavedData());
    EXPECT_EQ(PlayerPrefs(data.Path()).GetString(SaveStore::unreadableKey), "not a saved game");
    EXPECT_TRUE(manager->Flush());
}
