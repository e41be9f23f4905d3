// The gameplay plays what its level source hands it and gives a win back to it: it does not reach
// into the saved progress itself, and without a source it says so instead of playing nothing.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "progress/SavedLevelSource.h"

using namespace game_test;

namespace {

class LevelSourceTest : public GameSceneTest {
  protected:
    // Builds the game scene at that level with the source in place before the gameplay's first frame.
    void LoadWith(LevelSource source, int map = 1, int level = 5) {
        CompleteTutorials(4);
        GameManager::Instance()->SetMapID(map);
        GameManager::Instance()->SetLevelID(level);
        World::Current().LoadSceneImmediate(GameSceneBuilder::SceneName);
        ASSERT_NE(Gameplay(), nullptr);
        Gameplay()->levelSource = std::move(source);
        Frames(1);
    }
};

}  // namespace

TEST_F(LevelSourceTest, ALevelThatCannotBeHadIsToldAndNothingIsPlayed) {
    struct Case {
        const char* name;
        LevelSource source;
        std::string error;
    };
    LevelSource refusing = SavedLevelSource();
    refusing.load = [] { return Expected<Level>(MakeError("The level file is damaged.")); };
    LevelSource halfWired = SavedLevelSource();
    halfWired.complete = nullptr;
    const std::vector<Case> cases = {
        {"refused", refusing, "The level file is damaged."},
        {"none", LevelSource{}, "No level source is wired to the gameplay."},
        {"half wired", halfWired, "No level source is wired to the gameplay."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        LoadWith(c.source);
        Frames(120);
        EXPECT_EQ(Gameplay()->LoadError(), c.error);
        EXPECT_FALSE(Gameplay()->IsPlaying());
        EXPECT_FALSE(WasRaised("InitLevel"));
        EXPECT_TRUE(BoardTiles().empty());
    }
}

TEST_F(LevelSourceTest, AWinGoesToTheSourceWithItsStarsAndIsAnnouncedInsideIt) {
    std::vector<int> completed;
    bool announcedInside = false;
    LevelSource source = SavedLevelSource();
    source.complete = [&](int stars, const std::function<void()>& announce) {
        completed.push_back(stars);
        const std::size_t before = events.size();
        announce();
        for (std::size_t i = before; i < events.size(); ++i)
            if (events[i].name == "WinLevel") announcedInside = true;
    };
    LoadWith(source);
    ASSERT_EQ(Gameplay()->LoadError(), "");
    Frames(90);
    ASSERT_TRUE(Gameplay()->IsPlaying());
    Deal({A, A, A, B, B, B, C, C, C, D, D, D});
    for (int id = 0; id < 12; ++id) TapAndSettle(Tile(id));
    Frames(60);

    EXPECT_EQ(completed, std::vector<int>{3});
    EXPECT_TRUE(announcedInside);
    EXPECT_EQ(FramesOf("WinLevel").size(), 1u);
    // This source keeps nothing, so the saved progress is where it was.
    EXPECT_EQ(Saved().CurrentLevelID(), 5);
}
