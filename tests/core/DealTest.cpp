/*
 * Checks how a level turns its slots into tiles: which types are dealt and how often, where the
 * tiles lie, what the tutorials alter, and which levels are refused. Randomness comes from one
 * global generator, so tests seed it before dealing, and seed it again with the same value to
 * compare two deals tile by tile. Dealt tiles keep the order of levelEditorTiles, which lets one
 * index name both a slot and its tile. The last tests compare the dealt types with the raw result
 * of DrawTypes, using DealSolver to judge whether a draw can be won.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/TutorialTile.h"
#include "core/rules/DealSolver.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {
using test_levels::CountTypes;
using test_levels::GridLevel;
using test_levels::MakeLevel;
using Tiles = std::vector<std::unique_ptr<Tile>>;

// A refused level is reported as a non-fatal failure and yields an empty list, so callers that
// index the result check its size first. On success the tiles are moved out of the result, because
// unique_ptr cannot be copied.
Tiles Deal(const Level& level, TutorialType type = TutorialType::None) {
    auto tiles = level.GetTiles(type);
    EXPECT_TRUE(tiles) << tiles.ErrorMessage();
    return tiles ? std::move(tiles).Value() : Tiles{};
}

// Drops the type names and sorts, so deals can be compared by their shares alone, whichever types
// were drawn. Types that are not on the board do not appear as zeros.
std::vector<int> SortedCounts(const Tiles& tiles) {
    std::vector<int> counts;
    for (auto [type, count] : CountTypes(tiles)) counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    return counts;
}

const TutorialTile& AsTutorial(const std::unique_ptr<Tile>& tile) {
    auto* tutorial = dynamic_cast<const TutorialTile*>(tile.get());
    EXPECT_NE(tutorial, nullptr);
    return *tutorial;
}

TEST(DealTest, WorkedDeals) {
    struct Case {
        int tiles;
        int types;
        std::vector<int> counts;
    };
    // Tiles are shared out in triples. 30 tiles are 10 triples: four types get two each and two of
    // them a third, giving 6, 6, 9, 9. With 9 tiles there are only 3 triples, so one of the four
    // allowed types stays out.
    const Case cases[] = {
        {24, 4, {6, 6, 6, 6}},
        {30, 4, {6, 6, 9, 9}},
        {9, 4, {3, 3, 3}},
        {3, 1, {3}},
        {60, 20, std::vector<int>(20, 3)},
        {63, 20,
         [] {
             // 63 tiles are 21 triples, so one of the 20 types gets a second one.
             std::vector<int> c(20, 3);
             c.back() = 6;
             return c;
         }()},
    };
    for (const auto& c : cases) {
        std::set<std::set<TileType>> extraTypes;
        for (int seed = 0; seed < 40; ++seed) {
            Random::InitState(seed);
            const auto tiles = Deal(GridLevel(c.tiles, c.types, 2));
            EXPECT_EQ(SortedCounts(tiles), c.counts)
                << c.tiles << " tiles, " << c.types << " types, seed " << seed;
            // Collects the types above the smallest share. The expected counts are sorted
            // ascending, so front() is that share; for 30 tiles it is 6 and the set holds the two
            // types with 9.
            std::set<TileType> extra;
            for (auto [type, count] : CountTypes(tiles))
                if (count > c.counts.front()) extra.insert(type);
            extraTypes.insert(extra);
        }
        // The types that get the extra triples are drawn anew on every deal.
        if (c.tiles == 30) {
            // Forty seeds must give at least four different sets, so a fixed choice of favoured
            // types would fail here.
            EXPECT_GT(extraTypes.size(), 3u);
        }
    }
}

TEST(DealTest, EveryValidDealHasWholeTriplesAndKeepsTheFileOrder) {
    for (int seed = 0; seed < 300; ++seed) {
        Random::InitState(seed * 7919 + 1);
        // The upper bound of Range is exclusive: this gives 1 to 6 layers, and below at most 33
        // triples per layer and 1 to 20 types.
        const int layers = Random::Range(1, 7);
        const int tiles = 3 * Random::Range(1, 33 * layers + 1);  // at most 99 slots a layer
        const int types = Random::Range(1, 21);
        // Slots shuffled so that file order is not the grid order.
        Level level = GridLevel(tiles, types, layers);
        // A Fisher-Yates shuffle: each step swaps the last open slot with a random one at or
        // before it. The exclusive bound i keeps the index within the open part.
        for (std::size_t i = level.levelEditorTiles.size(); i > 1; --i)
            std::swap(
                level.levelEditorTiles[i - 1],
                level.levelEditorTiles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)))]);

        const auto dealt = Deal(level);
        ASSERT_EQ(dealt.size(), level.levelEditorTiles.size()) << "seed " << seed;
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            EXPECT_EQ(dealt[i]->Layer(), level.levelEditorTiles[i].layer);
            EXPECT_EQ(dealt[i]->OriginalPosition(), level.levelEditorTiles[i].BoardPosition());
        }
        const auto counts = CountTypes(dealt);
        EXPECT_LE(static_cast<int>(counts.size()), types);
        // Each type gets a triple before one gets a second, so the number of types is limited by
        // the triples when these are fewer: 9 tiles with 4 types show 3.
        EXPECT_EQ(static_cast<int>(counts.size()), std::min(types, tiles / 3)) << "seed " << seed;
        for (auto [type, count] : counts) EXPECT_EQ(count % 3, 0) << "seed " << seed << " " << EnumName(type);
        int low = tiles, high = 0;
        for (auto [type, count] : counts) low = std::min(low, count), high = std::max(high, count);
        // Shares may differ by one triple at most.
        EXPECT_LE(high - low, 3) << "seed " << seed;
    }
}

TEST(DealTest, EqualShareWhenTilesDivideEvenly) {
    for (int k : {1, 2, 5}) {
        for (int types : {1, 3, 7}) {
            for (int seed = 0; seed < 20; ++seed) {
                Random::InitState(seed);
                // The board holds exactly k triples for each type, so no remainder is left to be
                // drawn and the counts must be equal for every seed.
                const auto tiles = Deal(GridLevel(3 * k * types, types, 3));
                EXPECT_EQ(SortedCounts(tiles), std::vector<int>(types, 3 * k));
            }
        }
    }
}

TEST(DealTest, TwoDealsShareThePlacesButNotTheTypes) {
    const Level level = GridLevel(36, 6, 3);
    // Seeded only once: the second deal carries on with the random stream where the first stopped,
    // which is why the types can differ while the places stay fixed.
    Random::InitState(5);
    const auto first = Deal(level);
    const auto second = Deal(level);
    ASSERT_EQ(first.size(), second.size());
    bool typesDiffer = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->Layer(), second[i]->Layer());
        EXPECT_EQ(first[i]->OriginalPosition(), second[i]->OriginalPosition());
        typesDiffer |= first[i]->TileType() != second[i]->TileType();
    }
    EXPECT_TRUE(typesDiffer);
}

TEST(DealTest, SlotOfAnEvenLayerDealsAtTheShiftedPlace) {
    const Level level = MakeLevel({{3, 0, 2}, {0, 0, 1}, {1, 0, 1}}, 1, 2);
    const auto tiles = Deal(level);
    ASSERT_EQ(tiles.size(), 3u);
    // Column 3 on layer 2 gives 3 * 1.2 + 0.6 = 4.2, and row 0 gives just the shift of 0.6.
    EXPECT_FLOAT_EQ(tiles[0]->CurrentPosition().x, 4.2f);
    EXPECT_FLOAT_EQ(tiles[0]->CurrentPosition().y, 0.6f);
    EXPECT_EQ(tiles[0]->CurrentPosition().z, 0.0f);
}

TEST(DealTest, NormalTutorialMakesPickableTutorialTiles) {
    Level level = GridLevel(24, 4, 2);
    level.levelID = 3;
    Random::InitState(9);
    const auto plain = Deal(level);
    // The same seed again, so the plain deal serves as the reference: this tutorial may change the
    // class of the tiles but neither their types nor their places.
    Random::InitState(9);
    const auto tutorial = Deal(level, TutorialType::Normal);
    ASSERT_EQ(tutorial.size(), plain.size());
    for (std::size_t i = 0; i < tutorial.size(); ++i) {
        const auto& tile = AsTutorial(tutorial[i]);
        EXPECT_TRUE(tile.IsPickabilityEnabled());
        EXPECT_EQ(tile.TutorialTileLevel(), TutorialTileLevel::TutorialLevel3);
        EXPECT_EQ(tile.TileType(), plain[i]->TileType());
        EXPECT_EQ(tile.OriginalPosition(), plain[i]->OriginalPosition());
    }
    for (const auto& tile : plain) EXPECT_EQ(dynamic_cast<const TutorialTile*>(tile.get()), nullptr);
}

// The slots of the top layer's lowest row, right-most first, as indices into the slots.
std::vector<std::size_t> ExpectedLesson(const Level& level) {
    // Works out the lesson from the slots alone, without the dealing code. It finds the highest
    // layer first, then the lowest row within that layer, since lower layers may have slots in
    // rows further down.
    int top = 0;
    for (const auto& s : level.levelEditorTiles) top = std::max(top, s.layer);
    int row = INT32_MAX;
    for (const auto& s : level.levelEditorTiles)
        if (s.layer == top) row = std::min(row, s.indexY);
    std::vector<std::size_t> lesson;
    for (std::size_t i = 0; i < level.levelEditorTiles.size(); ++i)
        if (level.levelEditorTiles[i].layer == top && level.levelEditorTiles[i].indexY == row)
            lesson.push_back(i);
    // Right-most means the highest indexX. The stable sort leaves slots of the same column in file
    // order.
    std::stable_sort(lesson.begin(), lesson.end(), [&](std::size_t a, std::size_t b) {
        return level.levelEditorTiles[a].indexX > level.levelEditorTiles[b].indexX;
    });
    // The row has to hold at least three slots; resize would fill a shorter list with index 0,
    // which names a real slot.
    lesson.resize(3);
    return lesson;
}

TEST(DealTest, LessonOfTutorialOneIsTheRightMostThreeOfTheTopLayersLowestRow) {
    int dealt = 0;
    for (int seed = 0; seed < 300; ++seed) {
        Random::InitState(seed * 31 + 3);
        const int layers = Random::Range(1, 6);
        const int types = Random::Range(1, 21);
        Level level = GridLevel(3 * Random::Range(2, 33 * layers + 1), types, layers);
        // Shuffle the slots, and make sure the top layer's lowest row keeps at least three.
        for (std::size_t i = level.levelEditorTiles.size(); i > 1; --i)
            std::swap(
                level.levelEditorTiles[i - 1],
                level.levelEditorTiles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)))]);
        int top = 0;
        for (const auto& s : level.levelEditorTiles) top = std::max(top, s.layer);
        int onTop = 0;
        for (const auto& s : level.levelEditorTiles) onTop += s.layer == top;
        // The lesson needs three slots on the top layer, so smaller top layers are skipped and do
        // not count as dealt.
        if (onTop < 3) continue;
        ++dealt;

        // The layout above has used up random numbers of its own. Seeding afresh before both deals
        // makes them start from the same state, so any difference in types comes from the
        // tutorial.
        const int drawSeed = seed + 1000;
        Random::InitState(drawSeed);
        const auto plain = Deal(level);
        Random::InitState(drawSeed);
        const auto special = Deal(level, TutorialType::Special);
        ASSERT_EQ(special.size(), plain.size());

        const auto lesson = ExpectedLesson(level);
        std::vector<std::size_t> enabled;
        for (std::size_t i = 0; i < special.size(); ++i) {
            const auto& tile = AsTutorial(special[i]);
            EXPECT_EQ(tile.TutorialTileLevel(), TutorialTileLevel::TutorialLevel1);
            if (tile.IsPickabilityEnabled()) enabled.push_back(i);
        }
        // enabled was filled in ascending index order while the lesson runs from right to left, so
        // it is sorted before the two are compared.
        auto sortedLesson = lesson;
        std::sort(sortedLesson.begin(), sortedLesson.end());
        EXPECT_EQ(enabled, sortedLesson) << "seed " << seed;
        // The right-most lesson tile sets the type and keeps its own; the other two are brought
        // into line by swaps. Swapping leaves the count of every type unchanged, so the triples
        // stay whole.
        const TileType lessonType = plain[lesson[0]]->TileType();
        for (std::size_t i : lesson) EXPECT_EQ(special[i]->TileType(), lessonType) << "seed " << seed;
        EXPECT_EQ(CountTypes(special), CountTypes(plain)) << "seed " << seed;
        // Each type change outside the lesson is the partner of a swap: at most two of them.
        int changedOutside = 0;
        for (std::size_t i = 0; i < special.size(); ++i)
            if (std::find(lesson.begin(), lesson.end(), i) == lesson.end())
                changedOutside += special[i]->TileType() != plain[i]->TileType();
        EXPECT_LE(changedOutside, 2) << "seed " << seed;
    }
    // Keeps the skipped layouts from hollowing out the test: more than 200 of the 300 seeds must
    // reach the checks.
    EXPECT_GT(dealt, 200);
}

TEST(DealTest, LessonSwapsOnlyTheOddTileWithTheFirstFreeTileOfTheLessonType) {
    // One layer, lowest row 0..3; the lesson is slots 3, 2, 1 (x = 3, 2, 1).
    Level level = GridLevel(18, 3, 1);
    level.levelEditorTiles = {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {0, 1, 1}, {1, 1, 1},
                              {2, 1, 1}, {3, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1},
                              {0, 3, 1}, {1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}};
    int found = 0;
    for (int seed = 0; seed < 2000 && found < 5; ++seed) {
        Random::InitState(seed);
        const auto plain = Deal(level);
        const TileType a = plain[3]->TileType();
        // Looks for plain deals in which slots 3 and 2 already match and only slot 1 is odd, so
        // exactly one swap is due.
        if (plain[2]->TileType() != a || plain[1]->TileType() == a) continue;
        ++found;
        // The partner is the first tile of type a outside the lesson, and slot 0 qualifies
        // although it lies in the same row. The search always ends: 18 tiles in 3 types make 6 of
        // each, and the lesson holds only two of type a.
        std::size_t partner = 0;
        while (plain[partner]->TileType() != a || partner == 1 || partner == 2 || partner == 3) ++partner;
        Random::InitState(seed);
        const auto special = Deal(level, TutorialType::Special);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            TileType expected = plain[i]->TileType();
            if (i == 1) expected = a;
            if (i == partner) expected = plain[1]->TileType();
            EXPECT_EQ(special[i]->TileType(), expected) << "seed " << seed << " tile " << i;
        }
    }
    // Fails if 2000 seeds do not offer five fitting deals, so the test cannot pass without having
    // compared anything.
    EXPECT_EQ(found, 5);
}

TEST(DealTest, LevelsThatBreakTheRulesFailWithAClearError) {
    struct Case {
        const char* what;
        Level level;
        TutorialType type;
        const char* message;
    };
    // Takes the level by value, so each case alters its own copy and good stays valid for the next
    // one.
    auto with = [](Level level, auto change) {
        change(level);
        return level;
    };
    // Each altered case breaks one rule of this level. The wrong tile counts 15 and 9 are
    // multiples of 3, for instance, so only the mismatch with the 12 slots can be reported.
    const Level good = GridLevel(12, 2, 2);
    const Case cases[] = {
        {"no types", with(good, [](Level& l) { l.numberOfItemTypes = 0; }), TutorialType::None,
         "numberOfItemTypes 0"},
        {"negative types", with(good, [](Level& l) { l.numberOfItemTypes = -4; }), TutorialType::None,
         "numberOfItemTypes -4"},
        {"21 types", with(good, [](Level& l) { l.numberOfItemTypes = 21; }), TutorialType::None,
         "numberOfItemTypes 21"},
        {"more tiles than slots", with(good, [](Level& l) { l.numberOfTiles = 15; }), TutorialType::None,
         "numberOfTiles is 15 but levelEditorTiles has 12"},
        {"more slots than tiles", with(good, [](Level& l) { l.numberOfTiles = 9; }), TutorialType::None,
         "numberOfTiles is 9 but levelEditorTiles has 12"},
        {"no triple", GridLevel(13, 2, 2), TutorialType::None, "not a multiple of 3"},
        {"no tiles", GridLevel(0, 2, 2), TutorialType::None, "numberOfTiles is 0"},
        {"layer above", with(good, [](Level& l) { l.levelEditorTiles[4].layer = 3; }), TutorialType::None,
         "slot 4: layer 3 is outside 1..2"},
        {"layer 0", with(good, [](Level& l) { l.levelEditorTiles[0].layer = 0; }), TutorialType::Normal,
         "slot 0: layer 0"},
        {"column 9", with(good, [](Level& l) { l.levelEditorTiles[7].indexX = 9; }), TutorialType::None,
         "slot 7: indexX 9 is outside 0..8"},
        {"row -1", with(good, [](Level& l) { l.levelEditorTiles[2].indexY = -1; }), TutorialType::None,
         "slot 2: indexY -1 is outside 0..10"},
        {"short lesson row", MakeLevel({{0, 0, 1}, {1, 0, 1}, {2, 1, 1}}, 1, 1), TutorialType::Special,
         "tutorial 1 needs at least 3 slots"},
    };
    for (const auto& c : cases) {
        auto tiles = c.level.GetTiles(c.type);
        ASSERT_FALSE(tiles) << c.what;
        // The expected text is only a fragment, so the message may say more, but it must name the
        // offending value or slot.
        EXPECT_NE(tiles.ErrorMessage().find(c.message), std::string::npos)
            << c.what << ": " << tiles.ErrorMessage();
    }
    // The lesson row matters only for tutorial 1.
    EXPECT_TRUE(MakeLevel({{0, 0, 1}, {1, 0, 1}, {2, 1, 1}}, 1, 1).GetTiles(TutorialType::None));
}

}  // namespace

TEST(DealTest, ADrawThatCannotBeWonIsDrawnAgainAndASeedStillRepeatsTheDeal) {
    // Ninety tiles piled six deep in twelve types: some first draws cannot be won at all.
    const Level level = GridLevel(90, 12, 6);
    // The solver takes places and types as parallel lists, both in slot order, so entry i of each
    // describes the same tile.
    const auto places = PlayRules::LatticeOf(level.levelEditorTiles);
    auto typesOf = [](const Tiles& tiles) {
        std::vector<TileType> types;
        for (const auto& tile : tiles) types.push_back(tile->TileType());
        return types;
    };
    int firstWinnable = 0, dealtWinnable = 0, redrawn = 0;
    for (int seed = 0; seed < 30; ++seed) {
        Random::InitState(seed);
        // Makes one draw without the check for winnability. Since Deal below starts from the same
        // seed, this is also the draw it considers first.
        const auto first = level.DrawTypes();
        ASSERT_TRUE(first);
        // Any verdict other than Winnable counts as not won, so a draw the solver cannot settle
        // would be expected to be replaced too.
        const bool firstWins = DealSolver::Solve(places, first.Value(), level.numberOfLayers).verdict ==
                               DealSolver::Verdict::Winnable;
        firstWinnable += firstWins;

        Random::InitState(seed);
        const auto dealt = typesOf(Deal(level));
        dealtWinnable +=
            DealSolver::Solve(places, dealt, level.numberOfLayers).verdict == DealSolver::Verdict::Winnable;
        // A first draw proved winnable is dealt as it is; any other is drawn again.
        if (firstWins) {
            EXPECT_EQ(dealt, first.Value()) << "seed " << seed;
        } else {
            redrawn += dealt != first.Value();
        }
        Random::InitState(seed);
        // Redrawing uses up further random numbers, but from the same seed it must take the same
        // path and end on the same board.
        EXPECT_EQ(typesOf(Deal(level)), dealt) << "seed " << seed << ": the same seed deals the same board";
    }
    // At least 4 of the 30 first draws must fail, or the redraw would hardly be exercised. The
    // next two checks then demand that each failed draw was replaced by different types and that
    // all 30 boards end up winnable.
    EXPECT_LT(firstWinnable, 27) << "the fixture must draw deals that cannot be won";
    EXPECT_EQ(redrawn, 30 - firstWinnable);
    EXPECT_EQ(dealtWinnable, 30);
}

TEST(DealTest, AnOversizedBoardKeepsItsFirstDraw) {
    const Level level = GridLevel(3 * 270, 20, 9);
    // The fixture has 810 tiles, and the test means something only while that exceeds the limit
    // for solving. Above it the dealt types must equal the single draw from the same seed, so
    // nothing is drawn again.
    ASSERT_GT(level.numberOfTiles, Level::MaxSolvedTiles);
    Random::InitState(4);
    const auto first = level.DrawTypes();
    ASSERT_TRUE(first);
    Random::InitState(4);
    const auto dealt = Deal(level);
    ASSERT_EQ(dealt.size(), first.Value().size());
    for (std::size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(dealt[i]->TileType(), first.Value()[i]);
}
