/*
 * Checks a level against the limits that dealing and play depend on and words each breach as a
 * fault. CheckLevelRules first tests the sizes that would make the whole board impossible and
 * returns early on those. Otherwise it collects faults from the level's own numbers, then from
 * each slot, then from the lesson row if one is needed, so one pass reports them together.
 * GetTiles refuses a level with any fault and puts the text from DescribeLevelFaults into its
 * error.
 */
#include "core/LevelRules.h"

#include <algorithm>
#include <climits>

#include "core/rules/GameDefinition.h"
#include "core/rules/TileType.h"

namespace {
// Both ends are inclusive, so callers with zero-based indices pass the maximum less one.
std::string Range(int64_t low, int64_t high) {
    return std::to_string(low) + ".." + std::to_string(high);
}

// Slots in the lowest row of the highest layer that has slots.
int CountLessonRowSlots(const std::vector<LevelEditorTile>& slots) {
    if (slots.empty()) return 0;
    // The top layer is taken from the slots, not from numberOfLayers, so empty upper layers do not
    // matter. This has to pick the same row as ChooseLesson in Level.cpp, or a level could pass
    // here and fail there.
    int32_t highestLayer = INT32_MIN;
    for (const auto& slot : slots) highestLayer = std::max(highestLayer, slot.layer);
    int32_t lowestRow = INT32_MAX;
    for (const auto& slot : slots)
        if (slot.layer == highestLayer) lowestRow = std::min(lowestRow, slot.indexY);
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [&](const LevelEditorTile& slot) {
        return slot.layer == highestLayer && slot.indexY == lowestRow;
    }));
}
}  // namespace

std::vector<LevelFault> CheckLevelRules(const Level& level, bool needsLesson) {
    std::vector<LevelFault> faults;
    auto add = [&](std::string message) { faults.push_back({std::nullopt, std::move(message)}); };

    // Widened so that the comparisons with the 32-bit level fields and with gridSlots have no sign
    // or overflow trouble.
    const auto slotCount = static_cast<int64_t>(level.levelEditorTiles.size());
    // Beyond these no board can be, and a fault per slot would only repeat them.
    const bool tooManyLayers = level.numberOfLayers > GameDefinition::MaxLevelLayers;
    const bool layersInRange = level.numberOfLayers >= 1 && !tooManyLayers;
    // When numberOfLayers is unusable, the most generous layer count stands in, so a slot total is
    // called too large only if no level could hold it.
    const int64_t gridSlots = int64_t{GameDefinition::MaxLevelSlotsPerLayer} *
                              (layersInRange ? level.numberOfLayers : GameDefinition::MaxLevelLayers);
    if (tooManyLayers)
        add("numberOfLayers " + std::to_string(level.numberOfLayers) + " is more than " +
            std::to_string(GameDefinition::MaxLevelLayers) + ", as many layers as the " +
            std::to_string(GameDefinition::MaxLevelWidth) + " x " +
            std::to_string(GameDefinition::MaxLevelHeight) + " grid has cells");
    if (slotCount > gridSlots)
        add("levelEditorTiles has " + std::to_string(slotCount) + " slots, more than the " +
            std::to_string(gridSlots) + " that the " + std::to_string(GameDefinition::MaxLevelWidth) + " x " +
            std::to_string(GameDefinition::MaxLevelHeight) + " grid holds on " +
            (layersInRange ? "its " + std::to_string(level.numberOfLayers) + " layers"
                           : "the most layers a level can have"));
    // Leaving here also bounds the slot loop below. A layer count under 1 does not stop the check;
    // it is reported further down.
    if (tooManyLayers || slotCount > gridSlots) return faults;

    if (level.numberOfTiles != slotCount)
        add("numberOfTiles is " + std::to_string(level.numberOfTiles) + " but levelEditorTiles has " +
            std::to_string(slotCount) + " slots");
    // The branches exclude each other: 2 tiles are reported as too few, while 10 tiles are
    // reported as no multiple of 3. Zero and negative counts end in the first branch.
    if (level.numberOfTiles < GameDefinition::TilesComboSum)
        add("numberOfTiles is " + std::to_string(level.numberOfTiles) + "; a level needs at least " +
            std::to_string(GameDefinition::TilesComboSum) + " tiles");
    else if (level.numberOfTiles % GameDefinition::TilesComboSum != 0)
        add("numberOfTiles " + std::to_string(level.numberOfTiles) + " is not a multiple of " +
            std::to_string(GameDefinition::TilesComboSum));

    // The upper limit follows the enum, so adding a tile type raises it without a change here.
    const auto typeCount = static_cast<int32_t>(EnumTraits<TileType>::count);
    if (level.numberOfItemTypes < 1 || level.numberOfItemTypes > typeCount)
        add("numberOfItemTypes " + std::to_string(level.numberOfItemTypes) + " is outside " +
            Range(1, typeCount));
    if (level.numberOfLayers < 1)
        add("numberOfLayers " + std::to_string(level.numberOfLayers) + " is below 1");
    if (level.width < 1 || level.width > GameDefinition::MaxLevelWidth)
        add("width " + std::to_string(level.width) + " is outside " +
            Range(1, GameDefinition::MaxLevelWidth));
    if (level.height < 1 || level.height > GameDefinition::MaxLevelHeight)
        add("height " + std::to_string(level.height) + " is outside " +
            Range(1, GameDefinition::MaxLevelHeight));

    for (std::size_t i = 0; i < level.levelEditorTiles.size(); ++i) {
        const auto& slot = level.levelEditorTiles[i];
        auto addSlot = [&](std::string message) {
            faults.push_back({static_cast<int>(i), std::move(message)});
        };
        // Layers count from 1, while indexX and indexY count from 0. The tests are independent, so
        // one slot can add three faults.
        if (slot.layer < 1 || slot.layer > level.numberOfLayers)
            addSlot("layer " + std::to_string(slot.layer) + " is outside " + Range(1, level.numberOfLayers));
        // The bound is the full grid, not the level's own width: a level of width 3 may still use
        // column 8.
        if (slot.indexX < 0 || slot.indexX >= GameDefinition::MaxLevelWidth)
            addSlot("indexX " + std::to_string(slot.indexX) + " is outside " +
                    Range(0, GameDefinition::MaxLevelWidth - 1));
        if (slot.indexY < 0 || slot.indexY >= GameDefinition::MaxLevelHeight)
            addSlot("indexY " + std::to_string(slot.indexY) + " is outside " +
                    Range(0, GameDefinition::MaxLevelHeight - 1));
    }

    if (needsLesson) {
        // Runs even when slots had faults of their own, so the count can include slots outside the
        // grid.
        const int rowSlots = CountLessonRowSlots(level.levelEditorTiles);
        if (rowSlots < GameDefinition::TilesComboSum)
            add("tutorial 1 needs at least 3 slots in the lowest row of its top layer; it has " +
                std::to_string(rowSlots));
    }
    return faults;
}

std::string DescribeLevelFaults(const std::vector<LevelFault>& faults) {
    std::string text;
    for (const auto& fault : faults) {
        // The separator goes before every fault but the first, giving for example "width 0 is
        // outside 1..9; slot 4: layer 9 is outside 1..3". No faults give an empty text.
        if (!text.empty()) text += "; ";
        if (fault.slotIndex) text += "slot " + std::to_string(*fault.slotIndex) + ": ";
        text += fault.message;
    }
    return text;
}
