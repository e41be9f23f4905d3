// The timings of play, to the frame at 60 frames a second: the start of play after the intro, a
// pick that makes a triple, a full tray and the end of a level.
#include "GameSceneFixture.h"
#include "framework/SoundManager.h"

using namespace game_test;

namespace {

// Active effect sources now playing this clip.
int Playing(const AudioClipPtr& clip) {
    int n = 0;
    for (AudioSource* s : World::Current().FindObjectsOfType<AudioSource>())
        if (s->clip == clip && s->isPlaying()) ++n;
    return n;
}

// Level 5 is one layer of 12 tiles, slot k at column k % 4, row k / 4; level 6 adds a second layer.
class TimelineTest : public GameSceneTest {};

}  // namespace

TEST_F(TimelineTest, PlayStartsOnTheFrameWhenTheIntroAndItsMarginHaveRun) {
    // 1.1 s + 0.1 s per layer after loading, the loading frame counted.
    for (auto [level, layers, frames] : {std::tuple{5, 1, 72}, std::tuple{6, 2, 78}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Load(1, level);
        EXPECT_EQ(Gameplay()->CurrentLevel().numberOfLayers, layers);
        // A tap during the intro is ignored.
        TileGUI* free = BoardTiles().back();
        Frames(frames - 5);
        Tap(free);
        EXPECT_TRUE(free->IsInBoard());
        EXPECT_FALSE(WasRaised("PickATile"));
        Frames(1);
        EXPECT_FALSE(Gameplay()->IsPlaying()) << "frame " << Now() - loadFrame + 1;
        Frames(1);
        EXPECT_TRUE(Gameplay()->IsPlaying()) << "frame " << Now() - loadFrame + 1;
    }
}

TEST_F(TimelineTest, APickThatMakesATripleFliesVanishesAndClosesTheGap) {
    Play(1, 5);
    // Stack A A B, then the third A: it lands in slot 2, B is pushed to slot 3 and comes back to 0.
    Deal({A, A, B, A, C, C, C, D, D, D, B, B});
    TapAndSettle(Tile(0));
    TapAndSettle(Tile(1));
    TapAndSettle(Tile(2));
    ASSERT_EQ(Types(StackTiles()), (std::vector<TileType>{A, A, B}));
    Frames(30);
    const float barBefore = BarValue();
    ASSERT_LT(barBefore, 1.0f);

    TileGUI* third = Tile(3);
    TileGUI* b = Tile(2);
    Ref<TileGUI> first(Tile(0)), second(Tile(1)), picked(third);
    Tap(third);
    const int r = Now();
    EXPECT_EQ(FramesOf("PickATile", r), std::vector<int>{r});
    EXPECT_FALSE(third->IsInBoard());
    // The slots are final at once: only B is left in them, and B is on its way to slot 3.
    EXPECT_EQ(Ids(StackTiles()), std::vector<int>{2});
    EXPECT_TRUE(Near(b->CurrentPosition(), Stack()->SlotPosition(3)));
    EXPECT_TRUE(Near(third->CurrentPosition(), Stack()->SlotPosition(2)));

    Frames(17);  // 0.3 s of flight is 18 frames
    EXPECT_FALSE(Near(third->transform().position(), Stack()->SlotPosition(2)));
    Frames(1);
    EXPECT_TRUE(Near(third->transform().position(), Stack()->SlotPosition(2)));
    EXPECT_TRUE(Near(b->transform().position(), Stack()->SlotPosition(3)));

    Frames(2);
    EXPECT_FALSE(WasRaised("WinTilesCombo", r));
    Frames(1);  // 0.35 s
    EXPECT_EQ(FramesOf("WinTilesCombo", r), std::vector<int>{r + 21});
    EXPECT_TRUE(Near(b->CurrentPosition(), Stack()->SlotPosition(3)));
    // The combo gave 5 s back to the star clock, which had counted less than that.
    Frames(1);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);

    Frames(4);
    EXPECT_TRUE(Near(b->CurrentPosition(), Stack()->SlotPosition(3)));
    Frames(1);  // 0.45 s: the slide starts
    EXPECT_TRUE(Near(b->CurrentPosition(), Stack()->SlotPosition(0)));
    // The three shrink for 0.15 s from 0.35 s and go back to their pools at 0.5 s.
    Frames(2);
    EXPECT_TRUE(first && second && picked);
    EXPECT_GT(third->transform().localScale.x, 0.0f);
    Frames(1);
    EXPECT_FALSE(first || second || picked);
    Frames(3);  // the quick slide takes 0.1 s
    EXPECT_TRUE(Near(b->transform().position(), Stack()->SlotPosition(0)));
    EXPECT_EQ(Ids(StackTiles()), std::vector<int>{2});
}

