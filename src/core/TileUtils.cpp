/*
 * Builds the full list of tile types and draws random picks from a caller's list, which stays
 * shuffled after a successful draw.
 */
#include "core/TileUtils.h"

#include <string>

#include "framework/Extension.h"

std::vector<TileType> TileUtils::GetAllTileTypes() {
    std::vector<TileType> types;
    types.reserve(EnumTraits<TileType>::count);
    for (std::size_t i = 0; i < EnumTraits<TileType>::count; ++i) types.push_back(static_cast<TileType>(i));
    return types;
}

Expected<std::vector<TileType>> TileUtils::GetRandomTileTypes(std::vector<TileType>& inputTileTypes,
                                                              int32_t amount) {
    // An amount equal to the size passes and gives the whole shuffled list; 0 gives an empty one,
    // yet still shuffles.
    if (amount < 0 || static_cast<std::size_t>(amount) > inputTileTypes.size())
        return MakeError("cannot choose " + std::to_string(amount) + " of " +
                         std::to_string(inputTileTypes.size()) + " tile types");
    Extension::Shuffle(inputTileTypes);
    return std::vector<TileType>(inputTileTypes.begin(), inputTileTypes.begin() + amount);
}
