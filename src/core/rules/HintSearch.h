#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/rules/BoardRules.h"
#include "core/rules/PlayState.h"
#include "core/rules/TileType.h"

// The hint booster's choice, over the board's tiles in board order (see BoardTile).
namespace HintSearch {

// The tiles (indices into tiles) that the hint moves into the stack, ordered as
// GetOrderedMoveHintTileGUIs orders them, or none when no hint fits. inStackTileTypes are the types
// of the stacked tiles in slot order. It completes a type the stack holds, the most held type
// first, without overflowing the stack; an empty stack gets a whole triple. The top layer is
// searched first and lower layers only as far as needed; covered tiles count too.
std::optional<std::vector<std::size_t>> CheckUseHints(std::span<const BoardTile> tiles,
                                                      int32_t numberOfLayers,
                                                      std::span<const TileType> inStackTileTypes);

// The same choice over a play's board, as tile ids in the order they fly to the tray.
std::optional<std::vector<TileId>> CheckUseHints(const PlayState& state);

// The chosen tiles column by column from the left, top to bottom within a column; ties keep the
// order of chosen.
std::vector<std::size_t> GetOrderedMoveHintTileGUIs(std::span<const BoardTile> tiles,
                                                    std::span<const std::size_t> chosen);

}  // namespace HintSearch
