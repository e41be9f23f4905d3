// Level files: any text is read, checked and, when the rules hold, dealt and played out with the
// board's and the stack's rules, every answer quick and every invariant kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "core/rules/BoardRules.h"
#include "core/rules/GameDefinition.h"
#include "core/rules/HintSearch.h"
#include "core/rules/TileDefinition.h"
#include "core/rules/TileStackRules.h"
#include "platform/engine/Random.h"

namespace {
// Playing out costs a covering pass per pick; larger boards are only read and dealt.
constexpr std::size_t MaxPlayedTiles = 300;

std::vector<BoardTile> BoardOf(const std::vector<std::unique_ptr<Tile>>& tiles) {
    std::vector<BoardTile> board;
    for (const auto& tile : tiles)
        board.push_back({tile->TileType(), tile->Layer(), tile->CurrentPosition(), true, 0});
    return board;
}

// Picks the first free tile (or the hint's first) until the board empties or the stack fills.
void PlayOut(std::vector<BoardTile> board, int32_t numberOfLayers) {
    TileStackSlots stack;
    const StackSlotPositions world{};
    StackTileId nextId = 0;
    std::size_t picks = 0;
    const std::size_t tileCount = board.size();
    while (!board.empty()) {
        BoardRules::SetTilesPickablity(board, numberOfLayers);
        std::size_t chosen = board.size();
        const auto inStack = TileStackRules::TileTypes(stack);
        if (auto hint = HintSearch::CheckUseHints(board, numberOfLayers, inStack); hint && !hint->empty()) {
            for (std::size_t index : *hint) FUZZ_CHECK(index < board.size());
            chosen = hint->front();
        } else {
            for (std::size_t i = 0; i < board.size(); ++i)
                if (board[i].isPickable) {
                    chosen = i;
                    break;
                }
        }
        // Some tile of the top-most occupied layer is always free.
        FUZZ_CHECK(chosen < board.size());
        const TileType type = board[chosen].type;
        board.erase(board.begin() + static_cast<std::ptrdiff_t>(chosen));
        auto next = TileStackRules::GetNextTileStackData(stack, type, world);
        if (TileStackRules::IsFull(stack)) return;
        const auto inserted = TileStackRules::InsertATileGUI(
            stack, {nextId++, type}, next.tileStackData.inStackTilePositionIndex, world);
        FUZZ_CHECK(inserted.inserted);
        if (inserted.isFull) return;
        FUZZ_CHECK(++picks <= tileCount);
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
        if (kind == TutorialType::None && board.size() <= MaxPlayedTiles) PlayOut(board, read.numberOfLayers);
    }
    return 0;
}
