/*
 * Turns a level definition into the tiles of one play. GetTiles first checks the level rules, then
 * builds one untyped tile per slot, draws deals through DrawTypes and lets the solver judge them
 * within a shared search budget. The kept deal is written onto the tiles by index, so slots,
 * solver places and types must stay in the same order. Tutorial play then replaces the tiles with
 * copies, and the special lesson swaps types among those copies.
 */
#include "core/Level.h"

#include <algorithm>

#include "core/LevelRules.h"
#include "core/TileUtils.h"
#include "core/TutorialTile.h"
#include "core/rules/DealSolver.h"
#include "core/rules/GameDefinition.h"
#include "framework/Extension.h"

namespace {
using Tiles = std::vector<std::unique_ptr<Tile>>;

// Every chosen type gets the same number of triples; the triples left over go to types picked at
// random, one triple each.
std::vector<TileType> BuildDeal(std::vector<TileType>& chosen, int32_t numberOfTiles) {
    const int32_t typeCount = static_cast<int32_t>(chosen.size());
    const int32_t combo = GameDefinition::TilesComboSum;
    // Integer division leaves only whole triples per type: 36 tiles of 5 types give 3 * (36 / 15)
    // = 6 of each, and the 6 left over become two extra triples. With 6 tiles of 5 types this is
    // 0, and only two types appear. An empty chosen list would divide by zero.
    const int32_t perType = combo * (numberOfTiles / (combo * typeCount));
    std::vector<TileType> deal;
    deal.reserve(static_cast<std::size_t>(numberOfTiles));
    for (TileType type : chosen) deal.insert(deal.end(), static_cast<std::size_t>(perType), type);
    const int32_t rest = numberOfTiles - perType * typeCount;
    const int32_t extra = rest / combo;
    // The shuffle reorders the caller's list and decides who gets an extra triple. The rest is
    // below combo * typeCount, so extra stays below typeCount and chosen[i] is in range.
    Extension::Shuffle(chosen);
    if (rest >= combo)
        for (int32_t i = 0; i < extra; ++i)
            deal.insert(deal.end(), static_cast<std::size_t>(combo), chosen[i]);
    return deal;
}

// The right-most three tiles of the lowest row of the top layer, right-most first.
std::vector<TutorialTile*> ChooseLesson(const std::vector<TutorialTile*>& tiles) {
    // Needs at least one tile; the rule check at the start of GetTiles ensures that.
    int32_t highestLayer = tiles.front()->Layer();
    for (auto* tile : tiles) highestLayer = std::max(highestLayer, tile->Layer());
    std::vector<TutorialTile*> row;
    for (auto* tile : tiles)
        if (tile->Layer() == highestLayer) row.push_back(tile);
    float lowestY = row.front()->CurrentPosition().y;
    for (auto* tile : row) lowestY = std::min(lowestY, tile->CurrentPosition().y);
    // The exact float comparison works because lowestY was copied from one of these tiles, so at
    // least that one remains.
    std::erase_if(row, [&](TutorialTile* tile) { return tile->CurrentPosition().y != lowestY; });

    std::vector<TutorialTile*> lesson;
    // A short row ends the loop early, so the result can hold fewer than three tiles and the
    // caller has to check its size.
    for (int i = 0; i < GameDefinition::TilesComboSum && !row.empty(); ++i) {
        auto rightMost = row.begin();
        for (auto it = row.begin(); it != row.end(); ++it)
            if ((*it)->CurrentPosition().x > (*rightMost)->CurrentPosition().x) rightMost = it;
        lesson.push_back(*rightMost);
        row.erase(rightMost);
    }
    return lesson;
}

// Gives the lesson tiles the type of the first one by swapping types with other tiles, so the
// count of every type stays as dealt.
bool UnifyLessonTypes(const std::vector<TutorialTile*>& tiles, const std::vector<TutorialTile*>& lesson) {
    const TileType lessonType = lesson[0]->TileType();
    // Tiles already settled must not serve as partners, or a later swap would undo them. A later
    // lesson tile may: with types A, B, A the second can take its A from the third, which becomes
    // B and looks for another A in its own turn.
    std::vector<const TutorialTile*> handled{lesson[0]};
    for (std::size_t i = 1; i < lesson.size(); ++i) {
        TutorialTile* tile = lesson[i];
        handled.push_back(tile);
        if (tile->TileType() == lessonType) continue;
        auto partner = std::find_if(tiles.begin(), tiles.end(), [&](const TutorialTile* candidate) {
            return candidate->TileType() == lessonType &&
                   std::find(handled.begin(), handled.end(), candidate) == handled.end();
        });
        if (partner == tiles.end()) return false;
        (*partner)->SetTileType(tile->TileType());
        tile->SetTileType(lessonType);
    }
    return true;
}
}  // namespace