TEST_F(TimelineTest, AFullTrayStopsPlayAtOnceFadesAndLosesTheLevelLater) {
    Play(1, 5);
    Deal({A, B, C, D, E, F, G, A, B, C, D, E});
    for (int id = 0; id < 6; ++id) TapAndSettle(Tile(id));
    ASSERT_EQ(StackTiles().size(), 6u);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_EQ(Playing(sound->loseLevelSFXClip), 0);

    Tap(Tile(6));
    const int r = Now();
    EXPECT_FALSE(Gameplay()->IsPlaying());
    EXPECT_EQ(Playing(sound->loseLevelSFXClip), 1);
    EXPECT_TRUE(Stack()->IsFull());
    // Picking has stopped.
    TileGUI* other = Tile(7);
    Tap(other);
    EXPECT_TRUE(other->IsInBoard());
    EXPECT_EQ(FramesOf("PickATile", r + 1), std::vector<int>{});

    const auto stacked = StackTiles();
    ASSERT_EQ(stacked.size(), 7u);
    Frames(r + 33 - Now());  // 0.55 s: the fade starts
    for (TileGUI* t : stacked) EXPECT_EQ(Tint(t), TileDefinition::EnabledColor);
    Frames(1);
    EXPECT_LT(Tint(stacked[0]).r, 1.0f);
    EXPECT_GT(Tint(stacked[0]).r, 0.5f);
    Frames(17);  // the grey is reached 0.3 s later
    for (TileGUI* t : stacked) EXPECT_EQ(Tint(t), TileDefinition::DisabledColor);

    Frames(r + 65 - Now());
    EXPECT_FALSE(WasRaised("LoseLevel"));
    Frames(1);  // 1.1 s
    EXPECT_EQ(FramesOf("LoseLevel"), std::vector<int>{r + 66});
    EXPECT_FALSE(WasRaised("CheckGameStatus"));
}

TEST_F(TimelineTest, TheLastTileWinsASecondLaterWhenTheTrayIsEmptyAndAdvancesTheSavedLevel) {
    Play(1, 5);
    Deal({A, A, A, B, B, B, C, C, C, D, D, D});
    for (int id = 0; id < 11; ++id) TapAndSettle(Tile(id));
    SoundManager* sound = SoundManager::Instance();
    const int starsBefore = Saved().AchievedStarsForChest();
    Tap(Tile(11));
    const int r = Now();
    EXPECT_TRUE(BoardTiles().empty());
    Frames(59);
    EXPECT_FALSE(WasRaised("CheckGameStatus"));
    EXPECT_EQ(Saved().CurrentLevelID(), 5);
    Frames(1);
    EXPECT_EQ(FramesOf("CheckGameStatus"), std::vector<int>{r + 60});
    EXPECT_EQ(FramesOf("WinLevel"), std::vector<int>{r + 60});
    EXPECT_FALSE(WasRaised("LoseLevel"));
    EXPECT_EQ(Playing(sound->winLevelSFXClip), 1);
    // Played in a few seconds: three stars, recorded and the next level current.
    EXPECT_EQ(Gameplay()->AchievedStars(), 3);
    EXPECT_EQ(Saved().AchievedStarsForChest(), starsBefore + 3);
    EXPECT_EQ(Saved().CurrentMapID(), 1);
    EXPECT_EQ(Saved().CurrentLevelID(), 6);
}

TEST_F(TimelineTest, TheLastTileLosesASecondLaterWhenTilesAreLeftInTheTray) {
    Play(1, 5);
    Deal({A, A, A, B, B, B, C, C, C, D, D, E});
    for (int id = 0; id < 12; ++id) TapAndSettle(Tile(id));
    const int r = FramesOf("PickATile").back();
    ASSERT_EQ(Types(StackTiles()), (std::vector<TileType>{D, D, E}));
    Frames(r + 60 - Now());
    EXPECT_EQ(FramesOf("LoseLevel"), std::vector<int>{r + 60});
    EXPECT_FALSE(WasRaised("WinLevel"));
    EXPECT_EQ(Playing(SoundManager::Instance()->loseLevelSFXClip), 1);
    EXPECT_EQ(Saved().CurrentLevelID(), 5);
}

TEST_F(TimelineTest, TheTileThatMakesATripleDrawsOverTheTwoItJoinsWhileItLandsAndShrinks) {
    Play(1, 5);
    Deal({A, A, B, A, C, C, C, D, D, D, B, B});
    TapAndSettle(Tile(0));
    TapAndSettle(Tile(1));
    TapAndSettle(Tile(2));
    TileGUI *first = Tile(0), *second = Tile(1), *b = Tile(2), *third = Tile(3);
    Tap(third);
    // Slot order A A A B, orders ascending along it.
    EXPECT_LT(first->CurrentSortingOrder(), second->CurrentSortingOrder());
    EXPECT_LT(second->CurrentSortingOrder(), third->CurrentSortingOrder());
    EXPECT_LT(third->CurrentSortingOrder(), b->CurrentSortingOrder());
    Frames(24);  // landed and shrinking
    ASSERT_GT(third->transform().localScale.x, 0.0f);
    EXPECT_LT(second->CurrentSortingOrder(), third->CurrentSortingOrder());
}
