// Rewind, revive, hint, reload and restart, raised on the scene's bus and through the booster
// buttons, on the real board and tray.
#include <map>

#include "GameSceneFixture.h"
#include "board_view/TilesHolderGUI.h"
#include "platform/ui/Text.h"
#include "ui/GameScene.h"
#include "ui/NormalButton.h"

using namespace game_test;

namespace {

class BoostersTest : public GameSceneTest {
  protected:
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
    // A tap on the button; its action runs 0.1 s later.
    void Press(NormalButton* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        Frames(7);
    }
    static std::map<TileType, int> Counts(const std::vector<TileGUI*>& views) {
        std::map<TileType, int> counts;
        for (TileGUI* v : views) ++counts[v->OwnerTile()->TileType()];
        return counts;
    }
};

}  // namespace

TEST_F(BoostersTest, RewindTakesTheLatestTileOutOfTheMiddleOfTheTrayAndClosesTheGap) {
    Play(1, 5);
    Deal({A, B, B, A, C, C, C, D, D, D, A, B});
    for (int id : {0, 1, 2, 3}) TapAndSettle(Tile(id));
    // Picked A, B, B, A: the second A stands in slot 1.
    ASSERT_EQ(Ids(StackTiles()), (std::vector<int>{0, 3, 1, 2}));
    TileGUI* a = Tile(3);
    const int from = Now();

    EventManager::Invoke(GameEventType::RewindATile);
    EXPECT_EQ(FramesOf("RewindATileSucessfully", from), std::vector<int>{from});
    EXPECT_EQ(Ids(StackTiles()), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Near(Tile(1)->CurrentPosition(), Stack()->SlotPosition(1)));
    EXPECT_TRUE(Near(Tile(2)->CurrentPosition(), Stack()->SlotPosition(2)));
    // Back on the board at once, last in board order, flying home for 0.3 s.
    EXPECT_TRUE(a->IsInBoard());
    EXPECT_EQ(BoardTiles().back(), a);
    EXPECT_TRUE(Near(a->CurrentPosition(), a->OwnerTile()->OriginalPosition()));
    Frames(17);
    EXPECT_FALSE(Near(a->transform().position(), a->OwnerTile()->OriginalPosition()));
    Frames(1);
    EXPECT_TRUE(Near(a->transform().position(), a->OwnerTile()->OriginalPosition()));
    EXPECT_TRUE(a->IsPickable);

    // It can be picked again, and it rejoins its run.
    TapAndSettle(a);
    EXPECT_EQ(Ids(StackTiles()), (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(BoostersTest, ARewoundTileCoversTheTilesBelowAgainWhenItHasLanded) {
    Play(1, 6);
    // Tile 12 on layer 2 lies over tiles 0 and 4 (and, with tile 13, over 1 and 5).
    TileGUI* low = Tile(0);
    ASSERT_FALSE(low->IsPickable);
    TapAndSettle(Tile(12));
    EXPECT_TRUE(low->IsPickable);
    EXPECT_TRUE(Tile(4)->IsPickable);
    EXPECT_FALSE(Tile(1)->IsPickable);
    EXPECT_EQ(Tint(low), TileDefinition::EnabledColor);

    EventManager::Invoke(GameEventType::RewindATile);
    Frames(17);
    EXPECT_TRUE(low->IsPickable) << "statuses change only when the tile has landed";
    Frames(1);
    EXPECT_FALSE(low->IsPickable);
    EXPECT_FALSE(Tile(4)->IsPickable);
    EXPECT_EQ(Tint(low), TileDefinition::DisabledColor);
    EXPECT_TRUE(Tile(12)->IsPickable);
    EXPECT_GT(Tile(12)->CurrentSortingOrder(), low->CurrentSortingOrder());
}

TEST_F(BoostersTest, TheRewindButtonSpendsATurnOnlyWhenATileCameBack) {
    Play(1, 5);
    Saved().SetRewindTurns(2);
    NormalButton* button = Scene()->_helpButtons[Booster::Rewind].get();
    Press(button);
    // Nothing in the tray: the booster is asked but does nothing.
    EXPECT_TRUE(WasRaised("RewindATile"));
    EXPECT_FALSE(WasRaised("RewindATileSucessfully"));
    EXPECT_EQ(Saved().RewindTurns(), 2);

    TapAndSettle(Tile(0));
    Press(button);
    EXPECT_TRUE(WasRaised("RewindATileSucessfully"));
    EXPECT_EQ(Saved().RewindTurns(), 1);
    EXPECT_TRUE(StackTiles().empty());
    EXPECT_EQ(Scene()->_turnsTexts[Booster::Rewind]->text, "1");

    // With none left the tap raises nothing (the gold store will offer more).
    Saved().SetRewindTurns(0);
    TapAndSettle(Tile(1));
    const int from = Now();
    Press(button);
    EXPECT_FALSE(WasRaised("RewindATile", from));
    EXPECT_EQ(StackTiles().size(), 1u);
    EXPECT_EQ(Scene()->_turnsTexts[Booster::Rewind]->text, "+");

    // The badge holds three digits; the largest count still fits it.
    for (const auto& [turns, shown] : {std::pair{999, "999"}, {1000, "999+"}, {2147483647, "999+"}}) {
        Saved().SetRewindTurns(turns);
        Frames(2);
        EXPECT_EQ(Scene()->_turnsTexts[Booster::Rewind]->text, shown) << turns;
    }
}

TEST_F(BoostersTest, ReviveSendsTheLatestThreeBackAndUngreysTheRest) {
    Play(1, 5);
    Deal({A, B, C, D, E, F, G, A, B, C, D, E});
    for (int id = 0; id < 7; ++id) TapAndSettle(Tile(id));
    Frames(60);
    ASSERT_TRUE(WasRaised("LoseLevel"));
    ASSERT_EQ(Tint(Tile(0)), TileDefinition::DisabledColor);
    const int from = Now();

    EventManager::Invoke(GameEventType::ReviveLevel);
    EXPECT_EQ(Ids(StackTiles()), (std::vector<int>{0, 1, 2, 3}));
    // Most recent first, each appended to the board.
    const auto board = Ids(BoardTiles());
    EXPECT_EQ(std::vector<int>(board.end() - 3, board.end()), (std::vector<int>{6, 5, 4}));
    for (int id : {4, 5, 6}) EXPECT_TRUE(Tile(id)->IsInBoard());
    EXPECT_FALSE(WasRaised("RewindATileSucessfully", from));
    Frames(18);
    for (int id : {0, 1, 2, 3}) EXPECT_EQ(Tint(Tile(id)), TileDefinition::EnabledColor);
    for (int id : {4, 5, 6})
        EXPECT_TRUE(Near(Tile(id)->transform().position(), Tile(id)->OwnerTile()->OriginalPosition()));

    // Play resumes when the game-over pop-up closes; its card takes taps until it has faded.
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Scene()->CloseTopmostPopup();
    EXPECT_TRUE(Gameplay()->IsPlaying());
    Frames(30);
    TapAndSettle(Tile(7));
    EXPECT_EQ(Ids(StackTiles()), (std::vector<int>{0, 7, 1, 2, 3}));
}

TEST_F(BoostersTest, AHintOnAnEmptyTrayMovesATripleWithoutStartingTheClock) {
    Play(1, 5);
    Deal({A, A, B, A, C, C, B, B, C, D, D, D});
    Saved().SetHintTurns(1);
    Ref<TileGUI> hinted[] = {Tile(0), Tile(1), Tile(3)};
    Press(Scene()->_helpButtons[Booster::Hint].get());
    EXPECT_TRUE(WasRaised("MoveHintTiles"));
    EXPECT_TRUE(WasRaised("UseAHintSucessfully"));
    EXPECT_EQ(Saved().HintTurns(), 0);
    EXPECT_FALSE(Gameplay()->HasPickedATile());
    EXPECT_EQ(BoardTiles().size(), 9u);
    for (auto& t : hinted) EXPECT_FALSE(t->IsInBoard());
    Frames(40);
    EXPECT_TRUE(WasRaised("WinTilesCombo"));
    for (auto& t : hinted) EXPECT_FALSE(t) << "the triple has vanished";
    Frames(120);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
}

TEST_F(BoostersTest, AHintThatFindsNothingCostsNothing) {
    Play(1, 5);
    Deal({A, B, C, D, E, F, A, A, B, C, D, E});
    for (int id = 0; id < 6; ++id) TapAndSettle(Tile(id));
    // Six different types: each needs two more and 6 + 2 overflows the tray.
    Saved().SetHintTurns(2);
    const int from = Now();
    Press(Scene()->_helpButtons[Booster::Hint].get());
    EXPECT_TRUE(WasRaised("UseAHint", from));
    EXPECT_FALSE(WasRaised("MoveHintTiles", from));
    EXPECT_FALSE(WasRaised("UseAHintSucessfully", from));
    EXPECT_EQ(Saved().HintTurns(), 2);
    EXPECT_EQ(BoardTiles().size(), 6u);
    EXPECT_EQ(StackTiles().size(), 6u);

    // F back on the board and a second A in the tray: the third A can come.
    EventManager::Invoke(GameEventType::RewindATile);
    Frames(20);
    TapAndSettle(Tile(6));
    Press(Scene()->_helpButtons[Booster::Hint].get());
    EXPECT_TRUE(WasRaised("UseAHintSucessfully", from));
    EXPECT_EQ(Saved().HintTurns(), 1);
}

TEST_F(BoostersTest, AWinByHintsAloneRecordsTheFullBarsThreeStars) {
    // Also after a restart before the clock has run.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "first load");
        Play(1, 2);
        if (restart) {
            EventManager::Invoke(GameEventType::RestartLevel);
            Frames(80);
            ASSERT_TRUE(Gameplay()->IsPlaying());
        }
        EXPECT_EQ(Gameplay()->AchievedStars(), 3);
        const int chest = Saved().AchievedStarsForChest();
        EventManager::Invoke(GameEventType::UseAHint);
        Frames(40);
        EventManager::Invoke(GameEventType::UseAHint);
        Frames(70);
        ASSERT_EQ(FramesOf("WinLevel").size(), restart ? 2u : 1u);
        EXPECT_EQ(Saved().AchievedStarsForChest(), chest + 3);
    }
}

TEST_F(BoostersTest, ReloadShufflesTypesKeepingTheirCountsAndReplaysTheSlideIn) {
    Play(1, 6);
    Deal({A, A, A, B, B, B, C, C, C, D, D, D, E, E, E});
    const auto before = Counts(BoardTiles());
    std::vector<Vector3> positions;
    std::vector<bool> pickable;
    for (TileGUI* v : BoardTiles())
        positions.push_back(v->CurrentPosition()), pickable.push_back(v->IsPickable);
    Saved().SetReloadTurns(1);
    Press(Scene()->_helpButtons[Booster::Reload].get());
    EXPECT_TRUE(WasRaised("ReloadLevelSucessfully"));
    EXPECT_EQ(Saved().ReloadTurns(), 0);
    EXPECT_EQ(Counts(BoardTiles()), before);
    EXPECT_NE(Types(BoardTiles()), (std::vector<TileType>{A, A, A, B, B, B, C, C, C, D, D, D, E, E, E}));
    const auto views = BoardTiles();
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_TRUE(Near(views[i]->CurrentPosition(), positions[i]));
        EXPECT_EQ(views[i]->IsPickable, pickable[i]);
    }
    // Pressed 7 frames ago: the layers have jumped out and are on their way back.
    bool away = false;
    for (TilesHolderGUI* h : Board()->TileHolderGUIs())
        away |= !Near(h->transform().position(), Vector3::zero());
    EXPECT_TRUE(away);
    EXPECT_EQ(Tint(Tile(0)), TileDefinition::EnabledColor);
    Frames(60);
    for (TilesHolderGUI* h : Board()->TileHolderGUIs())
        EXPECT_TRUE(Near(h->transform().position(), Vector3::zero()));
    EXPECT_EQ(Tint(Tile(0)), TileDefinition::DisabledColor);
    EXPECT_EQ(Scene()->_turnsTexts[Booster::Reload]->text, "+");
}

TEST_F(BoostersTest, RestartEmptiesBoardAndTrayAtOnceAndLoadsTheLevelAFrameLater) {
    Play(1, 5);
    Deal({A, B, C, D, A, B, C, D, A, B, C, D});
    TapAndSettle(Tile(0));
    TapAndSettle(Tile(1));
    Frames(60);
    ASSERT_TRUE(Gameplay()->HasPickedATile());
    ASSERT_LT(BarValue(), 1.0f);
    // Restarting from the pause pop-up.
    EventManager::Invoke(GameEventType::OpenPopUp);
    const int from = Now();

    EventManager::Invoke(GameEventType::RestartLevel);
    EXPECT_TRUE(BoardTiles().empty());
    EXPECT_TRUE(StackTiles().empty());
    EXPECT_TRUE(Board()->TileHolderGUIs().empty());
    EXPECT_FALSE(WasRaised("InitLevel", from));

    Frames(1);
    EXPECT_EQ(FramesOf("InitLevel", from), std::vector<int>{from + 1});
    EXPECT_EQ(BoardTiles().size(), 12u);
    EXPECT_EQ(Board()->TileHolderGUIs().size(), 1u);
    EXPECT_FALSE(Gameplay()->HasPickedATile());
    EXPECT_FALSE(Gameplay()->IsPlaying());
    EXPECT_LT(Gameplay()->CurrentGameTime(), 0.02f);
    EXPECT_EQ(Gameplay()->AchievedStars(), 3) << "the bar is full again";
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
    // The pause pop-up has not reported its close: the new level waits for it after its intro.
    Frames(72);
    EXPECT_FALSE(Gameplay()->IsPlaying());
    EventManager::Invoke<GameEventType::ClosePopUp>(1);
    EXPECT_TRUE(Gameplay()->IsPlaying());
    TapAndSettle(Tile(5));
    EXPECT_EQ(Ids(StackTiles()), std::vector<int>{5});
}

TEST_F(BoostersTest, ATileRewoundBeforeATriplesGapClosesStaysOnTheBoard) {
    Play(1, 5);
    Deal({A, A, B, A, C, C, C, D, D, D, B, B});
    for (int id : {0, 1, 2}) TapAndSettle(Tile(id));
    // Stack A A B; the third A makes a triple and B is due to slide back to slot 0 at 0.45 s, but
    // is rewound before that.
    Tap(Tile(3));
    Frames(5);
    TileGUI* b = Tile(2);
    EventManager::Invoke(GameEventType::RewindATile);
    ASSERT_TRUE(b->IsInBoard());
    Frames(60);
    EXPECT_TRUE(StackTiles().empty());
    EXPECT_TRUE(Near(b->CurrentPosition(), b->OwnerTile()->OriginalPosition()));
    EXPECT_TRUE(Near(b->transform().position(), b->OwnerTile()->OriginalPosition()));
    EXPECT_TRUE(b->IsPickable);
    // Picked again, it lands in the empty tray's first slot.
    TapAndSettle(b);
    EXPECT_EQ(Ids(StackTiles()), std::vector<int>{2});
    EXPECT_TRUE(Near(b->transform().position(), Stack()->SlotPosition(0)));
}

// A restart throws away what the old level still had scheduled: its empty-board report, its
// triple's steps and its full tray's loss, and the tiles still shrinking away.
TEST_F(BoostersTest, ARestartCancelsWhatTheOldLevelHadScheduled) {
    struct Case {
        const char* name;
        int level;
        std::vector<TileType> deal;
        std::vector<int> picks;
        int restartAfter;  // frames after the last pick
        const char* mustNotFollow;
    };
    const Case cases[] = {
        {"last tile picked, restart before the board reports",
         2,
         {A, A, A, B, B, B},
         {0, 1, 2, 3, 4, 5},
         30,
         "CheckGameStatus"},
        {"triple made, restart before it vanishes", 2, {A, A, A, B, B, B}, {0, 1, 2}, 5, "WinTilesCombo"},
        {"tray filled, restart while it greys, before the loss is told",
         5,
         {A, B, C, D, E, F, G, A, B, C, D, E},
         {0, 1, 2, 3, 4, 5, 6},
         40,
         "LoseLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(1, c.level);
        Deal(c.deal);
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            Tap(Tile(c.picks[i]));
            if (i + 1 < c.picks.size()) Frames(40);
        }
        Frames(c.restartAfter);
        const int restartFrame = Now();
        EventManager::Invoke(GameEventType::RestartLevel);
        Frames(120);
        EXPECT_FALSE(WasRaised(c.mustNotFollow, restartFrame)) << c.mustNotFollow << " after the restart";
        EXPECT_FALSE(WasRaised("WinLevel", restartFrame));
        EXPECT_EQ(BoardTiles().size(), c.deal.size()) << "the level was dealt again";
        EXPECT_TRUE(StackTiles().empty());
        EXPECT_TRUE(Gameplay()->IsPlaying()) << "the new level is open";
        // No tile of the old level is left on screen: every tile view belongs to the new board.
        std::size_t views = 0;
        for (TileGUI* v : World::Current().FindObjectsOfType<TileGUI>())
            if (v->OwnerTile()) ++views;
        EXPECT_EQ(views, c.deal.size());
    }
}

// A revive opens a lost level again; asked while the level is still open it takes nothing back.
TEST_F(BoostersTest, AReviveAskedWhileTheLevelIsOpenTakesNothingBack) {
    Play(1, 5);
    Deal({A, B, C, D, E, F, G, A, B, C, D, E});
    for (int id = 0; id < 4; ++id) TapAndSettle(Tile(id));
    const auto board = Ids(BoardTiles());
    EventManager::Invoke(GameEventType::ReviveLevel);
    Frames(30);
    EXPECT_EQ(Ids(StackTiles()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Stack()->TileTypes(), (std::vector<TileType>{A, B, C, D}));
    EXPECT_EQ(Ids(BoardTiles()), board);
    EXPECT_TRUE(Gameplay()->IsPlaying());
    EXPECT_FALSE(Gameplay()->IsDecided());
}
