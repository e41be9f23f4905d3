// Level files: any text is read, checked and, when the rules hold, dealt and played out with the
// play model, every answer quick and every invariant kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "core/rules/BoardRules.h"
#include "core/rules/GameDefinition.h"
#include "core/rules/HintSearch.h"
#include "core/rules/PlayState.h"
#include "core/rules/TileDefinition.h"
#include "core/rules/TileStackRules.h"
#include "platform/engine/Random.h"

namespace {
// Playing out costs a hint search per move; larger boards are only read and dealt.
constexpr std::size_t MaxPlayedTiles = 300;

std::vector<BoardTile> BoardOf(const std::vector<std::unique_ptr<Tile>>& tiles) {
    std::vector<BoardTile> board;
    for (const auto& tile : tiles)
        board.push_back({tile->TileType(), tile->Layer(), tile->CurrentPosition(), true, 0});
    return board;
}

// Plays the hint's tiles (turns enough for every move) or else the first free tile, until the level
// is decided: every move taken, never a covered tile, and the tiles all accounted for.
void PlayOut(const Level& level, const std::vector<std::unique_ptr<Tile>>& tiles) {
    PlaySetup setup;
    setup.numberOfLayers = level.numberOfLayers;
    setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
    for (const auto& tile : tiles) setup.types.push_back(tile->TileType());
    const int32_t count = static_cast<int32_t>(tiles.size());
    setup.boosters = {0, count, 0};
    auto play = PlayState::Start(setup);
    FUZZ_CHECK(play.has_value());
    int32_t moves = 0;
    while (!play->IsDecided()) {
        const auto free = play->PickableTiles();
        // Some tile of the top-most occupied layer is always free.
        FUZZ_CHECK(!free.empty());
        const bool hint = (moves % 2 == 0) && HintSearch::CheckUseHints(*play).has_value();
        const PlayMove move = hint ? PlayMove{move::Hint{}} : PlayMove{move::Pick{free.front()}};
        const auto happened = Apply(*play, move, {});
        FUZZ_CHECK(!happened.empty() && !std::holds_alternative<happening::Refused>(happened.front()));
        FUZZ_CHECK(static_cast<int32_t>(play->board.size()) + play->TilesInTray() + play->removed == count);
        FUZZ_CHECK(++moves <= count);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = ReadLevel(text, "fuzz");
    if (!level) {
        FUZZ_CHECK(!level.ErrorMessage().empty());
        return 0;
    }
    const Level& read = level.Value();
    const bool lesson = IsTutorial1Level(read.mapID, read.levelID);
    const auto faults = CheckLevelRules(read, false);
    for (const auto& fault : faults) FUZZ_CHECK(!fault.message.empty());
    if (!faults.empty()) {
        FUZZ_CHECK(!read.GetTiles(TutorialType::None));
        return 0;
    }
    // The lesson of tutorial 1 is dealt only where its row is there.
    const bool lessonFits = CheckLevelRules(read, true).empty();
    Random::InitState(static_cast<int>(size));
    for (TutorialType kind : {TutorialType::None, TutorialType::Normal, TutorialType::Special}) {
        if (kind == TutorialType::Special && !lesson) continue;
        auto tiles = read.GetTiles(kind);
        FUZZ_CHECK(static_cast<bool>(tiles) == (kind != TutorialType::Special || lessonFits));
        if (!tiles) continue;
        FUZZ_CHECK(tiles->size() == read.levelEditorTiles.size());
        // Every type is dealt in whole triples.
        int counts[EnumTraits<TileType>::count] = {};
        for (const auto& tile : *tiles) ++counts[static_cast<int>(tile->TileType())];
        for (int count : counts) FUZZ_CHECK(count % GameDefinition::TilesComboSum == 0);
        auto board = BoardOf(*tiles);
        const int32_t next = BoardRules::SetTileSortingLayers(board);
        FUZZ_CHECK(next == static_cast<int32_t>(TileDefinition::InitialSortingLayer + board.size()));
        if (kind == TutorialType::None && board.size() <= MaxPlayedTiles) PlayOut(read, *tiles);
    }
    return 0;
}