Expected<std::vector<TileType>> Level::DrawTypes() const {
    auto allTypes = TileUtils::GetAllTileTypes();
    auto chosen = TileUtils::GetRandomTileTypes(allTypes, numberOfItemTypes);
    if (!chosen) return MakeError(chosen.ErrorMessage());
    auto deal = BuildDeal(chosen.Value(), numberOfTiles);
    Extension::Shuffle(deal);
    // BuildDeal hands out whole triples only, so a count of 10 with one type yields 9 types and
    // ends here. This also keeps the result the same length as the slot list.
    if (deal.size() != levelEditorTiles.size())
        return MakeError("the deal has " + std::to_string(deal.size()) + " types for " +
                         std::to_string(levelEditorTiles.size()) + " tiles");
    return deal;
}

Expected<Tiles> Level::GetTiles(TutorialType tutorialType) const {
    const auto faults = CheckLevelRules(*this, tutorialType == TutorialType::Special);
    if (!faults.empty()) return MakeError("the level breaks the rules: " + DescribeLevelFaults(faults));

    Tiles tiles;
    tiles.reserve(levelEditorTiles.size());
    for (const auto& slot : levelEditorTiles)
        tiles.push_back(std::make_unique<Tile>(slot.layer, slot.BoardPosition()));

    // Deals until one is proved winnable, within a bound: a deal the search cannot settle beats one
    // it proved lost, and the first of those is kept when every draw fails. The search never draws
    // from the random source, so a seed still replays the same deals.
    const std::vector<LatticePoint> places = PlayRules::LatticeOf(levelEditorTiles);
    std::vector<TileType> kept;
    bool keptUnsettled = false;
    // Shared by all draws: each search is charged for the positions it looked at.
    int32_t budget = DealSearchBudget;
    const int32_t draws = static_cast<int32_t>(tiles.size()) <= MaxSolvedTiles ? MaxDealDraws : 1;
    for (int32_t draw = 0; draw < draws; ++draw) {
        auto drawn = DrawTypes();
        if (!drawn) return MakeError(drawn.ErrorMessage());
        auto deal = std::move(drawn).Value();
        if (draws == 1) {
            kept = std::move(deal);
            break;
        }
        const auto solved =
            DealSolver::Solve(places, deal, numberOfLayers, std::min(budget, DealSolver::DealBudget));
        budget -= solved.positions;
        const bool unsettled = solved.verdict == DealSolver::Verdict::Unknown;
        // If the verdicts come as lost, unknown, unknown, winnable, the first, second and fourth
        // deals are kept in turn. The third is passed over because it is no better than the
        // second.
        if (solved.verdict == DealSolver::Verdict::Winnable || kept.empty() ||
            (unsettled && !keptUnsettled)) {
            kept = std::move(deal);
            keptUnsettled = unsettled;
        }
        // Tested after the deal has been considered, so even a search that uses up the budget
        // leaves a deal in kept.
        if (solved.verdict == DealSolver::Verdict::Winnable || budget <= 0) break;
    }
    // Types must be on the tiles before the tutorial copies are made, because ToTutorialTile
    // copies the type.
    for (std::size_t i = 0; i < kept.size(); ++i) tiles[i]->SetTileType(kept[i]);

    if (tutorialType == TutorialType::None) return tiles;

    Tiles copies;
    std::vector<TutorialTile*> tutorialTiles;
    copies.reserve(tiles.size());
    tutorialTiles.reserve(tiles.size());
    for (const auto& tile : tiles) {
        auto copy = tile->ToTutorialTile();
        copy->SetTutorialTileLevel(levelID);
        if (tutorialType == TutorialType::Normal) copy->SetIsPickabilityEnabled(true);
        // The raw pointer stays valid after the move below, since only ownership changes hands and
        // the tile itself stays where it is.
        tutorialTiles.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    if (tutorialType == TutorialType::Special) {
        const auto lesson = ChooseLesson(tutorialTiles);
        // The size test has to come first: UnifyLessonTypes reads lesson[0] without checking.
        if (lesson.size() < static_cast<std::size_t>(GameDefinition::TilesComboSum) ||
            !UnifyLessonTypes(tutorialTiles, lesson))
            return MakeError("the top layer's lowest row cannot hold the lesson of tutorial 1");
        for (auto* tile : lesson) tile->SetIsPickabilityEnabled(true);
    }
    return copies;
}
